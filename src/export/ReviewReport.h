#pragma once

#include "export/StillFrame.h"
#include "model/CompareChoice.h"
#include "model/Playlist.h"
#include "model/Timecode.h"
#include "platform/archive/RichText.h"
#include "platform/picture/CompareLayout.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The review report of playlists: what it says, taken from the records on the
// main thread as values, so that its stills and its PDF or HTML can be made
// on worker threads.
namespace ReviewReport {

inline const QString firstFrameChoice = QStringLiteral("First Frame");
inline const QString middleFrameChoice = QStringLiteral("Middle Frame");

struct Options {
    bool stills = true;
    int stillWidth = 1280;
    bool graded = true;
    bool itemsWithoutBookmarks = true;
    // Which frame of a bookmark its still shows: firstFrameChoice or middleFrameChoice.
    QString bookmarkFrame = firstFrameChoice;
    bool mask = false;
    double maskRatio = 2.35;
    float maskOpacity = 0.75f;
    // The stills' colour management (never stored); none: the pictures as encoded.
    const ColourManagement* colour = nullptr;

    // The report's options as stored, and the mask as the viewer shows it.
    static Options fromSettings();
    void store() const;
};

// Widths a still may take, in pixels.
constexpr int smallestStillWidth = 64;
constexpr int largestStillWidth = 8192;

struct BookmarkEntry {
    qint64 firstFrame = 0;
    qint64 lastFrame = 0;
    // The timecodes the bookmark was given, for items whose media cannot be read.
    QString firstTC;
    QString lastTC;
    QString description;
    QString note;
    // The frame its still shows.
    qint64 stillFrame = 0;
    StillFrame::Composition composition;
    // Where the item was compared: B's frame that goes with the still's, and how B shows on it.
    qint64 comparedFrame = 0;
    StillFrame::Composition comparedComposition;
};

// The item the session's compare showed beside this one (A), and how.
struct ComparedEntry {
    QString fileName;
    QString path;
    CompareLayout layout = CompareLayout::Wipe;
    double divider = 0.5;
    float gain = 1.0f;
};

struct ItemEntry {
    QString playlistName;
    QString fileName;
    QString path;
    QString flagCode;
    // The flag's display name; empty for no flag.
    QString flagLabel;
    float fps = 0.0f;
    qint64 durationFrames = 0;
    QString durationText;
    QString frameRateText;
    RichText notes1;
    RichText notes2;
    QList<BookmarkEntry> bookmarks;
    // Set when the session's compare choice names the item as A: its stills are the compare's.
    std::optional<ComparedEntry> compared;
};

struct FlagCount {
    QString label;
    int count = 0;
};

struct Contents {
    QString sessionName;
    QStringList playlistNames;
    QDateTime date;
    QString notes1Title;
    QString notes2Title;
    QList<ItemEntry> items;
    QList<FlagCount> flagCounts;
    Options options;
};

// The report of the playlists' items in list order (by sortOrder), with their
// bookmarks by first frame; the item a compare choice names as A is reported
// as compared with B. Main thread.
Contents contents(const QString& sessionName, const QList<PlaylistPtr>& playlists, const Options& options,
                  const QDateTime& date, const std::optional<CompareChoice>& compare = std::nullopt);

// What reading an item's media gave: its first source timecode and its stills
// (JPEG, one per bookmark, empty where none was made), or why they are missing.
struct SourceStart {
    Timecode::SourceTimecode timecode;
    // The timecode track's frame count at the first frame.
    qint64 frameNumber = 0;
};
struct ItemMedia {
    std::optional<SourceStart> sourceStart;
    QList<QByteArray> stills;
    QString problem;
};

// "HH:MM:SS:FF" of a frame of the item, from its source timecode when it has one.
QString timecodeOf(const ItemEntry& item, const ItemMedia& media, qint64 frame);
// "00:00:00:00 - 00:00:01:03" of a bookmark's range; one timecode for one frame.
QString timecodeRangeOf(const ItemEntry& item, const ItemMedia& media, const BookmarkEntry& bookmark);
// "Frames 10 - 20" (or "Frame 10" for one).
QString frameRangeOf(const BookmarkEntry& bookmark);
// "Approved: 2, No Flag: 1".
QString flagCountsText(const Contents& contents);
// The item's flag as the report names it.
QString flagTextOf(const ItemEntry& item);

// A line of the report's title or of an item's details, as plain text; the
// PDF and the HTML lay them out each in its own markup.
struct DetailRow {
    QString label;
    QString text;
    // Set for a file path, which is shown in a fixed-width font.
    bool isPath = false;
};
QList<DetailRow> titleRows(const Contents& contents);
QList<DetailRow> itemRows(const Contents& contents, int index, const ItemMedia& media);

}
