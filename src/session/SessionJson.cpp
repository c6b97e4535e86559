/*
 * Turns a session into JSON text in two passes over the same records. The first surveys them to
 * learn which are reached more than once; the second writes them, giving a shared record an id
 * where it first appears and a reference afterwards. Both passes use the marks of the archive
 * value writer, so records and the drawings inside them are tracked together. A file is dumped by
 * reading it as a session and writing the result.
 */
#include "session/SessionJson.h"

#include "platform/archive/ArchiveJson.h"

namespace SessionJson {

namespace {

// Serves one session only, as both the text and the marks build up in its members. Every write
// overload for a record follows the same pattern: null for a null pointer, open(), the fields,
// then endObject().
class SessionWriter {
public:
    SessionWriter()
        : m_json(m_w)
        , m_marks(m_json.marks())
    {
    }

    QByteArray write(const SessionFile::Contents& session)
    {
        // The survey must be finished before anything is written: the id belongs on a record's
        // first appearance, when the later ones have not been met yet.
        for (const PlaylistPtr& playlist : session.playlists)
            survey(playlist);
        m_w.beginObject();
        text("format", QStringLiteral("session"));
        if (session.lastSelectedPlaylistIndex)
            integer("lastSelectedPlaylistIndex", *session.lastSelectedPlaylistIndex);
        m_w.key(QStringLiteral("playlists"));
        m_w.beginArray();
        for (const PlaylistPtr& playlist : session.playlists)
            write(playlist);
        m_w.endArray();
        m_w.endObject();
        return m_w.text() + '\n';
    }

private:
    // Has to reach every record and drawing that the write overloads reach, so a new nested field
    // needs a step here as well. When the marks answer false, the record's contents are not
    // entered.
    void survey(const PlaylistPtr& playlist)
    {
        if (!playlist || !m_marks.survey(playlist.get()))
            return;
        for (const MoviePtr& movie : playlist->movieList()) {
            if (!movie || !m_marks.survey(movie.get()))
                continue;
            // Drawings are archive values rather than records, so the archive writer surveys them,
            // just as it writes them later through value().
            m_json.survey(movie->mMovieDrawings());
            for (const BookmarkPtr& bookmark : movie->bookmarkStore())
                if (bookmark && m_marks.survey(bookmark.get()))
                    m_json.survey(bookmark->drawings());
            // The answer is not needed here, because these older bookmarks are written with plain
            // texts and numbers and have nothing below them to survey.
            for (const MovieBookmarkPtr& old : movie->mMovieBookmarkArray())
                if (old)
                    m_marks.survey(old.get());
        }
    }

    // Opens the object of a record; false when only a reference to it was written.
    bool open(const void* record)
    {
        // A record without an id becomes a plain object. With id 3, the first appearance starts
        // with "$id": 3 and stays open for the caller's fields and endObject(). A later one is
        // just {"$ref": 3}, closed here, so the caller must return without closing it again.
        const SharedMarks::Mark mark = m_marks.mark(record);
        m_w.beginObject();
        if (mark.id) {
            m_w.key(QString::fromLatin1(mark.first ? "$id" : "$ref"));
            m_w.integer(mark.id);
        }
        if (mark.id && !mark.first) {
            m_w.endObject();
            return false;
        }
        return true;
    }

    void write(const PlaylistPtr& playlist)
    {
        // A null entry still writes a value, so the other entries keep their positions in the
        // array.
        if (!playlist)
            return m_w.null();
        if (!open(playlist.get()))
            return;
        text("name", playlist->name());
        text("playlistType", playlist->playlistType());
        m_w.key(QStringLiteral("isDivider"));
        // Three states are kept apart: true, false, and null when the playlist holds no value.
        playlist->isDivider() ? m_w.boolean(*playlist->isDivider()) : m_w.null();
        integer("status", playlist->status());
        url("directoryPath", playlist->directoryPath());
        m_w.key(QStringLiteral("items"));
        m_w.beginArray();
        for (const MoviePtr& movie : playlist->movieList())
            write(movie);
        m_w.endArray();
        m_w.endObject();
    }

