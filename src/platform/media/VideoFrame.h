#pragma once

#include "MediaTime.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <memory>

// One decoded picture with its frame number (1..N) and movie time. Immutable
// and reference-counted: the cache, the playback thread and a FrameSink may
// hold the same frame at once from any thread.
//
// Planes are in the decoder's native pixel format; pixelFormatName(), the
// chroma shifts, bitDepth(), colourMatrix() and colourRange() are what a GPU
// view needs to turn them into RGB.
class VideoFrame {
public:
    enum class ColourMatrix { Bt601, Bt709, Bt2020, Rgb };
    enum class ColourRange { Limited, Full };

    struct Data;
    explicit VideoFrame(std::unique_ptr<Data> data);
    ~VideoFrame();
    VideoFrame(const VideoFrame&) = delete;
    VideoFrame& operator=(const VideoFrame&) = delete;

    qint64 frameNumber() const;
    MediaTime time() const;
    QSize size() const;
    // A stand-in for a frame whose file is absent (a gap in a sequence).
    bool isMissing() const;

    QString pixelFormatName() const;  // FFmpeg's name, e.g. "yuv420p", "yuv422p10le", "rgba"
    int planeCount() const;
    const uchar* plane(int index) const;
    int lineSize(int index) const;
    int chromaShiftX() const;         // log2 of horizontal chroma subsampling
    int chromaShiftY() const;
    int bitDepth() const;
    bool isRgb() const;
    bool hasAlpha() const;
    // Planar 32-bit float, G, B, R (and A) or grey alone: scene-linear, as
    // OpenEXR pictures are.
    bool isSceneLinear() const;
    ColourMatrix colourMatrix() const;
    ColourRange colourRange() const;

    // Bytes the planes occupy; what the frame cache charges for the frame.
    qsizetype byteSize() const;
    // The planes packed without padding, in plane order (what frame hashes use).
    QByteArray packedBytes() const;
    // RGB picture; with a valid fitInto the picture is scaled to fit inside it,
    // keeping its aspect ratio. Scene-linear (floating-point) pictures come
    // through the built-in display transform while no colour management is active.
    QImage toImage(QSize fitInto = {}) const;

    const Data& data() const { return *m_data; }

private:
    std::unique_ptr<Data> m_data;
};

using VideoFramePtr = std::shared_ptr<const VideoFrame>;
