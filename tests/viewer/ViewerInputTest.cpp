/*
 * Sends made-up key and mouse events to an open viewer and checks which panels, window states and
 * settings follow. The fixture opens the viewer on a playlist of one item, while the jog
 * arithmetic is tested as a plain function without any window. Most keys go straight to the
 * viewer's key handler, and clicks go through the picture widget. Steps within a test build on the
 * state left by earlier ones, so their order matters.
 */
#include "ViewerFixture.h"

#include "tools/DrawingTools.h"
#include "viewer/BookmarkPanel.h"
#include "viewer/MouseTrackingView.h"
#include "viewer/MoviePlayerWindow.h"
#include "viewer/TRButton.h"
#include "viewer/TRPlayerView.h"
#include "viewer/TRSlider.h"
#include "viewer/ViewerBookmarks.h"
#include "viewer/ViewerControlsStrip.h"
#include "viewer/ViewerKeys.h"
#include "viewer/ViewerMouse.h"
#include "viewer/ViewerWindowBehaviour.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>

// The keys, the wheel, the mouse zones and the small controls of the open viewer.
class ViewerInputTest : public ViewerFixture {
protected:
    using Panel = ViewerWindowFrame::Panel;

    void SetUp() override
    {
        ViewerFixture::SetUp();
        addPlaylist(numbered(1));
        open();
    }
    MoviePlayerWindow& window() { return *viewer().window(); }
    ViewerWindowBehaviour& behaviour() { return viewer().windowBehaviour(); }
    // Skips Qt's delivery, so neither focus nor an active window is needed. The result tells
    // whether the viewer took the key.
    bool key(int qtKey)
    {
        QKeyEvent event(QEvent::KeyPress, qtKey, Qt::NoModifier);
        return viewer().keys().keyDown(&event);
    }
    // sendEvent delivers at once, so the effects can be checked as soon as this returns. The
    // release carries no held buttons, as Qt reports the state after the event.
    void click()
    {
        TRPlayerView* picture = window().playerView();
        const QPointF at(20, 20);
        QMouseEvent press(QEvent::MouseButtonPress, at, picture->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(picture, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, picture->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QCoreApplication::sendEvent(picture, &release);
    }
};

// Frames count from 1 to the duration. At 29.97 fps a second is 30 frames, so 100 goes to 130 or
// 70. Stepping outside the range in either direction lands on frame 1: 990 + 30 * 25 is past 1000,
// and 100 - 60 * 24 is below 1. The last two cases mark the border: 1000 + 24 = 1024 is still the
// last frame, 1001 + 24 wraps.
TEST(ViewerJogTest, SecondStepsAreTheRoundedRateAwayAndWrapPastTheEnd)
{
    const struct {
        qint64 frame;
        float fps;
        int seconds;
        bool forwards;
        qint64 duration;
        qint64 expected;
    } cases[] = {
        {100, 25.0f, 1, false, 500, 75},    {100, 25.0f, 1, true, 500, 125},
        {100, 29.97f, 1, true, 500, 130},   {100, 29.97f, 1, false, 500, 70},
        {990, 25.0f, 30, true, 1000, 1},    {100, 24.0f, 60, false, 5000, 1},
        {1000, 23.976f, 1, true, 1024, 1024}, {1001, 23.976f, 1, true, 1024, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ViewerKeys::jogDestination(c.frame, c.fps, c.seconds, c.forwards, c.duration), c.expected)
            << c.frame << " at " << c.fps << " by " << c.seconds;
}

TEST_F(ViewerInputTest, PanelKeysOpenAndCloseTheirPanels)
{
    const struct {
        int key;
        Panel panel;
    } cases[] = {
        {Qt::Key_B, Panel::Bookmarks}, {Qt::Key_N, Panel::Notes},   {Qt::Key_P, Panel::Drawer},
        {Qt::Key_O, Panel::Options},   {Qt::Key_C, Panel::Grading}, {Qt::Key_D, Panel::Drawing},
    };
    // Each panel is closed again before the next key, so all of them are shut when S has to open
    // the whole set.
    for (const auto& c : cases) {
        EXPECT_TRUE(key(c.key));
        EXPECT_TRUE(window().isPanelVisible(c.panel)) << c.key;
        EXPECT_TRUE(key(c.key));
        EXPECT_FALSE(window().isPanelVisible(c.panel)) << c.key;
    }
    EXPECT_TRUE(key(Qt::Key_S));
    for (const auto& c : cases)
        EXPECT_TRUE(window().isPanelVisible(c.panel)) << c.key;
    EXPECT_TRUE(key(Qt::Key_H));
    for (const auto& c : cases)
        EXPECT_FALSE(window().isPanelVisible(c.panel)) << c.key;
    EXPECT_TRUE(key(Qt::Key_I)) << "the information key is taken and does nothing";
    EXPECT_FALSE(key(Qt::Key_BracketRight)) << "with the drawing tools hidden";
}

TEST_F(ViewerInputTest, TabSwitchesBetweenTheBarePictureWindowAndTheNormalOne)
{
    window().show();
    EXPECT_TRUE(key(Qt::Key_Tab));
    EXPECT_TRUE(window().controlsView()->isHidden());
    EXPECT_TRUE(window().isBare());
    EXPECT_FALSE(window().windowFlags() & Qt::WindowCloseButtonHint);
    // Qt hides a window when setWindowFlags changes its flags, so a switch to the bare window must
    // leave it shown again.
    EXPECT_TRUE(window().isVisible());
    EXPECT_TRUE(key(Qt::Key_Tab));
    EXPECT_FALSE(window().controlsView()->isHidden());
    EXPECT_FALSE(window().isBare());

    // In full screen Tab hides what is there to hide; Escape brings the normal window back.
    behaviour().goFullScreen(Sender::none());
    EXPECT_TRUE(key(Qt::Key_Tab));
    EXPECT_TRUE(window().controlsView()->isHidden());
    EXPECT_TRUE(key(Qt::Key_Escape));
    EXPECT_FALSE(window().controlsView()->isHidden());
    EXPECT_FALSE(window().isBare());
}

TEST_F(ViewerInputTest, HotkeysOffInFullScreenLeaveOnlyEscape)
{
    // Set before full screen is entered, so it already holds for the first key. Escape has to stay
    // usable, or the keyboard would offer no way out.
    Settings::disableHotkeysInFullScreenMode.set(true);
    behaviour().goFullScreen(Sender::none());
    for (int qtKey : {Qt::Key_Space, Qt::Key_S, Qt::Key_N, Qt::Key_Tab, Qt::Key_Semicolon, Qt::Key_F})
        EXPECT_FALSE(key(qtKey)) << qtKey;
    EXPECT_FALSE(window().isPanelVisible(Panel::Notes));
    EXPECT_FALSE(window().isPanelVisible(Panel::Controls));
    EXPECT_TRUE(key(Qt::Key_Escape));
    EXPECT_FALSE(behaviour().inFullScreen());
}

TEST_F(ViewerInputTest, TheQuoteKeyInAPanelRaisesTheViewerFirst)
{
    window().show();
    behaviour().showBookmarkWindow(Sender::none());
    window().bookmarkWindow()->show();
    window().bookmarkWindow()->activateWindow();
    // Activation arrives through the event loop. The assertion after it makes sure the panel
    // really is in front, without which the raise checked below would prove nothing.
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), window().bookmarkWindow());
    seek(20);
    viewer().bookmarks().addBookmark(Sender::none());
    seek(30);
    QKeyEvent quote(QEvent::KeyPress, Qt::Key_Apostrophe, Qt::NoModifier);
    // Sent to the panel and not through key(), because the way from the panel to the viewer is
    // what is tested.
    QCoreApplication::sendEvent(window().bookmarkWindow(), &quote);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), &window());
    EXPECT_EQ(window().focusWidget(), window().playerView());
    // Raising the viewer must not swallow the key: the bookmark added at frame 20 now ends at 30,
    // the frame shown when the key was pressed.
    EXPECT_EQ(viewer().state().mCurrentMovie()->bookmarkStore().first()->lastFrame(), 30);
}

