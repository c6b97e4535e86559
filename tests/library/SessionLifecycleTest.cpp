/*
 * Runs the session's life from start to quit against a real PlaylistController, with a
 * ScriptedInteraction that answers the dialogs and records what was asked. Quitting writes the
 * temporary session through applicationWillTerminate, and calling start() again plays the next
 * launch, which reads it back. Other tests save, export and import named session files through
 * SessionLifecycle, or read them directly with SessionFile to see the stored data before the
 * import fills anything in. Answers must be queued before the call that asks, and recorded alerts
 * add up over restarts until a test clears them.
 */
#include "session/LegacyUpgrade.h"
#include "app/PlaylistController.h"
#include "session/SessionFile.h"
#include "library/SessionLifecycle.h"
#include "platform/archive/KeyedArchiver.h"
#include "platform/archive/KeyedUnarchiver.h"
#include "platform/settings/Settings.h"
#include "support/ScriptedInteraction.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>

#include <functional>

namespace {
// An archived item with only the keys a test writes, as older or foreign files hold them.
class KeysOnlyItem : public Archivable {
public:
    // The callback decides which keys exist in the archive, so a test can leave keys out or give
    // them values of the wrong type, which a real Movie would not write.
    explicit KeysOnlyItem(std::function<void(KeyedArchiver&)> encode) : m_encode(std::move(encode)) {}
    // The file names this item a Movie, so reading it back yields a Movie and not this type. That
    // is why initWithCoder has nothing to do.
    QString archiveClassName() const override { return "Movie"; }
    void encodeWithCoder(KeyedArchiver& coder) const override { m_encode(coder); }
    void initWithCoder(KeyedUnarchiver&) override {}

private:
    std::function<void(KeyedArchiver&)> m_encode;
};

// Writes "movieList" and no other key, so the playlist read back has neither a kind nor a divider
// flag.
class KeysOnlyPlaylist : public Archivable {
public:
    explicit KeysOnlyPlaylist(std::function<void(KeyedArchiver&)> encodeItem)
        : m_encodeItem(std::move(encodeItem))
    {
    }
    QString archiveClassName() const override { return "Playlist"; }
    void encodeWithCoder(KeyedArchiver& coder) const override
    {
        // The callback is copied into the item, not moved, because encoding is const and must
        // leave the playlist able to encode again.
        coder.encodeObject(QVariantList {archivableVariant(std::make_shared<KeysOnlyItem>(m_encodeItem))}, "movieList");
    }
    void initWithCoder(KeyedUnarchiver&) override {}

private:
    std::function<void(KeyedArchiver&)> m_encodeItem;
};

// A session file of one playlist holding one such item.
bool archiveOneKeysOnlyItem(const QString& file, std::function<void(KeyedArchiver&)> encodeItem, QString* error)
{
    // The archive nests as a map with "playlists", a list of one playlist, its "movieList" and in
    // that the one item.
    const auto playlist = std::make_shared<KeysOnlyPlaylist>(std::move(encodeItem));
    return KeyedArchiver::archiveRootObjectToFile(QVariantMap {{"playlists", QVariantList {archivableVariant(playlist)}}},
                                                  file, KeyedArchiver::Plain, error);
}
}

class SessionLifecycleTest : public TestEnvironment {
protected:
    // The base environment has to be ready before the controller exists, because the controller is
    // created and woken up inside start().
    void SetUp() override
    {
        TestEnvironment::SetUp();
        start();
    }
    // Stands for a launch of the application. A second call builds the new controller before the
    // old one is destroyed, and it does not quit the old one, so a test that wants its session
    // kept calls applicationWillTerminate first.
    void start()
    {
        controller = std::make_unique<PlaylistController>(interaction);
        controller->awakeFromNib();
    }
    SessionLifecycle& lifecycle() { return controller->sessionLifecycle(); }

    // Creates a file on disk for each name and fills the playlist before it joins the session, so
    // the session never sees it half built.
    PlaylistPtr addPlaylist(const QString& name, QStringList files)
    {
        auto playlist = Playlist::create();
        playlist->setName(name);
        for (const QString& file : files)
            playlist->mutableMovieList() << Movie::initWithString(makeFile(file, 1));
        controller->session().playlistArrayController().addObject(playlist);
        return playlist;
    }

