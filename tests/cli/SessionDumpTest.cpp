/*
 * Sessions are built in memory, written to a temporary folder and turned into JSON, and the tests
 * compare that JSON with what went in. Most of the checks concern form: how shared items, dates,
 * colours, points, large integers and unset values appear. Other tests give the readers files that
 * are no session, including ones that would block or never end, and archives whose nested sharing
 * would explode if each path were followed. A helper does the writing, dumping and parsing in one
 * step, so a failure there shows up before the values are compared.
 */
#include "session/SessionFile.h"
#include "session/SessionJson.h"
#include "platform/archive/DoublySharedArchive.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointF>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// Builds the item field by field, so nothing has to exist under /media.
MoviePtr item(const QString& name)
{
    auto movie = std::make_shared<Movie>();
    movie->setFilenameString(name);
    movie->setFilepathString("/media/" + name);
    movie->setFilepathURL(QUrl::fromLocalFile("/media/" + name));
    movie->setBookmarkStore(QList<BookmarkPtr>());
    return movie;
}

QVariantMap strokes()
{
    QVariantMap drawings = Bookmark::emptyDrawings();
    drawings["strokesArray"] = QVariantList{QVariantList{QPointF(1, 2), QPointF(3.5, 4)}};
    drawings["colourArray"] = QVariantList{QColor(255, 0, 0)};
    drawings["widthArray"] = QVariantList{2.5};
    drawings["brushTypeArray"] = QVariantList{1};
    drawings["opacityArray"] = QVariantList{1.0};
    return drawings;
}

class SessionDump : public ::testing::Test {
protected:
    // Goes through a real file, so both the writer and the dump are exercised. Each call
    // overwrites the same session.trs.
    QJsonObject dump(const QList<PlaylistPtr>& playlists)
    {
        const QString path = m_dir.filePath("session.trs");
        QString error;
        EXPECT_TRUE(SessionFile::writeSession(path, playlists, &error)) << error.toStdString();
        const std::optional<QByteArray> json = SessionJson::dumpFile(path, &error);
        EXPECT_TRUE(json) << error.toStdString();
        QJsonParseError parseError;
        // After a failed dump the empty array gives a parse error, which is reported, where
        // reading the empty optional would throw.
        const QJsonDocument document = QJsonDocument::fromJson(json.value_or(QByteArray()), &parseError);
        EXPECT_EQ(parseError.error, QJsonParseError::NoError) << parseError.errorString().toStdString();
        return document.object();
    }

    QTemporaryDir m_dir;
};

TEST_F(SessionDump, SharedItemsAppearOnceInFullThenByReference)
{
    // Both playlists hold the same pointer, and it is this identity that the dump has to
    // recognise.
    const MoviePtr shared = item("shared.mov");
    const MoviePtr single = item("single.mov");
    auto first = Playlist::create();
    first->setName("Day 1");
    first->setMovieList({shared, single});
    auto second = Playlist::create();
    second->setName("Selects");
    second->setMovieList({shared});
    auto divider = Playlist::create();
    divider->setName("----");
    divider->setIsDivider(true);
    divider->setPlaylistType(Playlist::kindDivider);

    const QJsonArray playlists = dump({first, second, divider})["playlists"].toArray();
    ASSERT_EQ(playlists.size(), 3);
    EXPECT_EQ(playlists[0]["name"], "Day 1");
    EXPECT_EQ(playlists[0]["playlistType"], "playlist");
    EXPECT_EQ(playlists[0]["isDivider"], false);
    EXPECT_EQ(playlists[0]["status"], 0);
    EXPECT_EQ(playlists[2]["isDivider"], true);
    EXPECT_EQ(playlists[2]["playlistType"], "divider");

    const QJsonObject full = playlists[0]["items"][0].toObject();
    EXPECT_EQ(full["filenameString"], "shared.mov");
    // Checked as a number first, because the reference in the second playlist is compared with it.
    // The item used once gets no id.
    ASSERT_TRUE(full["$id"].isDouble());
    EXPECT_FALSE(playlists[0]["items"][1].toObject().contains("$id"));
    EXPECT_EQ(playlists[0]["items"][1]["filenameString"], "single.mov");
    EXPECT_EQ(playlists[1]["items"].toArray(), (QJsonArray{QJsonObject{{"$ref", full["$id"]}}}));
}

