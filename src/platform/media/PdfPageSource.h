#pragma once

#include "FrameSource.h"

#include <QString>

#include <memory>

// Internal to the media engine: a PDF's first page as a one-frame movie
// (time scale 25, one tick long), rendered once at 72 dpi through Poppler.
class PdfPageSource final : public FrameSource {
public:
    static bool isPdf(const QString& path);
    static std::unique_ptr<PdfPageSource> open(const QString& path, QString* error);

    const FrameIndex& index() const override { return m_index; }
    VideoFramePtr readFrame(qint64 k) override;

private:
    PdfPageSource() = default;
    FrameIndex m_index;
    VideoFramePtr m_frame;
};