    // Uses EXPECT because a function that returns a value cannot use ASSERT. The path comes back
    // even when writing failed, and the failure is then already recorded.
    QString writeSessionFile(const QString& name, const QList<PlaylistPtr>& playlists)
    {
        QString error;
        const QString file = path(name);
        EXPECT_TRUE(SessionFile::writeSession(file, playlists, &error)) << error.toStdString();
        return file;
    }

    // Declared before the controller, so it is destroyed after it. The same object is given to the
    // controller of each start.
    ScriptedInteraction interaction;
    std::unique_ptr<PlaylistController> controller;
};

TEST_F(SessionLifecycleTest, TemporarySessionCarriesSharedItemsAndNotesToTheNextStart)
{
    auto a = addPlaylist("Day 1", {"a.mov", "b.mov"});
    auto b = addPlaylist("Day 2", {});
    const MoviePtr shared = a->movieList().first();
    // The same item goes into both playlists, and the notes and bookmark are set on it once. The
    // checks below reach them through the second playlist.
    b->mutableMovieList() << shared;
    shared->setNotes(RichText("sky is too bright"));
    auto bookmark = Bookmark::initWithFirstFrame(10, 5, 24.0f);
    bookmark->setOverlayString("fix matte");
    bookmark->mutableDrawings()["strokesArray"] = QVariantList {QVariantList {QPointF(1.5, 2.5), QPointF(3, 4)}};
    shared->mutableBookmarkStore() << bookmark;
    // Index 1 is not the first playlist, so a restart that simply selected the first one would
    // fail.
    controller->session().playlistArrayController().setSelectionIndex(1);
    controller->session().setCurrentSessionPath(path("saved.trs"));

    controller->applicationWillTerminate();
    // Quitting writes the temporary session and leaves "saved.trs" alone; only its path is
    // remembered in the settings.
    EXPECT_TRUE(QFile::exists(SessionLifecycle::tempSessionPath()));
    EXPECT_EQ(Settings::sessionPath.value(), path("saved.trs"));

    start();
    ASSERT_EQ(controller->session().playlists().size(), 2);
    EXPECT_EQ(controller->session().playlistArrayController().selectionIndexes(), QList<int> {1});
    const auto& first = controller->session().playlists().at(0)->movieList();
    const auto& second = controller->session().playlists().at(1)->movieList();
    ASSERT_EQ(second.size(), 1);
    // Equal pointers show that the archive stored the item once and both playlists refer to it, so
    // an edit in one shows in the other.
    EXPECT_EQ(first.first(), second.first()) << "an item in two playlists stays one record";
    EXPECT_EQ(second.first()->notes().text(), "sky is too bright");
    ASSERT_EQ(second.first()->bookmarkStore().size(), 1);
    const BookmarkPtr back = second.first()->bookmarkStore().first();
    EXPECT_EQ(back->firstFrame(), 10);
    // The last frame is inclusive: first frame 10 with a duration of 5 ends at 10 + 5 - 1 = 14.
    EXPECT_EQ(back->lastFrame(), 14);
    EXPECT_EQ(back->overlayString(), "fix matte");
    EXPECT_EQ(back->loopImage(), "loop_OFF.png");
    // The nesting is a list of strokes, each a list of points. The last point of the first stroke
    // is (3, 4).
    EXPECT_EQ(back->drawings().value("strokesArray").toList().first().toList().last().toPointF(), QPointF(3, 4));
    EXPECT_EQ(controller->session().currentSessionPath(), path("saved.trs"));
}

TEST_F(SessionLifecycleTest, SaveAsksOnceThenWritesSilently)
{
    addPlaylist("Reels", {"r1.mov"});
    // The one answer queued is for the first save; the second save must not need any.
    interaction.saveAnswers.enqueue(Interaction::SaveResult {path("review.trs"), 0});
    lifecycle().saveSession(Sender::none());
    ASSERT_EQ(interaction.saveRequests.size(), 1);
    EXPECT_EQ(interaction.saveRequests.first().title, "Save Session As...");
    EXPECT_EQ(interaction.saveRequests.first().prompt, "Save");
    EXPECT_EQ(interaction.saveRequests.first().allowedExtensions, QStringList {"trs"});
    EXPECT_EQ(controller->session().currentSessionPath(), path("review.trs"));
    EXPECT_EQ(Settings::sessionPath.value(), path("review.trs"));

    // The file is removed so that its return proves the second save wrote it. The request count
    // staying at 1 proves that no dialog was shown.
    QFile::remove(path("review.trs"));
    lifecycle().saveSession(Sender::none());
    EXPECT_EQ(interaction.saveRequests.size(), 1);
    EXPECT_TRUE(QFile::exists(path("review.trs")));
}

