/*
 * Fetches from the media what the report needs: the first timecode of each readable item and a
 * JPEG for each bookmark. render() splits the work into small jobs on a thread pool of its own,
 * and the calling thread waits, passes on progress and watches for a cancel. The jobs share one
 * results object whose slots are sized before any of them starts, so they write without a lock
 * except for problems. An unreadable file or frame becomes a problem text on its item and the rest
 * goes on; only a cancel makes render() return nothing.
 */
#include "ReviewStills.h"

#include "export/CompareStill.h"
#include "platform/media/AssetReader.h"
#include "platform/media/FrameGrabber.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageWriter>
#include <QMutex>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <vector>

namespace ReviewStills {

// Gives nothing when the properties cannot be read, there is no timecode track or the track has no
// samples.
std::optional<ReviewReport::SourceStart> sourceStartOf(const QString& path)
{
    const std::optional<AssetProperties> properties = AssetReader::properties(path);
    if (!properties || !properties->hasTimecodeTrack)
        return std::nullopt;
    const std::optional<QList<TimecodeSample>> samples = AssetReader::timecodeSamples(path);
    if (!samples || samples->isEmpty())
        return std::nullopt;
    const TimecodeSample& first = samples->first();
    // Keeps the first sample both as a timecode, built with its quanta and flags, and as the plain
    // frame number.
    return ReviewReport::SourceStart {Timecode::fromSampleFrameNumber(first.frameNumber, first.frameQuanta, first.flags),
                                      first.frameNumber};
}

namespace {

// A failed encoding gives empty bytes, the same as a bookmark without a still.
QByteArray reportStillJpeg(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(90);
    return writer.write(image) ? bytes : QByteArray();
}

// A run of one item's bookmarks, by still frame, that one worker decodes in order.
struct ReportStillRun {
    int item = 0;
    // Indexes into the item's own bookmark list, not positions in the sorted order, so results
    // land in the right slots.
    QList<int> bookmarks;
};

// What the workers write: each slot by one worker only, the problems under a lock.
struct ReportStillResults {
    // By item, then by bookmark. Resizing either level while workers run would move slots they are
    // writing to.
    std::vector<std::vector<QByteArray>> stills;
    std::vector<std::optional<ReviewReport::SourceStart>> starts;
    std::vector<QString> problems;
    QMutex problemLock;
    // Counts finished source starts and bookmarks together, failed ones included.
    std::atomic<int> done {0};
    std::atomic<bool> stop {false};