    void write(const MoviePtr& movie)
    {
        if (!movie)
            return m_w.null();
        if (!open(movie.get()))
            return;
        const Movie& m = *movie;
        text("filenameString", m.filenameString());
        text("filepathString", m.filepathString());
        url("filepathURL", m.filepathURL());
        url("filenameURL", m.filenameURL());
        data("filepathBookmarkData", m.filepathBookmarkData());
        date("fileCreationDate", m.fileCreationDate());

        richText("notes", m.notes());
        richText("notes2", m.notes2());
        text("flagString", m.flagString());
        text("flag", m.flag());
        m_w.key(QStringLiteral("bookmarkStore"));
        // Null means the movie has no store at all, while an empty array means it has one without
        // bookmarks. The older bookmark array below makes the same distinction.
        if (m.hasBookmarkStore()) {
            m_w.beginArray();
            for (const BookmarkPtr& bookmark : m.bookmarkStore())
                write(bookmark);
            m_w.endArray();
        } else {
            m_w.null();
        }
        m_w.key(QStringLiteral("mMovieBookmarkArray"));
        if (m.hasMovieBookmarkArray()) {
            m_w.beginArray();
            for (const MovieBookmarkPtr& old : m.mMovieBookmarkArray())
                write(old);
            m_w.endArray();
        } else {
            m_w.null();
        }
        value("mMovieDrawings", m.mMovieDrawings());
        // Only the first entry spells out std::pair: the list's element type is deduced from it,
        // and the bare braces after it are converted to that type.
        for (const auto& [key, v] : {std::pair{"exposure", m.exposure()}, {"contrast", m.contrast()},
                                     {"saturation", m.saturation()}, {"gamma", m.gamma()},
                                     {"brightness", m.brightness()}, {"redChannel", m.redChannel()},
                                     {"greenChannel", m.greenChannel()}, {"blueChannel", m.blueChannel()}}) {
            m_w.key(QString::fromLatin1(key));
            m_w.real(v);
        }
        boolean("applyGrade", m.applyGrade());
        // The time is written as its two integers, so no division rounds it.
        integer("lastFrameVisitedTimeValue", m.mLastFrameVisited().value);
        integer("lastFrameVisitedTimeScale", m.mLastFrameVisited().scale);
        integer("thumbnailFrame", m.mThumbnailFrame());
        // Unlike the other texts, this key is left out when there is no value, instead of being
        // written as null.
        if (!m.colourSpace().isEmpty())
            text("colourSpace", m.colourSpace());
        integer("sortOrder", m.sortOrder());
        integer("iCount", m.iCount());
        text("mUserAudioTrack", m.mUserAudioTrack());
        data("mUserAudioTrackBookmarkData", m.mUserAudioTrackBookmarkData());
        boolean("shouldRemoveAudioTracks", m.shouldRemoveAudioTracks());
        boolean("removeVideoTracks", m.removeVideoTracks());
        boolean("isOneFrame", m.isOneFrame());

        integer("mMovieWidth", m.mMovieWidth());
        integer("mMovieHeight", m.mMovieHeight());
        real32("mMovieAspectRatio", m.mMovieAspectRatio());
        real32("mMovieFPS", m.mMovieFPS());
        integer("mMovieDurationFrames", m.mMovieDurationFrames());
        real32("mMovieDurationSeconds", m.mMovieDurationSeconds());
        integer("mMovieTimeValuePerStep", m.mMovieTimeValuePerStep());
        integer("mMovieAdjustedDurationTimeValue", m.mMovieAdjustedDurationTimeValue());
        text("mMovieResolutionString", m.mMovieResolutionString());
        value("movieAspectRatio", m.movieAspectRatio());
        text("movieAspectRatioString", m.movieAspectRatioString());
        value("frameRate", m.frameRate());
        value("duration", m.duration());
        text("fileSizeText", m.fileSizeText());
        text("frameRateText", m.frameRateText());
        text("durationText", m.durationText());
        text("audioCodec", m.audioCodec());
        text("videoCodec", m.videoCodec());
        text("audioChannelCount", m.audioChannelCount());
        text("audioSampleRate", m.audioSampleRate());
        boolean("mMovieHasBeenVisited", m.mMovieHasBeenVisited());

        m_w.key(QStringLiteral("thumbnail"));
        // Only the size of the picture is written, not its pixels.
        if (m.thumbnail().isNull()) {
            m_w.null();
        } else {
            m_w.beginObject();
            integer("width", m.thumbnail().width());
            integer("height", m.thumbnail().height());
            m_w.endObject();
        }
        text("creatingThumbnailText", m.creatingThumbnailText());
        m_w.key(QStringLiteral("statusColour"));
        ArchiveJson::writeColour(m_w, QVariant(m.statusColour()));
        text("grabIcon", m.grabIcon());
        text("instanceIcon", m.instanceIcon());
        text("notesIcon", m.notesIcon());
        text("bookmarkIcon", m.bookmarkIcon());
        text("drawingIcon", m.drawingIcon());
        text("gradeIcon", m.gradeIcon());
        m_w.endObject();
    }

