/*
 * Drives the main window's menus as a user would, finding actions by title and triggering them,
 * and checks what the scripted interaction recorded. Answers for alerts and file dialogs are
 * queued before the call that asks for them, and the recorded requests are cleared before each
 * step whose dialogs are counted. Later tests call the session lifecycle directly to check the
 * recent sessions list and the window title after an import.
 */
#include "app/MainWindow.h"
#include "library/SessionLifecycle.h"
#include "session/SessionFile.h"
#include "support/MainWindowFixture.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

class MainWindowMenusTest : public MainWindowFixture {
protected:
    // The action of that title in the menu bar, searched through every menu and submenu.
    QAction* action(const QString& title) const
    {
        // A menu bar entry without a menu gives null here, which find() accepts.
        for (QAction* menu : controller->window()->menuBar()->actions())
            if (QAction* found = find(menu->menu(), title))
                return found;
        return nullptr;
    }
    // Searches depth first: an item's own title is compared before its submenu is entered, and the
    // first match wins.
    static QAction* find(QMenu* menu, const QString& title)
    {
        // Ends the recursion, since plain items have no submenu.
        if (!menu)
            return nullptr;
        for (QAction* item : menu->actions()) {
            // The text must match exactly, including the dots and any & in it.
            if (item->text() == title)
                return item;
            if (QAction* inner = find(item->menu(), title))
                return inner;
        }
        return nullptr;
    }
};

// Every operation of the session lifecycle is in the File menu, under its title and shortcut.
TEST_F(MainWindowMenusTest, FileMenuReachesEverySessionOperation)
{
    addPlaylist("Day 1", {"a.mov"});
    // Nothing has been saved yet in this test, so Save Session is expected to ask for a file just
    // as Save Session As does.
    const struct {
        const char* title;
        QKeySequence shortcut;
        const char* dialog;  // the title of the dialog or alert it shows
    } items[] = {
        {"Add Media Files...", QKeySequence(Qt::CTRL | Qt::Key_O), "Choose Media Files To Add"},
        {"Import Session...", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O), "Import Session"},
        {"Save Session", QKeySequence(Qt::CTRL | Qt::Key_S), "Save Session As..."},
        {"Save Session As...", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), "Save Session As..."},
        {"Export Session As Reviewed...", QKeySequence(), "Save Playlist As..."},
        {"Export Selected Playlists...", QKeySequence(), "Save Playlist As..."},
        {"Clear Session", QKeySequence(), "Clear this session?"},
    };
    for (const auto& item : items) {
        QAction* found = action(item.title);
        ASSERT_TRUE(found) << item.title;
        EXPECT_EQ(found->shortcut(), item.shortcut) << item.title;
        // Emptied for each item, so that the list built below holds only what this one trigger
        // showed.
        interaction.openRequests.clear();
        interaction.saveRequests.clear();
        interaction.alerts.clear();
        // Answer 1 leaves the playlist in place when Clear Session asks. The other items raise no
        // alert, and an answer left in the queue does no harm because all of them are 1.
        interaction.alertAnswers.enqueue(1);
        found->trigger();
        QStringList shown;
        for (const auto& r : interaction.openRequests)
            shown << r.title;
        for (const auto& r : interaction.saveRequests)
            shown << r.title;
        for (const auto& a : interaction.alerts)
            shown << a.message;
        // Comparing the whole list also fails when an item shows no dialog or a second one.
        EXPECT_EQ(shown, QStringList {item.dialog}) << item.title;
    }
    EXPECT_EQ(playlistNames(), QStringList {"Day 1"}) << "every dialog was cancelled";
    // Only the shortcut is checked; triggering this action is left out of the loop.
    EXPECT_EQ(action("Quit Tellreel")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
}

TEST_F(MainWindowMenusTest, MenusHaveDistinctMnemonics)
{
    QStringList keys;
    for (QAction* menu : controller->window()->menuBar()->actions()) {
        const QString title = menu->text();
        const qsizetype amp = title.indexOf('&');
        // Must stop the test: with no & the index is -1, and mid(0, 1) below would take the first
        // letter as if it were the mnemonic.
        ASSERT_GE(amp, 0) << title.toStdString();
        // "&File" gives "f". Lower case, because Alt with a letter ignores case.
        keys << title.mid(amp + 1, 1).toLower();
    }
    QStringList unique = keys;
    unique.removeDuplicates();
    // removeDuplicates() keeps the first of each letter in order, so the lists are equal only if
    // nothing was removed: f, i, f would shrink to f, i.
    EXPECT_EQ(unique, keys);
}

TEST_F(MainWindowMenusTest, OpenRecentListsSavedAndImportedSessionsAndDropsMissingOnes)
{
    SessionLifecycle& sessions = controller->sessionLifecycle();
    addPlaylist("Day 1", {"a.mov"});
    const QString saved = path("saved.trs");
    interaction.saveAnswers.enqueue(Interaction::SaveResult {saved, 0});
    sessions.saveSessionAs(Sender::none());
    QString error;
    const QString other = path("other.trs");
    ASSERT_TRUE(SessionFile::writeSession(other, {Playlist::create()}, &error));
    interaction.alertAnswers.enqueue(1);  // add to session
    sessions.dragSessionImport(other);
    // Newest first: the import came after the save.
    EXPECT_EQ(SessionLifecycle::recentSessions(), (QStringList {other, saved}));

    // Twelve more imports after the two entries above make 14 candidates, enough to run into the
    // limit on the list.
    for (int i = 0; i < 12; ++i) {
        const QString file = path(QString("s%1.trs").arg(i));
        ASSERT_TRUE(SessionFile::writeSession(file, {}, &error));
        interaction.alertAnswers.enqueue(1);
        sessions.dragSessionImport(file);
    }
    EXPECT_EQ(SessionLifecycle::recentSessions().size(), SessionLifecycle::recentSessionsKept);
    EXPECT_EQ(SessionLifecycle::recentSessions().first(), path("s11.trs"));

    // The file goes while its entry stays, which makes the entry stale for the next call.
    QFile::remove(path("s11.trs"));
    interaction.alerts.clear();
    sessions.openRecentSession(path("s11.trs"));
    ASSERT_EQ(interaction.alerts.size(), 1);
    EXPECT_EQ(interaction.alerts.first().message, "The session \"s11.trs\" could not be found.");
    EXPECT_EQ(interaction.alerts.first().file, path("s11.trs"));
    EXPECT_FALSE(SessionLifecycle::recentSessions().contains(path("s11.trs")));

    // An existing one is imported as a dropped one is, with its question.
    interaction.alerts.clear();
    interaction.alertAnswers.enqueue(2);
    sessions.openRecentSession(path("s10.trs"));
    ASSERT_EQ(interaction.alerts.size(), 1);
    EXPECT_EQ(interaction.alerts.first().message, "Replace Current Session?");
}

// No alert answer is queued, as an empty session has nothing to add to or replace. The playlist is
// unnamed, so the title can only come from the file name without its extension.
TEST_F(MainWindowMenusTest, ImportingIntoAnEmptySessionShowsItsTitle)
{
    QString error;
    const QString file = path("Dailies 12.trs");
    ASSERT_TRUE(SessionFile::writeSession(file, {Playlist::create()}, &error));
    controller->sessionLifecycle().dragSessionImport(file);
    EXPECT_EQ(controller->window()->windowTitle(), "Dailies 12");
}