TEST_F(SessionLifecycleTest, SaveIntoAVanishedFolderAsksAgain)
{
    QDir().mkpath(path("gone"));
    controller->session().setCurrentSessionPath(path("gone/s.trs"));
    // The path is still set but its folder is gone, so saving cannot go there silently and has to
    // ask. With no answer queued the dialog counts as cancelled.
    QDir(path("gone")).removeRecursively();
    lifecycle().saveSession(Sender::none());
    EXPECT_EQ(interaction.saveRequests.size(), 1);
    EXPECT_EQ(controller->session().currentSessionPath(), path("gone/s.trs")) << "cancelled: nothing changes";
}

TEST_F(SessionLifecycleTest, AFailedSaveIsReportedAndKeepsThePath)
{
    addPlaylist("Reels", {"r1.mov"});
    // A folder in the way of the chosen file name.
    QDir().mkpath(path("s.trs"));
    // Without a real path the save has to ask, and the queued answer leads to the folder that
    // blocks the write. The path must change after a successful write, not when the name is
    // chosen.
    controller->session().setCurrentSessionPath("Untitled Session");
    interaction.saveAnswers.enqueue(Interaction::SaveResult {path("s.trs"), 0});
    lifecycle().saveSession(Sender::none());
    ASSERT_EQ(interaction.alerts.size(), 1);
    EXPECT_TRUE(interaction.alerts.first().informativeText.contains(path("s.trs")));
    EXPECT_EQ(controller->session().currentSessionPath(), "Untitled Session");
}

TEST_F(SessionLifecycleTest, SuggestedNames)
{
    addPlaylist("Day1", {});
    // The suggestion drops folder and extension: "/x/Dailies.trs" gives "Dailies". The folder need
    // not exist because nothing is written.
    controller->session().setCurrentSessionPath("/x/Dailies.trs");
    // No answers are queued, so the three dialogs are cancelled and only what they proposed is
    // compared. Saving takes its name from the session path, the two exports take theirs from the
    // playlist.
    lifecycle().saveSessionAs(Sender::none());
    lifecycle().exportSelectedPlaylistsAsSession(Sender::none());
    lifecycle().exportSessionAsReviewed(Sender::none());
    ASSERT_EQ(interaction.saveRequests.size(), 3);
    EXPECT_EQ(interaction.saveRequests[0].fileName, "Dailies");
    EXPECT_EQ(interaction.saveRequests[1].fileName, "Day1");
    EXPECT_EQ(interaction.saveRequests[1].title, "Save Playlist As...");
    // Only the start is compared, as the rest of the name is not fixed by this test.
    EXPECT_TRUE(interaction.saveRequests[2].fileName.startsWith("Day1_reviewed_"));
}

TEST_F(SessionLifecycleTest, ImportIntoAnEmptySessionTakesItsNameAndPath)
{
    auto other = Playlist::create();
    other->setName("Day 2");
    // File and playlist have different names, so the checks can tell that the title comes from the
    // file name, "Day 2 Notes", and not from the playlist.
    const QString file = writeSessionFile("Day 2 Notes.trs", {other});
    lifecycle().dragSessionImport(file);
    EXPECT_TRUE(interaction.alerts.isEmpty());
    ASSERT_EQ(controller->session().playlists().size(), 1);
    EXPECT_EQ(controller->session().playlists().first()->name(), "Day 2");
    EXPECT_EQ(Settings::sessionTitle.value(), "Day 2 Notes");
    EXPECT_EQ(controller->session().currentSessionPath(), file);
}