    void write(const BookmarkPtr& bookmark)
    {
        if (!bookmark)
            return m_w.null();
        if (!open(bookmark.get()))
            return;
        const Bookmark& b = *bookmark;
        integer("firstFrame", b.firstFrame());
        integer("lastFrame", b.lastFrame());
        integer("duration", b.duration());
        real32("fps", b.fps());
        text("firstTC", b.firstTC());
        text("lastTC", b.lastTC());
        text("overlayString", b.overlayString());
        text("overlayString2", b.overlayString2());
        boolean("mute", b.mute());
        text("activeImage", b.activeImage());
        text("activeStrip", b.activeStrip());
        text("uniqueKey", b.uniqueKey());
        value("drawings", b.drawings());
        boolean("loopStatus", b.loopStatus());
        text("loopImage", b.loopImage());
        m_w.endObject();
    }

    void write(const MovieBookmarkPtr& old)
    {
        if (!old)
            return m_w.null();
        if (!open(old.get()))
            return;
        text("mTimecode", old->mTimecode());
        integer("mFrameNumber", old->mFrameNumber());
        text("mFrameString", old->mFrameString());
        text("mDescription", old->mDescription());
        text("mNotes", old->mNotes());
        m_w.endObject();
    }

    // Keeps Qt's difference between a null and an empty string: the first becomes null, the second
    // "".
    void text(const char* key, const QString& v)
    {
        m_w.key(QString::fromLatin1(key));
        v.isNull() ? m_w.null() : m_w.string(v);
    }
    void integer(const char* key, qint64 v)
    {
        m_w.key(QString::fromLatin1(key));
        m_w.integer(v);
    }
    // The value stays a float up to the writer. Widened to double, 23.976f would become
    // 23.97599983 and so on, and its single precision could no longer be told.
    void real32(const char* key, float v)
    {
        m_w.key(QString::fromLatin1(key));
        m_w.real32(v);
    }
    void boolean(const char* key, bool v)
    {
        m_w.key(QString::fromLatin1(key));
        m_w.boolean(v);
    }
    // Full encoding keeps reserved and non-ASCII characters in percent form; a space in a path
    // becomes %20.
    void url(const char* key, const QUrl& v)
    {
        m_w.key(QString::fromLatin1(key));
        v.isEmpty() ? m_w.null() : m_w.string(v.toString(QUrl::FullyEncoded));
    }
    // Tests isNull and not isEmpty, so data that is present but zero bytes long does not turn into
    // null.
    void data(const char* key, const QByteArray& v)
    {
        m_w.key(QString::fromLatin1(key));
        v.isNull() ? m_w.null() : m_w.base64(v);
    }
    // Converting to UTC makes the text independent of the time zone of the machine: 14:30 at two
    // hours ahead of UTC is written as 12:30:00.000Z. An invalid date becomes null.
    void date(const char* key, const QDateTime& v)
    {
        m_w.key(QString::fromLatin1(key));
        v.isValid() ? m_w.string(v.toUTC().toString(Qt::ISODateWithMs)) : m_w.null();
    }
    // For values whose type is known only at run time. The key is written here, the value by the
    // archive writer into the same output.
    void value(const char* key, const QVariant& v)
    {
        m_w.key(QString::fromLatin1(key));
        m_json.write(v);
    }
    // Always an object, even for empty notes; the text is then an empty string, not null as in
    // text().
    void richText(const char* key, const RichText& v)
    {
        m_w.key(QString::fromLatin1(key));
        m_w.beginObject();
        m_w.key(QStringLiteral("text"));
        m_w.string(v.text());
        m_w.key(QStringLiteral("runs"));
        ArchiveJson::writeRuns(m_w, v);
        m_w.endObject();
    }

    // The order of these three matters, since members are initialised as declared: m_json is built
    // on m_w, and m_marks refers to what m_json returns.
    JsonWriter m_w;
    ArchiveJson m_json;
    SharedMarks& m_marks;
};

}

QByteArray write(const SessionFile::Contents& session)
{
    // A new writer for each call, so ids and text from an earlier session cannot carry over.
    return SessionWriter().write(session);
}

std::optional<QByteArray> dumpFile(const QString& path, QString* error)
{
    // On failure read() has already put the message into *error, so nothing is added here.
    const std::optional<SessionFile::Contents> session = SessionFile::read(path, error);
    if (!session)
        return std::nullopt;
    return write(*session);
}

}