TEST_F(ViewerInputTest, MouseZonesAndClicksInFullScreen)
{
    ViewerMouse& mouse = viewer().mouse();
    QStringList names;
    for (MouseTrackingView* zone : window().mouseZones())
        names << zone->namedArea();
    // The lists are compared in order, so a zone added, renamed or moved shows up here.
    EXPECT_EQ(names, (QStringList {"movieListArea", "notesArea", "playbackArea"}));

    mouse.mouseEnteredArea("movieListArea");
    EXPECT_FALSE(window().isPanelVisible(Panel::Drawer)) << "only in full screen";
    behaviour().goFullScreen(Sender::none());
    mouse.mouseEnteredArea("movieListArea");
    EXPECT_TRUE(window().isPanelVisible(Panel::Drawer));
    // The stored setting follows the drawer: 1 once the zone has opened it, 0 after the click
    // below has closed it.
    EXPECT_EQ(Settings::restorePlaylistDrawer.value(), 1);
    mouse.mouseEnteredArea("playbackArea");
    EXPECT_TRUE(window().isPanelVisible(Panel::Controls));
    mouse.mouseEnteredArea("notesArea");
    EXPECT_FALSE(window().isPanelVisible(Panel::Notes));

    click();
    EXPECT_FALSE(window().isPanelVisible(Panel::Drawer));
    EXPECT_EQ(Settings::restorePlaylistDrawer.value(), 0);
    EXPECT_FALSE(window().isPanelVisible(Panel::Controls));

    Settings::clickToHidePlaybackControls.set(false);
    Settings::disableRightMouseZone.set(true);
    // Still in full screen with the drawer and controls closed. The lower zone brings the controls
    // up, while the switched-off right zone leaves the drawer shut.
    mouse.mouseEnteredArea("playbackArea");
    mouse.mouseEnteredArea("movieListArea");
    EXPECT_FALSE(window().isPanelVisible(Panel::Drawer));
    click();
    EXPECT_TRUE(window().isPanelVisible(Panel::Controls)) << "kept by the setting";
    Settings::disableLowerMouseZone.set(true);
    // The controls are still up from the step before, so this call takes them down. Only then can
    // the last check show that the disabled lower zone does not bring them back.
    behaviour().showControlsView(Sender::none());
    mouse.mouseEnteredArea("playbackArea");
    EXPECT_FALSE(window().isPanelVisible(Panel::Controls));
}

