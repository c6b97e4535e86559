/*
 * Wraps an FFmpeg frame and answers questions about it from its pixel format and colour tags. Both
 * factories end in a cloned frame reference held by Data, which the accessors read without
 * changing it. The matrix and range derived here also steer toImage(), which converts through
 * swscale unless a scene-linear picture takes the built-in display transform. The accessors need a
 * non-null Data with a frame of a known pixel format, since the descriptor is used unchecked.
 */
#include "VideoFrame.h"

#include "SceneLinearDisplay.h"
#include "VideoFrameData.h"

extern "C" {
#include <libavutil/imgutils.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

namespace {
const AVPixFmtDescriptor* descriptorOf(const AVFrame* frame)
{
    return av_pix_fmt_desc_get(AVPixelFormat(frame->format));
}
}

VideoFramePtr makeVideoFrame(const AVFrame* decoded, qint64 number, MediaTime time)
{
    auto data = std::make_unique<VideoFrame::Data>();
    // The clone has its own AVFrame over the same reference-counted buffers, so the caller can
    // reuse or free its frame.
    data->frame.reset(av_frame_clone(decoded));
    if (!data->frame)
        return {};
    data->number = number;
    data->time = time;
    return std::make_shared<const VideoFrame>(std::move(data));
}

VideoFramePtr makeVideoFrame(const QImage& image, qint64 number, MediaTime time)
{
    const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888);
    FrameHandle frame(av_frame_alloc());
    frame->format = AV_PIX_FMT_RGBA;
    frame->width = rgba.width();
    frame->height = rgba.height();
    frame->color_range = AVCOL_RANGE_JPEG;
    if (av_frame_get_buffer(frame.get(), 0) < 0)
        return {};
    // Copied row by row because the two line sizes may differ: a 101-pixel row holds 404 bytes,
    // but either side may pad it.
    for (int y = 0; y < rgba.height(); ++y)
        memcpy(frame->data[0] + y * frame->linesize[0], rgba.constScanLine(y), size_t(rgba.width()) * 4);
    return makeVideoFrame(frame.get(), number, time);
}

VideoFrame::VideoFrame(std::unique_ptr<Data> data) : m_data(std::move(data)) {}
// Defined here, where Data is a complete type, as unique_ptr needs to delete it.
VideoFrame::~VideoFrame() = default;

qint64 VideoFrame::frameNumber() const { return m_data->number; }
MediaTime VideoFrame::time() const { return m_data->time; }
bool VideoFrame::isMissing() const { return m_data->missing; }
QSize VideoFrame::size() const { return {m_data->frame->width, m_data->frame->height}; }

QString VideoFrame::pixelFormatName() const
{
    const char* name = av_get_pix_fmt_name(AVPixelFormat(m_data->frame->format));
    return name ? QString::fromLatin1(name) : QString();
}

int VideoFrame::planeCount() const
{
    const int count = av_pix_fmt_count_planes(AVPixelFormat(m_data->frame->format));
    // An unknown format gives a negative error code; as 0 planes it makes plane() and lineSize()
    // refuse every index.
    return count > 0 ? count : 0;
}

const uchar* VideoFrame::plane(int index) const
{
    return index >= 0 && index < planeCount() ? m_data->frame->data[index] : nullptr;
}

int VideoFrame::lineSize(int index) const
{
    return index >= 0 && index < planeCount() ? m_data->frame->linesize[index] : 0;
}

// For 4:2:0 both shifts are 1, so a 1920x1080 picture has 960x540 chroma planes.
int VideoFrame::chromaShiftX() const { return descriptorOf(m_data->frame.get())->log2_chroma_w; }
int VideoFrame::chromaShiftY() const { return descriptorOf(m_data->frame.get())->log2_chroma_h; }
int VideoFrame::bitDepth() const { return descriptorOf(m_data->frame.get())->comp[0].depth; }
bool VideoFrame::isRgb() const { return descriptorOf(m_data->frame.get())->flags & AV_PIX_FMT_FLAG_RGB; }
bool VideoFrame::hasAlpha() const { return descriptorOf(m_data->frame.get())->flags & AV_PIX_FMT_FLAG_ALPHA; }
bool VideoFrame::isSceneLinear() const { return SceneLinearDisplay::isSceneLinear(m_data->frame.get()); }