TEST_F(SessionLifecycleTest, ImportIntoAFullSessionAsks)
{
    Settings::sessionTitle.set("Mine");
    auto incoming = Playlist::create();
    incoming->setName("Incoming");
    const QString file = writeSessionFile("in.trs", {incoming});
    const struct {
        int answer;
        int playlists;
        bool pathIsFile;
    } cases[] = {{2, 1, false}, {1, 2, false}, {0, 1, true}};
    for (const auto& c : cases) {
        // Session, path and alerts are put back for each case, because the case before may have
        // replaced or extended them.
        controller->session().replacePlaylists({});
        addPlaylist("Current", {});
        controller->session().setCurrentSessionPath(path("current.trs"));
        interaction.alerts.clear();
        interaction.alertAnswers.enqueue(c.answer);
        lifecycle().dragSessionImport(file);
        ASSERT_EQ(interaction.alerts.size(), 1);
        EXPECT_EQ(interaction.alerts.first().message, "Replace Current Session?");
        EXPECT_EQ(interaction.alerts.first().buttons, (QStringList {"Replace Session", "Add To Session", "Cancel"}));
        EXPECT_EQ(controller->session().playlists().size(), c.playlists) << c.answer;
        EXPECT_EQ(controller->session().currentSessionPath(), c.pathIsFile ? file : path("current.trs")) << c.answer;
        // The title stays as it was in all three cases, even when the session is replaced.
        EXPECT_EQ(Settings::sessionTitle.value(), "Mine");
    }
}

TEST_F(SessionLifecycleTest, SeveralDroppedFilesAppendWithoutAQuestion)
{
    addPlaylist("Current", {});
    QStringList files;
    for (const char* name : {"one.trs", "two.trs", "three.trs"})
        files << writeSessionFile(name, {Playlist::create()});
    lifecycle().dragSessionImportFiles(files);
    EXPECT_TRUE(interaction.alerts.isEmpty());
    // One playlist was there and each of the three files brings one, which makes 4. The title ends
    // up as that of the last file.
    EXPECT_EQ(controller->session().playlists().size(), 4);
    EXPECT_EQ(Settings::sessionTitle.value(), "three");
    // The question is held back just for the run of files; a flag left on would also silence the
    // next single import.
    EXPECT_FALSE(controller->sessionLifecycle().suppressMultipleSessionImportDialog());
}

