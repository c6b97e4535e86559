/*
 * Chooses how a path is read: as a numbered sequence, as a PDF page, or as a container through
 * FFmpeg. Loading the index and opening the source test in the same order, so both treat a path as
 * the same kind.
 */
#include "MediaOpening.h"

#include "FfmpegHandles.h"
#include "FrameIndexBuilder.h"
#include "FrameReader.h"
#include "PdfPageSource.h"
#include "SequenceOpening.h"

std::shared_ptr<const FrameIndex> loadContainerIndex(AVFormatContext* format, int stream)
{
    if (std::optional<FrameIndex> index = FrameIndexBuilder::fromContainer(format, stream))
        return std::make_shared<const FrameIndex>(std::move(*index));
    return {};
}

std::shared_ptr<const FrameIndex> loadFrameIndex(const QString& path, QString* error)
{
    if (const auto sequence = SequenceOpening::sequenceFor(path))
        return SequenceOpening::indexOf(*sequence);
    if (PdfPageSource::isPdf(path)) {
        std::unique_ptr<PdfPageSource> page = PdfPageSource::open(path, error);
        return page ? std::make_shared<const FrameIndex>(page->index()) : nullptr;
    }
    int stream = -1;
    FormatHandle format = openVideoFormat(path, &stream, error);
    if (!format)
        return {};
    if (auto index = loadContainerIndex(format.get(), stream))
        return index;
    // The container is closed before the slow pass, which opens the path itself. The stream number
    // found above is reused, so the same video stream is indexed.
    format.reset();
    if (std::optional<FrameIndex> index = FrameIndexBuilder::byDemuxing(path, stream, error))
        return std::make_shared<const FrameIndex>(std::move(*index));
    return {};
}

std::unique_ptr<FrameSource> openFrameSource(const QString& path, std::shared_ptr<const FrameIndex> index,
                                             int decoderThreads, QString* error, PicturePool* pictures)
{
    if (const auto sequence = SequenceOpening::sequenceFor(path))
        return SequenceOpening::open(*sequence, std::move(index), decoderThreads, error);
    // The PDF source makes its own one-frame index, so the one passed in is not used; the picture
    // pool goes to FrameReader alone.
    if (PdfPageSource::isPdf(path))
        return PdfPageSource::open(path, error);
    return FrameReader::open(path, std::move(index), decoderThreads, error, pictures);
}