    // Keeps the first problem of an item. Several runs of one item can fail at the same time,
    // hence the lock.
    void fail(int item, const QString& problem)
    {
        QMutexLocker locker(&problemLock);
        if (problems[size_t(item)].isEmpty())
            problems[size_t(item)] = problem;
    }
};

// The compare's still of the bookmark, A's picture beside B's frame; nothing when B's frame cannot be decoded.
std::optional<QImage> reportCompareStill(const ReviewReport::ItemEntry& item, const ReviewReport::BookmarkEntry& bookmark,
                          const StillFrame::Composition& composition, const QImage& picture, FrameGrabber& grabberB,
                          const StillFrame::Options& options)
{
    const qint64 countB = grabberB.index().frameCount();
    // Frames count from one, so 0 and countB + 1 are both refused before the decoder is asked.
    const VideoFramePtr frameB = bookmark.comparedFrame >= 1 && bookmark.comparedFrame <= countB
        ? grabberB.frame(bookmark.comparedFrame)
        : nullptr;
    if (!frameB)
        return std::nullopt;
    // Works on a copy, so that a missing movie size can be filled in from the decoded frame
    // without touching the shared contents.
    StillFrame::Composition compositionB = bookmark.comparedComposition;
    if (compositionB.movieSize.isEmpty())
        compositionB.movieSize = frameB->size();
    CompareStill::Options compare;
    compare.layout = item.compared->layout;
    compare.divider = item.compared->divider;
    compare.gain = item.compared->gain;
    compare.still = options;
    return CompareStill::render(composition, picture, compositionB,
                                frameB->toImage(QSize(options.width, options.width * 4)), compare);
}

// Opens decoders of its own, so that runs of the same item on different workers share none.
void renderReportStillRun(const ReviewReport::Contents& contents, const ReportStillRun& run,
                          ReportStillResults& results)
{
    const ReviewReport::ItemEntry& item = contents.items.at(run.item);
    QString error;
    const std::unique_ptr<FrameGrabber> grabber = FrameGrabber::open(item.path, &error, 1);
    if (!grabber) {
        results.fail(run.item, QStringLiteral("The media cannot be read: %1").arg(error));
        // The whole run counts as done although nothing was decoded; otherwise progress would stop
        // short of the total.
        results.done += int(run.bookmarks.size());
        return;
    }
    const qint64 count = grabber->index().frameCount();
    // The compared item's frames, decoded beside A's by a decoder of their own.
    std::unique_ptr<FrameGrabber> grabberB;
    if (item.compared) {
        grabberB = FrameGrabber::open(item.compared->path, &error, 1);
        if (!grabberB) {
            results.fail(run.item, QStringLiteral("The compared item %1 cannot be read: %2")
                                       .arg(item.compared->fileName, error));
            results.done += int(run.bookmarks.size());
            return;
        }
    }
    StillFrame::Options options;
    options.width = contents.options.stillWidth;
    options.graded = contents.options.graded;
    options.mask = contents.options.mask;
    options.maskRatio = contents.options.maskRatio;
    options.maskOpacity = contents.options.maskOpacity;
    for (const int index : run.bookmarks) {
        // Checked before each bookmark, so a cancel waits for one still at most in this run. The
        // rest stays uncounted, which is harmless as the results are then dropped.
        if (results.stop)
            return;
        const ReviewReport::BookmarkEntry& bookmark = item.bookmarks.at(index);
        const VideoFramePtr frame = bookmark.stillFrame >= 1 && bookmark.stillFrame <= count
            ? grabber->frame(bookmark.stillFrame)
            : nullptr;
        if (!frame) {
            results.fail(run.item, QStringLiteral("Frame %1 cannot be decoded (the media has %2 frames).")
                                       .arg(bookmark.stillFrame)
                                       .arg(count));
        } else {
            // Scaled while converted: the compositor only fits it again.
            const QImage picture = frame->toImage(QSize(options.width, options.width * 4));
            StillFrame::Composition composition = bookmark.composition;
            if (composition.movieSize.isEmpty())
                composition.movieSize = frame->size();
            const std::optional<QImage> still = grabberB
                ? reportCompareStill(item, bookmark, composition, picture, *grabberB, options)
                : std::optional<QImage>(StillFrame::render(composition, picture, options));
            // No value means that the compared frame could not be decoded and is reported; a null
            // image is passed over in silence and leaves the slot empty.
            if (!still)
                results.fail(run.item, QStringLiteral("Frame %1 of the compared item %2 cannot be decoded.")
                                           .arg(bookmark.comparedFrame)
                                           .arg(item.compared->fileName));
            else if (!still->isNull())
                results.stills[size_t(run.item)][size_t(index)] = reportStillJpeg(*still);
        }
        ++results.done;
    }
}

}

std::optional<QList<ReviewReport::ItemMedia>> render(const ReviewReport::Contents& contents,
                                                     const Progressed& progressed, const Cancelled& cancelled)
{
    const int items = int(contents.items.size());
    ReportStillResults results;
    results.stills.resize(size_t(items));
    results.starts.resize(size_t(items));
    results.problems.resize(size_t(items));

    // At least one worker and at most eight, whatever the machine reports.
    const int workers = std::clamp(QThread::idealThreadCount(), 1, 8);
    QList<ReportStillRun> runs;
    QList<int> readable;
    for (int i = 0; i < items; ++i) {
        const ReviewReport::ItemEntry& item = contents.items.at(i);
        // Done for missing files too, so that each item ends up with one entry per bookmark.
        results.stills[size_t(i)].resize(size_t(item.bookmarks.size()));
        // A missing file gets no jobs and doesn't count towards the total, but its item keeps its
        // place in the result.
        if (!QFileInfo(item.path).isFile()) {
            results.problems[size_t(i)] = QStringLiteral("The media file is missing.");
            continue;
        }
        readable << i;
        if (!contents.options.stills || item.bookmarks.isEmpty())
            continue;
        QList<int> order;
        for (int b = 0; b < item.bookmarks.size(); ++b)
            order << b;
        // In frame order the decoder moves forward through the file instead of jumping back.
        // Bookmarks on the same frame keep their order.
        std::stable_sort(order.begin(), order.end(), [&item](int a, int b) {
            return item.bookmarks.at(a).stillFrame < item.bookmarks.at(b).stillFrame;
        });
        // Neighbouring stills share a decoder; more runs than workers keep them all busy.
        const qsizetype perRun = std::max<qsizetype>(1, (order.size() + workers - 1) / workers);
        for (qsizetype start = 0; start < order.size(); start += perRun)
            runs << ReportStillRun {i, order.mid(start, perRun)};
    }

    // One step per readable item plus one per bookmark to render: two items with 5 and 3 bookmarks
    // make 10.
    int total = int(readable.size());
    for (const ReportStillRun& run : std::as_const(runs))
        total += int(run.bookmarks.size());

    QThreadPool pool;
    pool.setMaxThreadCount(workers);
    // The source starts are queued ahead of the stills. The jobs hold references to results and
    // contents, so this function must not return before the pool is done.
    for (const int i : std::as_const(readable))
        pool.start([&results, &contents, i] {
            if (results.stop)
                return;
            results.starts[size_t(i)] = sourceStartOf(contents.items.at(i).path);
            ++results.done;
        });
    for (const ReportStillRun& run : std::as_const(runs))
        pool.start([&results, &contents, run] { renderReportStillRun(contents, run, results); });

    // Wakes every 50 milliseconds, so both callbacks run on the calling thread and never on a
    // worker.
    while (!pool.waitForDone(50)) {
        if (cancelled && cancelled()) {
            // The flag stops jobs that are running, clear() drops those still queued. The loop
            // goes on until the running ones have returned.
            results.stop = true;
            pool.clear();
        }
        if (progressed)
            progressed(results.done, total);
    }
    // Asks once more, as a cancel may have come after the last turn of the loop or before a pool
    // that finished at once.
    if (results.stop || (cancelled && cancelled()))
        return std::nullopt;
    if (progressed)
        progressed(total, total);

    QList<ReviewReport::ItemMedia> media;
    for (int i = 0; i < items; ++i) {
        ReviewReport::ItemMedia entry;
        entry.sourceStart = results.starts[size_t(i)];
        entry.problem = results.problems[size_t(i)];
        // Empty stills are kept in the list, so that position b still means bookmark b for the
        // HTML and PDF writers. The workers have finished, so nothing needs the lock here.
        for (QByteArray& still : results.stills[size_t(i)])
            entry.stills << std::move(still);
        media << entry;
    }
    return media;
}

}