TEST_F(SessionLifecycleTest, DamagedOrUnreadableFilesLeaveTheSessionAlone)
{
    auto current = addPlaylist("Current", {"c.mov"});
    controller->session().setCurrentSessionPath(path("current.trs"));
    QFile damaged(path("damaged.trs"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    // The text begins with the marker of a binary property list, so a look at the first bytes is
    // not enough to refuse it; the content has to be parsed.
    damaged.write("bplist00 this is not really a session");
    damaged.close();

    interaction.alertAnswers.enqueue(0);
    lifecycle().dragSessionImport(path("damaged.trs"));
    ASSERT_EQ(interaction.alerts.size(), 1);
    EXPECT_TRUE(interaction.alerts.first().informativeText.contains("damaged.trs"));
    // Compares with the playlist added above, so a session that was cleared and rebuilt with an
    // equal name would not pass.
    EXPECT_EQ(controller->session().playlists(), QList<PlaylistPtr> {current});
    EXPECT_EQ(controller->session().currentSessionPath(), path("current.trs"));

    lifecycle().dragSessionImport(path("missing.trs"));
    // The count grows by one, as the missing file is reported by itself and no question about
    // replacing comes before it.
    ASSERT_EQ(interaction.alerts.size(), 2);
    EXPECT_EQ(interaction.alerts.last().message, "This file can not be read.\nPlease check you have correct file permissions.");
    EXPECT_EQ(interaction.alerts.last().buttons, QStringList {"Okay"});
}

TEST_F(SessionLifecycleTest, OlderPlaylistsWithoutAKindGetOne)
{
    auto divider = Playlist::create();
    divider->setIsDivider(true);
    // A null kind stands for a file written before playlists had one. The import derives it from
    // the divider flag: true gives "divider".
    divider->setPlaylistType(QString());
    auto plain = Playlist::create();
    // No divider flag at all is also possible in such a file, and it has to count as an ordinary
    // playlist.
    plain->setIsDivider(std::nullopt);
    plain->setPlaylistType(QString());
    lifecycle().dragSessionImport(writeSessionFile("old.trs", {divider, plain}));
    ASSERT_EQ(controller->session().playlists().size(), 2);
    EXPECT_EQ(controller->session().playlists().at(0)->playlistType(), "divider");
    EXPECT_EQ(controller->session().playlists().at(1)->playlistType(), "playlist");
}

TEST_F(SessionLifecycleTest, OldItemsAreRebuiltWithTheirReviewData)
{
    // Set to false before the import so that the check at the end can see whether the value was
    // put back.
    Settings::networkMode.set(false);
    auto playlist = Playlist::create();
    MoviePtr old = Movie::initWithString(makeFile("old.mov", 1));
    // An item without a bookmark store is what the import takes for an old one and offers to
    // update.
    old->setBookmarkStore(std::nullopt);
    QList<MovieBookmarkPtr> legacy;
    for (int frame : {5, 40, 77}) {
        auto mark = std::make_shared<MovieBookmark>(QString(), frame, QString("note %1").arg(frame));
        mark->setMNotes("n");
        legacy << mark;
    }
    old->setMMovieBookmarkArray(legacy);
    old->setMMovieFPS(25.0f);
    old->setSortOrder(7);
    old->setFlagString("904");
    old->setNotes(RichText("keep me"));
    old->mutableMovieDrawings()["strokesArray"] = QVariantList {QVariantList {QPointF(1, 1)}};
    playlist->mutableMovieList() << old;

    // Answer 0 is "Update", the first of the buttons checked below.
    interaction.alertAnswers.enqueue(0);
    lifecycle().dragSessionImport(writeSessionFile("legacy.trs", {playlist}));
    ASSERT_EQ(interaction.alerts.size(), 1);
    EXPECT_TRUE(interaction.alerts.first().message.startsWith("Some items in this session were created with an older"));
    EXPECT_EQ(interaction.alerts.first().buttons, (QStringList {"Update", "Start New Session"}));
    EXPECT_FALSE(Settings::networkMode.value()) << "network mode is restored after the check";

    const auto& items = controller->session().playlists().first()->movieList();
    ASSERT_EQ(items.size(), 1);
    // The item comes from the file, so what is checked below has passed through writing, reading
    // and rebuilding.
    const MoviePtr rebuilt = items.first();
    EXPECT_TRUE(rebuilt->hasBookmarkStore());
    ASSERT_EQ(rebuilt->bookmarkStore().size(), 3);
    EXPECT_EQ(rebuilt->bookmarkStore().at(1)->firstFrame(), 40);
    // An old bookmark marks a single frame, so it becomes a range of duration 1. Its name turns
    // into the overlay string and its notes into the second one: frame 40 gives "note 40" and "n".
    EXPECT_EQ(rebuilt->bookmarkStore().at(1)->duration(), 1);
    EXPECT_EQ(rebuilt->bookmarkStore().at(1)->overlayString(), "note 40");
    EXPECT_EQ(rebuilt->bookmarkStore().at(1)->overlayString2(), "n");
    EXPECT_EQ(rebuilt->sortOrder(), 7);
    EXPECT_EQ(rebuilt->flagString(), "904");
    EXPECT_EQ(rebuilt->notes().text(), "keep me");
    EXPECT_TRUE(rebuilt->mMovieDrawings().isEmpty());
    EXPECT_EQ(rebuilt->bookmarkIcon(), "bookmark_on.png");
}

TEST_F(SessionLifecycleTest, StartNewSessionClearsEverything)
{
    auto playlist = Playlist::create();
    MoviePtr old = Movie::initWithString(makeFile("old.mov", 1));
    old->setBookmarkStore(std::nullopt);
    playlist->mutableMovieList() << old;
    // Answer 1 is "Start New Session", which drops the imported playlists too and leaves none.
    interaction.alertAnswers.enqueue(1);
    lifecycle().dragSessionImport(writeSessionFile("legacy.trs", {playlist}));
    EXPECT_TRUE(controller->session().playlists().isEmpty());
    EXPECT_TRUE(Settings::networkMode.value());
}

TEST_F(SessionLifecycleTest, ArchivedItemWithoutOptionalKeysReadsZeroes)
{
    // An item archived with only its name: absent keys read as nil, 0 or NO.
    QString error;
    ASSERT_TRUE(archiveOneKeysOnlyItem(
        path("bare.trs"), [](KeyedArchiver& coder) { coder.encodeObject(QString("x.mov"), "filenameString"); }, &error));
    // Read directly rather than imported, since an import would give the playlist a kind and hide
    // that it was absent.
    const auto contents = SessionFile::read(path("bare.trs"), &error);
    ASSERT_TRUE(contents.has_value()) << error.toStdString();
    const PlaylistPtr playlist = contents->playlists.first();
    EXPECT_TRUE(playlist->playlistType().isNull());
    EXPECT_FALSE(playlist->isDivider().has_value());
    const MoviePtr movie = playlist->movieList().first();
    EXPECT_EQ(movie->filenameString(), "x.mov");
    EXPECT_EQ(movie->mThumbnailFrame(), 0);
    EXPECT_EQ(movie->mLastFrameVisited(), (Movie::TimeValue {0, 0, 0}));
    // Absent lists must stay distinct from empty ones, because a missing bookmark store is how an
    // old item is recognised.
    EXPECT_FALSE(movie->hasBookmarkStore());
    EXPECT_FALSE(movie->hasMovieBookmarkArray());
}

TEST_F(SessionLifecycleTest, AnItemsColourSpaceRoundTripsAndAnItemWithoutOneIsWrittenAsBefore)
{
    auto playlist = Playlist::create();
    playlist->setName("Plates");
    const MoviePtr chosen = Movie::initWithString(makeFile("plate_log.mov", 1));
    chosen->setColourSpace("ARRI LogC");
    const MoviePtr plain = Movie::initWithString(makeFile("plate.mov", 1));
    playlist->mutableMovieList() << chosen << plain;
    QString error;
    // Two items go through one file, one with a colour space and one without, so a value leaking
    // from one to the other would show.
    const auto contents = SessionFile::read(writeSessionFile("spaces.trs", {playlist}), &error);
    ASSERT_TRUE(contents.has_value()) << error.toStdString();
    const QList<MoviePtr> items = contents->playlists.first()->movieList();
    EXPECT_EQ(items.at(0)->colourSpace(), "ARRI LogC");
    EXPECT_TRUE(items.at(1)->colourSpace().isEmpty());

    // Now neither item has a colour space, so the key must not occur anywhere in the raw bytes of
    // the new file.
    chosen->setColourSpace({});
    QFile file(writeSessionFile("none.trs", {playlist}));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_FALSE(file.readAll().contains("colourSpace")) << "no key without a chosen space";
}

TEST_F(SessionLifecycleTest, AColourSpaceThatIsNotTextReadsAsNone)
{
    QString error;
    ASSERT_TRUE(archiveOneKeysOnlyItem(
        path("odd.trs"),
        [](KeyedArchiver& coder) {
            coder.encodeObject(QString("x.mov"), "filenameString");
            // A list stands where text is expected. The bad value is dropped by itself: the item
            // and its file name are still read.
            coder.encodeObject(QVariantList {1, 2}, "colourSpace");
        },
        &error));
    const auto contents = SessionFile::read(path("odd.trs"), &error);
    ASSERT_TRUE(contents.has_value()) << error.toStdString();
    const MoviePtr movie = contents->playlists.first()->movieList().first();
    EXPECT_EQ(movie->filenameString(), "x.mov");
    EXPECT_TRUE(movie->colourSpace().isEmpty());
}

namespace {
QStringList names(const QList<PlaylistPtr>& playlists)
{
    QStringList result;
    for (const PlaylistPtr& playlist : playlists)
        result << playlist->name();
    return result;
}

// Returns void because ASSERT needs that. A failed open ends this helper but not the test that
// called it. The file is closed when it goes out of scope, so the bytes are on disk for the next
// start.
void overwrite(const QString& file, const QByteArray& bytes)
{
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(bytes);
}

// Gives bare names without the folder, in the form in which the alert quotes them.
QStringList damagedFilesIn(const QString& folder)
{
    return QDir(folder).entryList({"*_tellreelSession.damaged-*.trs"}, QDir::Files, QDir::Name);
}
}

TEST_F(SessionLifecycleTest, ADamagedTemporarySessionIsMovedAsideReportedNeverWrittenOverAndTheEarlierCopyOffered)
{
    // The first quit writes a session with Day 1. The second writes Day 1 and Day 2 and keeps the
    // earlier file as the previous copy, which therefore holds Day 1 alone.
    addPlaylist("Day 1", {"a.mov"});
    controller->applicationWillTerminate();
    start();
    addPlaylist("Day 2", {"b.mov"});
    controller->applicationWillTerminate();
    const QString temporary = SessionLifecycle::tempSessionPath();
    const QString folder = QFileInfo(temporary).absolutePath();
    ASSERT_TRUE(QFile::exists(TemporarySession::previousCopyPath())) << "the write before is kept";

    const QByteArray garbage = "bplist00 one flipped bit too many";
    overwrite(temporary, garbage);
    interaction.alerts.clear();
    // Answer 0 is "Resume Earlier Copy". It must be queued before start(), as the question comes
    // while the controller wakes up.
    interaction.alertAnswers.enqueue(0);
    start();

    ASSERT_EQ(interaction.alerts.size(), 1);
    const Interaction::Alert& alert = interaction.alerts.first();
    EXPECT_EQ(alert.message, "The previous session could not be resumed.");
    EXPECT_EQ(alert.buttons, (QStringList {"Resume Earlier Copy", "Start Empty"}));
    EXPECT_EQ(alert.file, temporary);
    // The damaged file was renamed during the start, so its new name is looked up and then
    // searched for in the alert text.
    const QStringList damaged = damagedFilesIn(folder);
    ASSERT_EQ(damaged.size(), 1);
    EXPECT_TRUE(alert.informativeText.contains(QString("The damaged file was kept as \"%1\".").arg(damaged.first())))
        << alert.informativeText.toStdString();
    EXPECT_TRUE(alert.informativeText.contains("An earlier copy of the session"));
    EXPECT_EQ(names(controller->session().playlists()), QStringList {"Day 1"}) << "the earlier copy was resumed";

    // Another quit writes the temporary session again. The damaged file has its own name by now
    // and must still hold the same bytes.
    controller->applicationWillTerminate();
    QFile kept(QDir(folder).filePath(damaged.first()));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), garbage) << "the damaged file is never written over";

    // Without an earlier copy: reported, and the session starts empty.
    QFile::remove(TemporarySession::previousCopyPath());
    overwrite(temporary, garbage);
    interaction.alerts.clear();
    start();
    ASSERT_EQ(interaction.alerts.size(), 1);
    // With nothing to fall back on there is no choice to offer, so the alert has a single button
    // and needs no answer queued.
    EXPECT_EQ(interaction.alerts.first().buttons, QStringList {"OK"});
    EXPECT_TRUE(controller->session().playlists().isEmpty());
    // The second damaged file gets a name of its own next to the first, which is why two are
    // found.
    EXPECT_EQ(damagedFilesIn(folder).size(), 2);
}