TEST_F(SessionDump, ItemsCarryReviewDataPropertiesBookmarksAndStrokes)
{
    const MoviePtr movie = item("a.mov");
    // The notes have 11 characters and the run covers 4, so the dump has to add a second, plain
    // run for the other 7. Attributes that are off are left out of a run.
    RichTextRun bold;
    bold.length = 4;
    bold.bold = true;
    movie->setNotes(RichText("Fix the sky", {bold}));
    movie->setFlagString("904");
    // 2^53 + 1 is the first whole number a double cannot hold, so it survives only if it is
    // written as an integer all the way.
    movie->setMMovieDurationFrames((qint64(1) << 53) + 1);
    // Widened to double, this float is about 23.97599983, which would fail the comparison. The
    // dump therefore has to write the short decimal form of the float.
    movie->setMMovieFPS(23.976f);
    // An invalid variant must appear as null, with its key still present.
    movie->setFrameRate(QVariant());
    movie->setDuration(12.5);
    movie->setThumbnail(QImage(100, 56, QImage::Format_RGB32));
    movie->setStatusColour(QColor(0, 255, 0));
    movie->setFileCreationDate(QDateTime(QDate(2024, 3, 1), QTime(12, 0), Qt::UTC));
    // The length is given explicitly. The bytes 01 02 become "AQI=" in Base64.
    movie->setFilepathBookmarkData(QByteArray("\x01\x02", 2));

    // Starts at frame 10 and lasts 5 frames, so the last frame is 10 + 5 - 1 = 14.
    auto bookmark = Bookmark::initWithFirstFrame(10, 5, 24);
    bookmark->setFirstTC("00:00:00:10");
    bookmark->setLastTC("00:00:00:14");
    bookmark->setOverlayString("too dark");
    bookmark->setUniqueKey("k1");
    bookmark->setMute(true);
    bookmark->setDrawings(strokes());
    movie->setBookmarkStore(QList<BookmarkPtr>{bookmark, Bookmark::initWithFirstFrame(30, 1, 24)});
    auto playlist = Playlist::create();
    playlist->setMovieList({movie});

    const QJsonObject m = dump({playlist})["playlists"][0]["items"][0].toObject();
    EXPECT_EQ(m["notes"]["text"], "Fix the sky");
    const QJsonArray runs = m["notes"]["runs"].toArray();
    ASSERT_EQ(runs.size(), 2);
    EXPECT_EQ(runs[0]["length"], 4);
    EXPECT_EQ(runs[0]["bold"], true);
    EXPECT_EQ(runs[1]["length"], 7);
    EXPECT_FALSE(runs[1].toObject().contains("bold"));
    EXPECT_EQ(m["flagString"], "904");
    EXPECT_EQ(m["mMovieDurationFrames"].toInteger(), (qint64(1) << 53) + 1);
    EXPECT_DOUBLE_EQ(m["mMovieFPS"].toDouble(), 23.976);
    EXPECT_EQ(m["frameRate"], QJsonValue::Null);
    EXPECT_EQ(m["duration"], 12.5);
    EXPECT_EQ(m["thumbnail"].toObject(), (QJsonObject{{"width", 100}, {"height", 56}}));
    EXPECT_EQ(m["statusColour"].toArray(), (QJsonArray{0.0, 1.0, 0.0, 1.0}));
    EXPECT_EQ(m["fileCreationDate"], "2024-03-01T12:00:00.000Z");
    EXPECT_EQ(m["filepathBookmarkData"], "AQI=");
    EXPECT_EQ(m["filepathURL"], "file:///media/a.mov");
    EXPECT_EQ(m["mMovieBookmarkArray"], QJsonValue::Null);
    // These fields were not set above, yet their keys must be there, so a reader of the JSON can
    // rely on them.
    for (const char* key : {"exposure", "gamma", "applyGrade", "lastFrameVisitedTimeScale", "mUserAudioTrack",
                            "mMovieAdjustedDurationTimeValue", "audioSampleRate", "gradeIcon", "mMovieDrawings"})
        EXPECT_TRUE(m.contains(key)) << key;

    const QJsonArray bookmarks = m["bookmarkStore"].toArray();
    ASSERT_EQ(bookmarks.size(), 2);
    const QJsonObject b = bookmarks[0].toObject();
    EXPECT_EQ(b["firstFrame"], 10);
    EXPECT_EQ(b["lastFrame"], 14);
    EXPECT_EQ(b["duration"], 5);
    EXPECT_EQ(b["fps"], 24.0);
    EXPECT_EQ(b["firstTC"], "00:00:00:10");
    EXPECT_EQ(b["lastTC"], "00:00:00:14");
    EXPECT_EQ(b["overlayString"], "too dark");
    EXPECT_EQ(b["uniqueKey"], "k1");
    EXPECT_EQ(b["mute"], true);
    EXPECT_EQ(b["loopStatus"], false);
    EXPECT_EQ(b["loopImage"], Bookmark::loopOffImage);
    EXPECT_EQ(b["activeImage"], Bookmark::statusNone);
    EXPECT_EQ(b["activeStrip"], QJsonValue::Null);
    const QJsonObject drawings = b["drawings"].toObject();
    // Points and colours inside the drawings carry a tag, because in these loosely typed arrays a
    // bare [1, 2] could not be told from plain numbers. The status colour above is a known field
    // and needs none.
    EXPECT_EQ(drawings["strokesArray"].toArray(),
              (QJsonArray{QJsonArray{QJsonObject{{"$point", QJsonArray{1.0, 2.0}}},
                                     QJsonObject{{"$point", QJsonArray{3.5, 4.0}}}}}));
    EXPECT_EQ(drawings["colourArray"][0].toObject(), (QJsonObject{{"$color", QJsonArray{1.0, 0.0, 0.0, 1.0}}}));
    EXPECT_EQ(drawings["widthArray"].toArray(), (QJsonArray{2.5}));
    EXPECT_EQ(bookmarks[1]["firstFrame"], 30);
    EXPECT_EQ(bookmarks[1]["drawings"]["strokesArray"].toArray(), QJsonArray());
}