TEST_F(ViewerInputTest, TheVolumeDisplayClosesItselfAfterUse)
{
    behaviour().showVolumeSlider(Sender::none());
    EXPECT_TRUE(window().isPanelVisible(Panel::Volume));
    TRSlider* slider = window().controlsStrip()->volumeSlider();
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    // A release alone is enough to close the display; no press or drag comes before it.
    QCoreApplication::sendEvent(slider, &release);
    EXPECT_FALSE(window().isPanelVisible(Panel::Volume));
    behaviour().showVolumeSlider(Sender::none());
    key(Qt::Key_K);
    EXPECT_FALSE(window().isPanelVisible(Panel::Volume)) << "any key hides it";
    behaviour().showVolumeSlider(Sender::none());
    click();
    EXPECT_FALSE(window().isPanelVisible(Panel::Volume)) << "and so does a click on the picture";

    // The layout button opens its menu and is off again afterwards.
    TRButton* layouts = window().controlsStrip()->layoutButton();
    ASSERT_TRUE(layouts->menu());
    QStringList titles;
    for (QAction* item : layouts->menu()->actions())
        titles << item->text();
    EXPECT_TRUE(titles.contains("Restore Panel Layout 2"));
    // Looked at from within the menu's own loop, once the menu is up (or given up on).
    bool onWhileOpen = false;
    // The menu runs its own event loop inside the press, so code after the press cannot see it
    // open. The timer fires within that loop and looks from there.
    QTimer poll;
    const QDeadlineTimer giveUp(10000);
    QObject::connect(&poll, &QTimer::timeout, layouts, [&] {
        const bool up = QApplication::activePopupWidget() == layouts->menu();
        if (!up && !giveUp.hasExpired())
            return;
        // Stopped before the menu closes, so no later tick can overwrite the result. When the
        // deadline passes without the menu, the flag stays false and the test fails instead of
        // waiting on.
        poll.stop();
        onWhileOpen = up && layouts->isChecked();
        layouts->menu()->close();
    });
    poll.start(10);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(3, 3), layouts->mapToGlobal(QPointF(3, 3)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    // Returns only after the timer has closed the menu. No release is ever sent, so the button has
    // to come up by itself, both checked and down.
    QCoreApplication::sendEvent(layouts, &press);
    EXPECT_TRUE(onWhileOpen) << "pressed, with its menu up";
    EXPECT_FALSE(layouts->isChecked());
    EXPECT_FALSE(layouts->isDown());
}