TEST_F(SessionLifecycleTest, ATemporarySessionThatCannotBeWrittenGoesToTheFallbackAndTheNextStartSaysWhere)
{
    addPlaylist("Day 1", {"a.mov"});
    const QString temporary = SessionLifecycle::tempSessionPath();
    ASSERT_TRUE(QDir().mkpath(temporary)) << "a folder in the way makes the write fail";

    // Quitting still succeeds, because the session was saved, though in another folder, and the
    // alert names the file.
    EXPECT_TRUE(controller->applicationWillTerminate());
    const QString fallback = TemporarySession::fallbackPaths().first();
    ASSERT_TRUE(QFileInfo(fallback).isFile());
    ASSERT_EQ(interaction.alerts.size(), 1);
    EXPECT_EQ(interaction.alerts.first().message, "The session was kept in another folder.");
    EXPECT_EQ(interaction.alerts.first().file, fallback);

    // With the folder removed there is no temporary session in the usual place, so the next start
    // has to find the fallback. The path is also free again for the last write.
    QDir(temporary).removeRecursively();
    interaction.alerts.clear();
    start();
    EXPECT_EQ(names(controller->session().playlists()), QStringList {"Day 1"});
    ASSERT_EQ(interaction.alerts.size(), 1);
    EXPECT_EQ(interaction.alerts.first().message, "The previous session was resumed from another folder.");
    EXPECT_TRUE(interaction.alerts.first().informativeText.contains(fallback));

    // This write reaches the usual place, and only then may the fallback go, since until that
    // point it was the one copy of the session.
    controller->applicationWillTerminate();
    EXPECT_TRUE(QFileInfo(temporary).isFile());
    EXPECT_FALSE(QFileInfo::exists(fallback)) << "back in its own folder, the fallback would only mislead";
}
