/*
 * Lends decoders picture memory from pools keyed by byte size, so decoders of like pictures reuse
 * each other's buffers. attach installs getBuffer as the decoder's callback, with the pool in
 * opaque; getBuffer lays out the planes and draws one buffer for each. Formats it does not lay out
 * go to FFmpeg's default allocator.
 */
#include "PicturePool.h"

extern "C" {
#include <libavutil/imgutils.h>
#include <libavutil/pixdesc.h>
}

namespace {
// Line and plane alignment for any SIMD the decoders use, and the bytes they
// may read past a plane's end.
constexpr int pictureAlignment = 64;
constexpr size_t picturePadding = 16 + pictureAlignment - 1;
}

PicturePool::~PicturePool()
{
    // Uninit gives up only this owner's hold: a pool's memory stays until its last lent buffer
    // comes back.
    for (auto& [size, pool] : m_pools)
        av_buffer_pool_uninit(&pool);
}

void PicturePool::attach(AVCodecContext* decoder)
{
    if (!(decoder->codec->capabilities & AV_CODEC_CAP_DR1))
        return;
    decoder->opaque = this;
    decoder->get_buffer2 = &PicturePool::getBuffer;
#if FF_API_THREAD_SAFE_CALLBACKS
    // The callback is thread-safe; older FFmpeg wants to be told so.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    decoder->thread_safe_callbacks = 1;
#pragma GCC diagnostic pop
#endif
}

AVBufferRef* PicturePool::buffer(size_t size)
{
    // Several decoder threads may ask at once, and the lookup may add to the map.
    std::lock_guard lock(m_mutex);
    AVBufferPool*& pool = m_pools[size];
    if (!pool)
        pool = av_buffer_pool_init(size, av_buffer_allocz);
    return pool ? av_buffer_pool_get(pool) : nullptr;
}

// What FFmpeg's own allocator does, from a pool shared with the movie's other decoders.
int PicturePool::getBuffer(AVCodecContext* decoder, AVFrame* frame, int flags)
{
    auto* self = static_cast<PicturePool*>(decoder->opaque);
    const AVPixelFormat format = AVPixelFormat(frame->format);
    const AVPixFmtDescriptor* descriptor = av_pix_fmt_desc_get(format);
    if (!self || !descriptor || (descriptor->flags & (AV_PIX_FMT_FLAG_PAL | AV_PIX_FMT_FLAG_HWACCEL))
        || decoder->codec_type != AVMEDIA_TYPE_VIDEO)
        return avcodec_default_get_buffer2(decoder, frame, flags);
    int width = frame->width;
    int height = frame->height;
    int lineAlignments[AV_NUM_DATA_POINTERS] = {};
    avcodec_align_dimensions2(decoder, &width, &height, lineAlignments);
    int lines[4] = {};
    for (bool aligned = false; !aligned;) {
        if (av_image_fill_linesizes(lines, format, width) < 0)
            return avcodec_default_get_buffer2(decoder, frame, flags);
        // Adds the lowest set bit until every plane's line is a multiple of 64. In 8-bit 4:2:0,
        // width 1952 has chroma lines of 976, so it grows to 1984 (chroma 992), then 2048 (chroma
        // 1024), which passes. The width is raised once more by then, but lines keeps the passing
        // values.
        width += width & ~(width - 1);
        aligned = true;
        for (int i = 0; i < 4; ++i)
            aligned = aligned && lines[i] % pictureAlignment == 0;
    }
    const ptrdiff_t strides[4] = {lines[0], lines[1], lines[2], lines[3]};
    size_t sizes[4] = {};
    if (av_image_fill_plane_sizes(sizes, format, height, strides) < 0)
        return avcodec_default_get_buffer2(decoder, frame, flags);
    for (int i = 0; i < 4 && sizes[i] > 0; ++i) {
        frame->buf[i] = self->buffer(sizes[i] + picturePadding);
        if (!frame->buf[i]) {
            // Gives back the planes already taken for this frame.
            av_frame_unref(frame);
            return AVERROR(ENOMEM);
        }
        frame->data[i] = frame->buf[i]->data;
        frame->linesize[i] = lines[i];
    }
    frame->extended_data = frame->data;
    return 0;
}
