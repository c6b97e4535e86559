/*
 * Renders a PDF's first page once, in open, and lets the document go; every readFrame then hands
 * out that same picture, whatever number is asked.
 */
#include "PdfPageSource.h"

#include "VideoFrameData.h"

#include "platform/files/RegularFile.h"

#include <poppler-qt6.h>

#include <QFile>

bool PdfPageSource::isPdf(const QString& path)
{
    if (!RegularFile::isReadable(path))
        return false;
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(5) == "%PDF-";
}

std::unique_ptr<PdfPageSource> PdfPageSource::open(const QString& path, QString* error)
{
    if (const QString refusal = RegularFile::refusal(path); !refusal.isEmpty()) {
        if (error)
            *error = refusal;
        return {};
    }
    std::unique_ptr<Poppler::Document> document = Poppler::Document::load(path);
    // A document that is unloadable, locked or without pages leaves page null, which becomes a
    // null image and ends in the same error as a failed rendering.
    std::unique_ptr<Poppler::Page> page = document && !document->isLocked() && document->numPages() > 0
                                              ? document->page(0)
                                              : nullptr;
    // At 72 dpi a PDF point is one pixel: a 595 by 842 point page renders at 595 by 842.
    const QImage image = page ? page->renderToImage(72.0, 72.0) : QImage();
    if (image.isNull()) {
        if (error)
            *error = QStringLiteral("cannot render the first page of the PDF");
        return {};
    }
    std::unique_ptr<PdfPageSource> source(new PdfPageSource);
    source->m_index = FrameIndex({0}, 1, 1, 25, {}, true);
    source->m_frame = makeVideoFrame(image, 1, MediaTime(0, 25));
    return source;
}

VideoFramePtr PdfPageSource::readFrame(qint64)
{
    return m_frame;
}
