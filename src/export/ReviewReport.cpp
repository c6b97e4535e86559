/*
 * Gathers a review report's facts from the session's records and phrases them as text. contents
 * walks the playlists and builds one self-contained entry per item, with bookmarks, still
 * compositions and, for the compared item, the other side's frames. The text functions below it
 * combine those entries with what was later read from the media, and need no record any more.
 * Frames count from 1, and each bookmark's range is put in order once, when its entry is made.
 */
#include "ReviewReport.h"

#include "model/CompareSync.h"
#include "model/DrawingDictionary.h"
#include "platform/settings/Settings.h"

#include <algorithm>
#include <cmath>

namespace ReviewReport {

Options Options::fromSettings()
{
    Options options;
    options.stills = Settings::reportStills.value();
    // Clamped as a 64-bit number before the narrowing to int, so a huge stored value becomes 8192
    // rather than wrapping, and a stored 20 becomes 64.
    options.stillWidth = int(std::clamp<qint64>(Settings::reportStillWidth.value(), smallestStillWidth,
                                                largestStillWidth));
    options.graded = Settings::reportGradedStills.value();
    options.itemsWithoutBookmarks = Settings::reportItemsWithoutBookmarks.value();
    // Any stored text other than the middle choice counts as the first frame, so the rest of the
    // code meets only these two values.
    options.bookmarkFrame = Settings::reportBookmarkFrame.value() == middleFrameChoice ? middleFrameChoice
                                                                                        : firstFrameChoice;
    options.mask = Settings::showMask.value();
    options.maskRatio = Settings::movieMaskRatio.value();
    options.maskOpacity = Settings::movieMaskOpacity.value();
    return options;
}

// The mask fields are left out: they are read from the viewer's settings, and a report must not
// change them.
void Options::store() const
{
    Settings::reportStills.set(stills);
    Settings::reportStillWidth.set(stillWidth);
    Settings::reportGradedStills.set(graded);
    Settings::reportItemsWithoutBookmarks.set(itemsWithoutBookmarks);
    Settings::reportBookmarkFrame.set(bookmarkFrame);
}

namespace {

BookmarkEntry reportBookmarkEntry(const Movie& movie, const Bookmark& bookmark, const Options& options)
{
    BookmarkEntry entry;
    entry.firstFrame = bookmark.firstFrame();
    // Keeps the range from ending before it starts, which the middle frame below and the range
    // texts rely on.
    entry.lastFrame = std::max(bookmark.firstFrame(), bookmark.lastFrame());
    entry.firstTC = bookmark.firstTC();
    entry.lastTC = bookmark.lastTC();
    entry.description = bookmark.overlayString();
    entry.note = bookmark.overlayString2();
    // The middle is rounded down: frames 10 to 20 give 15, frames 10 to 13 give 11, and a single
    // frame gives itself.
    entry.stillFrame = options.bookmarkFrame == middleFrameChoice
        ? entry.firstFrame + (entry.lastFrame - entry.firstFrame) / 2
        : entry.firstFrame;
    // The composition is taken for the frame the still shows, so stillFrame must be set first. The
    // strokes are replaced afterwards, since this assignment would overwrite them.
    entry.composition = StillFrame::compositionOf(movie, entry.stillFrame, options.colour);
    // The bookmark's own drawing, whatever else covers the frame.
    entry.composition.strokes = DrawingDictionary::strokes(bookmark.drawings());
    return entry;
}

ItemEntry reportItemEntry(const QString& playlistName, const Movie& movie, const Options& options)
{
    ItemEntry item;
    item.playlistName = playlistName;
    item.fileName = movie.filenameString();
    item.path = movie.filepathString();
    // An empty flag is turned into the no-flag code here, so the counting and the flag texts have
    // one value to test.
    item.flagCode = movie.flagString().isEmpty() ? Movie::noFlag : movie.flagString();
    item.flagLabel = Settings::flagLabel(item.flagCode);
    item.fps = movie.mMovieFPS();
    item.durationFrames = movie.mMovieDurationFrames();
    // The length is computed only when both frames and rate are known; otherwise the record's own
    // text is used, which also avoids a timecode at rate 0.
    item.durationText = item.durationFrames > 0 && item.fps > 0
        ? QStringLiteral("%1 (%2 frames)").arg(Timecode::stringFromFrameCount(item.durationFrames, item.fps)).arg(item.durationFrames)
        : movie.durationText();
    // The record's own text wins. Without it the rate is given to two decimals, so 23.976 reads
    // "23.98 fps".
    item.frameRateText = movie.frameRateText().isEmpty() && item.fps > 0
        ? QStringLiteral("%1 fps").arg(double(item.fps), 0, 'f', 2)
        : movie.frameRateText();
    item.notes1 = movie.notes();
    item.notes2 = movie.notes2();
    QList<BookmarkPtr> bookmarks = movie.bookmarkStore();
    // Sorts a copy, leaving the item's order alone. Of two bookmarks starting at frame 10, the one
    // ending at 12 comes before the one ending at 20; identical ranges keep their stored order.
    std::stable_sort(bookmarks.begin(), bookmarks.end(), [](const BookmarkPtr& a, const BookmarkPtr& b) {
        if (a->firstFrame() != b->firstFrame())
            return a->firstFrame() < b->firstFrame();
        return a->lastFrame() < b->lastFrame();
    });
    for (const BookmarkPtr& bookmark : std::as_const(bookmarks))
        item.bookmarks << reportBookmarkEntry(movie, *bookmark, options);
    return item;
}

// B's track from what the item knows, as the compare reckons it from the media.
CompareSync::Track reportCompareTrack(Movie& movie)
{
    CompareSync::Track track;
    track.frameCount = movie.mMovieDurationFrames();
    track.fps = movie.mMovieFPS();
    const std::optional<Timecode::SourceTimecode> start = movie.readFirstSourceTimecode();
    // Timecode counts whole frames per second, so the offset is divided by the rounded rate: at
    // 23.976 fps an offset of 86400 frames gives 86400 / 24 = 3600 seconds. Without a timecode or
    // a rate the track keeps its default start.
    if (start && track.fps > 0)
        track.startSeconds = double(Timecode::offsetFrames(*start, float(track.fps))) / std::round(track.fps);
    return track;
}

// Expects the item's bookmarks to be filled in already, since it adds B's frame to each of them,
// and both movies of the choice to be set, which contents checks before the call.
void reportCompared(ItemEntry& item, const CompareChoice& choice, const Options& options)
{
    Movie& a = *choice.item;
    Movie& b = *choice.other;
    ComparedEntry compared;
    compared.fileName = b.filenameString();
    compared.path = b.filepathString();
    // An unknown layout name falls back to a wipe, and the divider is held between 0 and 1, so the
    // stills get usable values whatever the choice contains.
    compared.layout = compareLayoutNamed(choice.layout).value_or(CompareLayout::Wipe);
    compared.divider = std::clamp(choice.divider, 0.0, 1.0);
    compared.gain = float(choice.gain);
    const CompareSync::Track trackA = reportCompareTrack(a);
    const CompareSync::Track trackB = reportCompareTrack(b);
    for (BookmarkEntry& bookmark : item.bookmarks) {
        // Starts from the still's frame rather than the bookmark's first, so that with the middle
        // choice B's picture still matches A's.
        bookmark.comparedFrame = CompareSync::frameOfB(bookmark.stillFrame, trackA, trackB, choice.alignByTimecode).frame;
        bookmark.comparedComposition = StillFrame::compositionOf(b, bookmark.comparedFrame, options.colour);
    }
    item.compared = compared;
}

}

Contents contents(const QString& sessionName, const QList<PlaylistPtr>& playlists, const Options& options,
                  const QDateTime& date, const std::optional<CompareChoice>& compare)
{
    Contents report;
    report.sessionName = sessionName;
    report.date = date;
    report.options = options;
    report.notes1Title = Settings::notes1Title.value();
    report.notes2Title = Settings::notes2Title.value();
    // A QMap iterates in key order, which gives the flag list its order by code.
    QMap<QString, int> counts;
    for (const PlaylistPtr& playlist : playlists) {
        // A playlist is named even if all its items are skipped below. An item that is in two of
        // the playlists is reported and counted once for each.
        report.playlistNames << playlist->name();
        const QList<MoviePtr> movies = playlist->moviesInListOrder();
        for (const MoviePtr& movie : movies) {
            // Skipped items never reach the count, so the flag totals add up to the number of
            // items reported.
            if (!options.itemsWithoutBookmarks && movie->bookmarkStore().isEmpty())
                continue;
            report.items << reportItemEntry(playlist->name(), *movie, options);
            // Pointers are compared, so only the very item chosen as A matches, and an item
            // compared with itself is reported as an ordinary one.
            if (compare && compare->item == movie && compare->other && compare->other != movie)
                reportCompared(report.items.last(), *compare, options);
            ++counts[report.items.last().flagCode];
        }
    }
    // Flags in their menu's order, no flag last.
    for (auto it = counts.constBegin(); it != counts.constEnd(); ++it)
        if (it.key() != Movie::noFlag)
            report.flagCounts << FlagCount {Settings::flagLabel(it.key()).isEmpty() ? it.key()
                                                                                      : Settings::flagLabel(it.key()),
                                             it.value()};
    if (counts.contains(Movie::noFlag))
        report.flagCounts << FlagCount {QStringLiteral("No Flag"), counts.value(Movie::noFlag)};
    return report;
}

QString timecodeOf(const ItemEntry& item, const ItemMedia& media, qint64 frame)
{
    return Timecode::stringFromFrameNumber(frame, item.fps, media.sourceStart ? &media.sourceStart->timecode : nullptr);
}

// Media that was read but has no source timecode leaves the problem empty, so its timecodes are
// computed from the frame numbers. The bookmark's own timecodes are written as a pair even for one
// frame, with the first repeated when the last is empty. With no rate and no such timecodes the
// result is empty.
QString timecodeRangeOf(const ItemEntry& item, const ItemMedia& media, const BookmarkEntry& bookmark)
{
    // Without a frame rate or readable media, the timecodes the viewer gave the bookmark.
    if ((item.fps <= 0 || (!media.sourceStart && !media.problem.isEmpty())) && !bookmark.firstTC.isEmpty())
        return QStringLiteral("%1 - %2").arg(bookmark.firstTC, bookmark.lastTC.isEmpty() ? bookmark.firstTC
                                                                                          : bookmark.lastTC);
    if (item.fps <= 0)
        return {};
    if (bookmark.firstFrame == bookmark.lastFrame)
        return timecodeOf(item, media, bookmark.firstFrame);
    return QStringLiteral("%1 - %2").arg(timecodeOf(item, media, bookmark.firstFrame),
                                         timecodeOf(item, media, bookmark.lastFrame));
}

QString frameRangeOf(const BookmarkEntry& bookmark)
{
    if (bookmark.firstFrame == bookmark.lastFrame)
        return QStringLiteral("Frame %1").arg(bookmark.firstFrame);
    return QStringLiteral("Frames %1 - %2").arg(bookmark.firstFrame).arg(bookmark.lastFrame);
}

QString flagCountsText(const Contents& contents)
{
    QStringList parts;
    for (const FlagCount& count : contents.flagCounts)
        parts << QStringLiteral("%1: %2").arg(count.label).arg(count.count);
    return parts.join(QStringLiteral(", "));
}

// Falls back to the code when a flag has no label, the same rule contents uses for the counts, so
// the title and the items name a flag alike.
QString flagTextOf(const ItemEntry& item)
{
    if (item.flagCode == Movie::noFlag)
        return QStringLiteral("No Flag");
    return item.flagLabel.isEmpty() ? item.flagCode : item.flagLabel;
}

// All five rows are returned even when a text is empty. The item number counts the entries left
// after the bookmark filter.
QList<DetailRow> titleRows(const Contents& contents)
{
    return {
        {QStringLiteral("Session"), contents.sessionName},
        {contents.playlistNames.size() == 1 ? QStringLiteral("Playlist") : QStringLiteral("Playlists"),
         contents.playlistNames.join(QStringLiteral(", "))},
        {QStringLiteral("Date"), contents.date.toString(QStringLiteral("yyyy-MM-dd HH:mm"))},
        {QStringLiteral("Items"), QString::number(contents.items.size())},
        {QStringLiteral("Flags"), flagCountsText(contents)},
    };
}

// The index must be a valid position in contents.items, and media must belong to that same item.
// Rows that would say nothing are left out: the playlist when there is only one, the comparison
// and the source timecode when there is none.
QList<DetailRow> itemRows(const Contents& contents, int index, const ItemMedia& media)
{
    const ItemEntry& item = contents.items.at(index);
    QList<DetailRow> rows;
    if (contents.playlistNames.size() > 1)
        rows.append({QStringLiteral("Playlist"), item.playlistName});
    rows.append({QStringLiteral("Source"), item.path, true});
    rows.append({QStringLiteral("Flag"), flagTextOf(item)});
    rows.append({QStringLiteral("Duration"), item.durationText});
    rows.append({QStringLiteral("Frame Rate"), item.frameRateText});
    if (item.compared)
        rows.append({QStringLiteral("Compared With"), item.compared->fileName});
    // Frame 1 is the first frame, so this row shows the timecode the media starts at.
    if (media.sourceStart)
        rows.append({QStringLiteral("Source Timecode"), timecodeOf(item, media, 1)});
    return rows;
}

}