VideoFrame::ColourMatrix VideoFrame::colourMatrix() const
{
    // Checked first, so an RGB format wins over whatever colour space the frame is tagged with.
    if (isRgb())
        return ColourMatrix::Rgb;
    switch (m_data->frame->colorspace) {
    case AVCOL_SPC_BT709:
        return ColourMatrix::Bt709;
    case AVCOL_SPC_BT2020_NCL:
    case AVCOL_SPC_BT2020_CL:
        return ColourMatrix::Bt2020;
    case AVCOL_SPC_UNSPECIFIED:
        // Without a tag the height decides: 1080 lines give Bt709, 576 give Bt601.
        return m_data->frame->height >= 720 ? ColourMatrix::Bt709 : ColourMatrix::Bt601;
    default:
        return ColourMatrix::Bt601;
    }
}

VideoFrame::ColourRange VideoFrame::colourRange() const
{
    const AVPixelFormat format = AVPixelFormat(m_data->frame->format);
    // These formats imply full range by themselves, so it holds even without the tag. Other YUV
    // frames without a full-range tag count as limited.
    const bool jpegFormat = format == AV_PIX_FMT_YUVJ420P || format == AV_PIX_FMT_YUVJ422P
                            || format == AV_PIX_FMT_YUVJ444P || format == AV_PIX_FMT_YUVJ440P;
    if (isRgb() || jpegFormat || m_data->frame->color_range == AVCOL_RANGE_JPEG)
        return ColourRange::Full;
    return ColourRange::Limited;
}

qsizetype VideoFrame::byteSize() const
{
    const AVFrame* f = m_data->frame.get();
    // Alignment 1 means no row padding: 1920x1080 yuv420p takes 3110400 bytes. packedBytes() must
    // use the same alignment to fill its buffer exactly.
    const int size = av_image_get_buffer_size(AVPixelFormat(f->format), f->width, f->height, 1);
    return size > 0 ? size : 0;
}

QByteArray VideoFrame::packedBytes() const
{
    const AVFrame* f = m_data->frame.get();
    QByteArray bytes(byteSize(), Qt::Uninitialized);
    av_image_copy_to_buffer(reinterpret_cast<uint8_t*>(bytes.data()), int(bytes.size()), f->data, f->linesize,
                            AVPixelFormat(f->format), f->width, f->height, 1);
    return bytes;
}

QImage VideoFrame::toImage(QSize fitInto) const
{
    const AVFrame* f = m_data->frame.get();
    QSize target(f->width, f->height);
    // 1920x1080 fitted into 100x100 becomes 100x56. A 4000x10 strip would round to height 0, so
    // each side is kept at 1 or more.
    if (fitInto.isValid() && !fitInto.isEmpty())
        target = target.scaled(fitInto, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
    if (SceneLinearDisplay::isSceneLinear(f) && SceneLinearDisplay::usesBuiltInTransform()) {
        const QImage shown = SceneLinearDisplay::toDisplay(f);
        return target == shown.size() ? shown : shown.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    const bool alpha = hasAlpha();
    const AVPixelFormat outFormat = alpha ? AV_PIX_FMT_RGBA : AV_PIX_FMT_RGB24;
    QImage image(target, alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
    SwsContext* scaler = sws_getContext(f->width, f->height, AVPixelFormat(f->format), target.width(),
                                        target.height(), outFormat, SWS_BICUBIC, nullptr, nullptr, nullptr);
    if (!scaler)
        return {};
    const int* coefficients = sws_getCoefficients(colourMatrix() == ColourMatrix::Bt709    ? SWS_CS_ITU709
                                                  : colourMatrix() == ColourMatrix::Bt2020 ? SWS_CS_BT2020
                                                                                           : SWS_CS_ITU601);
    // Input range follows the frame, output is full range (the 1). Brightness 0 and 1 << 16, which
    // is 1.0 in 16.16 fixed point, leave brightness, contrast and saturation unchanged.
    sws_setColorspaceDetails(scaler, coefficients, colourRange() == ColourRange::Full, coefficients, 1, 0,
                             1 << 16, 1 << 16);
    uint8_t* destination[4] = {image.bits(), nullptr, nullptr, nullptr};
    // QImage pads rows to 4 bytes, so 101 RGB888 pixels take 304 bytes, not 303; the stride must
    // come from the image.
    int strides[4] = {int(image.bytesPerLine()), 0, 0, 0};
    sws_scale(scaler, f->data, f->linesize, 0, f->height, destination, strides);
    sws_freeContext(scaler);
    return image;
}
