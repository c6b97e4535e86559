/*
 * Turns playlist items into an OpenTimelineIO file in three steps. clipsOf copies everything
 * needed out of the live records into plain Clip values, readMedia fills the gaps in one such
 * value from its file, and json nests the finished clips in a track, a stack and a timeline. The
 * steps share no state beyond the Clip values, so the last two never touch a record. Bookmark
 * frames count from 1 throughout, and only otioClip shifts them to the media's own numbering.
 */
#include "OtioDocument.h"

#include "export/ReviewStills.h"
#include "model/Timecode.h"
#include "platform/media/AssetReader.h"
#include "platform/settings/Settings.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

#include <algorithm>
#include <cmath>

namespace OtioDocument {

QList<Clip> clipsOf(const QList<MoviePtr>& movies)
{
    // The loop reads the live records, so all of it has to be done before the clips go to another
    // thread.
    QList<Clip> clips;
    for (const MoviePtr& movie : movies) {
        Clip clip;
        clip.name = movie->filenameString();
        clip.path = movie->filepathString();
        clip.fps = movie->mMovieFPS();
        clip.durationFrames = movie->mMovieDurationFrames();
        clip.flagCode = movie->flagString().isEmpty() ? Movie::noFlag : movie->flagString();
        clip.flagLabel = Settings::flagLabel(clip.flagCode);
        clip.notes1 = movie->notes().text();
        clip.notes2 = movie->notes2().text();
        QList<BookmarkPtr> bookmarks = movie->bookmarkStore();
        // The sort works on a local copy of the list, so the item keeps its own bookmark order.
        // Being stable, it leaves bookmarks that share a first frame in stored order.
        std::stable_sort(bookmarks.begin(), bookmarks.end(),
                         [](const BookmarkPtr& a, const BookmarkPtr& b) { return a->firstFrame() < b->firstFrame(); });
        // A last frame before the first is raised to the first, so every marker spans at least one
        // frame and otioClip cannot compute a zero or negative length.
        for (const BookmarkPtr& bookmark : std::as_const(bookmarks))
            clip.markers << Marker {bookmark->firstFrame(), std::max(bookmark->firstFrame(), bookmark->lastFrame()),
                                    bookmark->overlayString(), bookmark->overlayString2()};
        clips << clip;
    }
    return clips;
}

void readMedia(Clip& clip)
{
    // The file's properties are read only when the rate or the length is missing, and a value the
    // record already has is never replaced. When the file gives no properties, both stay as they
    // were.
    if (clip.fps <= 0 || clip.durationFrames <= 0) {
        if (const std::optional<AssetProperties> properties = AssetReader::properties(clip.path)) {
            if (clip.fps <= 0)
                clip.fps = properties->nominalFrameRate;
            if (clip.durationFrames <= 0)
                clip.durationFrames = properties->frameCount;
        }
    }
    // This comes after the rate has been settled, because the timecode text is formed with
    // clip.fps. Frame 1 is the first frame. Without a source timecode the start stays 0 and the
    // text empty.
    if (const std::optional<ReviewReport::SourceStart> start = ReviewStills::sourceStartOf(clip.path)) {
        clip.startFrame = start->frameNumber;
        clip.startTimecode = Timecode::stringFromFrameNumber(1, clip.fps, &start->timecode);
    }
}

double rateOf(float fps)
{
    // The tolerance accepts rounded rates but keeps whole ones apart: 23.98 is about 0.004 from
    // 24000/1001 and becomes that ratio, while 24 is 0.024 away and is returned unchanged, as is
    // 25.
    for (const int whole : {24, 30, 48, 60, 120}) {
        const double ntsc = whole * 1000.0 / 1001.0;
        if (std::abs(fps - ntsc) < 0.005)
            return ntsc;
    }
    return double(fps);
}

QString markerColourOf(const QString& flagCode)
{
    // Built once, on the first call, and only read afterwards, so several threads may look up
    // colours together.
    static const QHash<QString, QString> colours {{"901", "GREEN"}, {"902", "YELLOW"}, {"903", "ORANGE"},
                                                  {"904", "RED"},   {"905", "PURPLE"}, {"906", "BLUE"}};
    return colours.value(flagCode);
}

namespace {

QJsonObject otioTime(double value, double rate)
{
    return {{"OTIO_SCHEMA", "RationalTime.1"}, {"rate", rate}, {"value", value}};
}

// The end is implied and exclusive: start 10 with duration 5 covers frames 10 to 14.
QJsonObject otioRange(double start, double duration, double rate)
{
    return {{"OTIO_SCHEMA", "TimeRange.1"},
            {"start_time", otioTime(start, rate)},
            {"duration", otioTime(duration, rate)}};
}

QJsonObject otioClip(const Clip& clip)
{
    const double rate = rateOf(clip.fps);
    const double start = double(clip.startFrame);
    // Used both as the available range and as the clip's source range, so each clip plays its
    // whole file. A negative length is written as 0.
    const QJsonObject available = otioRange(start, double(std::max<qint64>(clip.durationFrames, 0)), rate);
    QJsonArray markers;
    // Markers of a flag without a colour of its own take OpenTimelineIO's default.
    const QString colour = markerColourOf(clip.flagCode).isEmpty() ? QStringLiteral("RED")
                                                                  : markerColourOf(clip.flagCode);
    for (const Marker& marker : clip.markers) {
        // Keeps the bookmark's own frame numbers, counted from 1, beside the marked range, which
        // is shifted to the media's start.
        QJsonObject tellreel {{"note", marker.note}, {"first_frame", marker.firstFrame},
                              {"last_frame", marker.lastFrame}};
        // A bookmark on frames 10 to 20 of media starting at 86400 gets start 86400 + 9 = 86409
        // and duration 20 - 10 + 1 = 11, as both ends belong to it.
        markers.append(QJsonObject {
            {"OTIO_SCHEMA", "Marker.2"},
            {"name", marker.description},
            {"comment", marker.note},
            {"color", colour},
            {"marked_range", otioRange(start + double(marker.firstFrame - 1),
                                       double(marker.lastFrame - marker.firstFrame + 1), rate)},
            {"metadata", QJsonObject {{"tellreel", tellreel}}},
        });
    }
    const QJsonObject reference {
        {"OTIO_SCHEMA", "ExternalReference.1"},
        {"name", clip.name},
        {"target_url", QUrl::fromLocalFile(clip.path).toString(QUrl::FullyEncoded)},
        {"available_range", available},
        {"available_image_bounds", QJsonValue::Null},
        {"metadata", QJsonObject {}},
    };
    // The internal code for no flag is written as an empty string, so readers of the metadata need
    // not know it.
    QJsonObject tellreel {{"flag", clip.flagCode == Movie::noFlag ? QString() : clip.flagCode},
                          {"flag_label", clip.flagLabel},
                          {"notes", clip.notes1},
                          {"notes2", clip.notes2}};
    if (!clip.startTimecode.isEmpty())
        tellreel.insert("source_timecode", clip.startTimecode);
    return {
        {"OTIO_SCHEMA", "Clip.2"},
        {"name", clip.name},
        {"source_range", available},
        {"media_references", QJsonObject {{"DEFAULT_MEDIA", reference}}},
        {"active_media_reference_key", "DEFAULT_MEDIA"},
        {"effects", QJsonArray {}},
        {"markers", markers},
        {"enabled", true},
        {"metadata", QJsonObject {{"tellreel", tellreel}}},
    };
}

// Holds the fields a track and a stack have in common. The null source range means the composition
// is not trimmed.
QJsonObject otioComposition(const char* schema, const QString& name, const QJsonArray& children)
{
    return {{"OTIO_SCHEMA", schema}, {"name", name},           {"children", children},
            {"source_range", QJsonValue::Null}, {"effects", QJsonArray {}}, {"markers", QJsonArray {}},
            {"enabled", true},  {"metadata", QJsonObject {}}};
}

}

QByteArray json(const QString& timelineName, const QList<Clip>& clips)
{
    QJsonArray children;
    for (const Clip& clip : clips)
        children.append(otioClip(clip));
    // QJsonObject is a value, so the track must have its "kind" before it is put into the stack; a
    // later change would not reach the copy inside.
    QJsonObject track = otioComposition("Track.1", QStringLiteral("V1"), children);
    track.insert("kind", "Video");
    const QJsonObject stack = otioComposition("Stack.1", QStringLiteral("tracks"), QJsonArray {track});
    const QJsonObject timeline {{"OTIO_SCHEMA", "Timeline.1"},
                                {"name", timelineName},
                                {"global_start_time", QJsonValue::Null},
                                {"tracks", stack},
                                {"metadata", QJsonObject {}}};
    return QJsonDocument(timeline).toJson(QJsonDocument::Indented);
}

}