TEST_F(SessionDump, UnreadableFilesAreRefusedNamingTheFile)
{
    // The file is closed when the lambda returns, so its bytes are on disk before the path is
    // used.
    const auto written = [this](const char* name, const QByteArray& bytes) {
        QFile file(m_dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    };
    const QString fifo = m_dir.filePath("fifo.trs");
    // Nobody writes to this pipe, so an ordinary open for reading would hang. The kind of file has
    // to be checked first.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const struct {
        QString path;
        const char* reason;
    } cases[] = {
        {m_dir.filePath("missing.trs"), "does not exist"},
        {written("text.trs", "plain text, not a session"), "not a property list"},
        {written("truncated.trs", QByteArray("bplist00\xd1\x01\x02", 11)), "too short"},
        {fifo, "named pipe"},
        {"/dev/zero", "device"},
        {m_dir.path(), "folder"},
    };
    for (const auto& c : cases) {
        QString error;
        EXPECT_FALSE(SessionJson::dumpFile(c.path, &error)) << c.reason;
        // Both parts are required: the path tells the user which file, the reason tells why.
        EXPECT_TRUE(error.contains(c.path) && error.contains(c.reason)) << c.reason << ": " << error.toStdString();
    }

    // A bundle's data file is read the same way.
    for (const QString& data : {fifo, QStringLiteral("/dev/zero")}) {
        QString error;
        EXPECT_FALSE(SessionFile::readMovieBundleData(data, &error));
        EXPECT_TRUE(error.contains(data) && error.contains("not a regular file")) << error.toStdString();
    }
}

// Arrays that each hold the next one twice, forty deep: 2^40 paths through a small file.
// Reading, dumping, writing again and copying each meet every array once.
TEST_F(SessionDump, DoublySharedArraysAreReadDumpedAndWrittenInTheirOwnSize)
{
    using Sharing = DoublySharedArchive::Sharing;
    using Place = DoublySharedArchive::Place;
    for (const Sharing sharing : {Sharing::BetweenObjects, Sharing::InsideOneObject}) {
        for (const Place place : {Place::Playlists, Place::ItemDrawings}) {
            const QByteArray bytes = DoublySharedArchive::make(40, sharing, place);
            const QString path = m_dir.filePath("shared.trs");
            QFile file(path);
            // The same name is used in each round, so the previous archive is cut off first.
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(bytes);
            // Closed before reading, since QFile buffers what is written.
            file.close();

            QString error;
            const std::optional<SessionFile::Contents> session = SessionFile::read(path, &error);
            ASSERT_TRUE(session) << error.toStdString();
            const std::optional<QByteArray> json = SessionJson::dumpFile(path, &error);
            ASSERT_TRUE(json) << error.toStdString();
            // The bound is relative to the input. Following all 2^40 paths would give around a
            // million million entries, so staying below a hundredfold shows that shared arrays are
            // not expanded.
            EXPECT_LT(json->size(), 100 * bytes.size());
            // Here the nested arrays stand where playlists belong and contain none. The key counts
            // as present, the list comes out empty, and there is nothing to write again.
            if (place == Place::Playlists) {
                EXPECT_TRUE(session->hasPlaylists);
                EXPECT_TRUE(session->playlists.isEmpty());
                continue;
            }
            ASSERT_EQ(session->playlists.size(), 1);
            ASSERT_EQ(session->playlists[0]->movieList().size(), 1);
            const MoviePtr movie = session->playlists[0]->movieList()[0];
            const QVariantList strokes = movie->mMovieDrawings().value("strokesArray").toList();
            ASSERT_EQ(strokes.size(), 2);
            // Compares storage, not contents: two equal but separate copies would fail, and at
            // forty levels such copies could not be held in memory.
            EXPECT_TRUE(strokes[0].toList().isSharedWith(strokes[1].toList()));

            const QString again = m_dir.filePath("again.trs");
            ASSERT_TRUE(SessionFile::writeSession(again, session->playlists, &error)) << error.toStdString();
            // Writing has to keep the sharing too, or the new file would grow with the number of
            // paths.
            EXPECT_LT(QFileInfo(again).size(), 10 * bytes.size());
            const std::optional<SessionFile::Contents> reread = SessionFile::read(again, &error);
            ASSERT_TRUE(reread) << error.toStdString();
            EXPECT_EQ(SessionFile::copies({movie}).size(), 1);
        }
    }
}

}
