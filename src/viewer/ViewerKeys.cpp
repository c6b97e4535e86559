/*
 * Turns key presses and wheel turns into calls on the viewer's features. keyDown() first looks a
 * key up by its place on the keyboard with keyOf(); a key that the table does not know goes on to
 * navigationOf() and navigate(), which handle arrows, Home, End and the Ctrl shortcuts by their
 * meaning. The result of keyDown() tells the caller whether the key was taken. Wheel turns step by
 * frames, seconds or bookmarks, and share jogBySeconds() with the Shift+arrow keys. It keeps no
 * state of its own between events.
 */
#include "ViewerKeys.h"

#include "platform/media/MediaMovie.h"
#include "platform/settings/Settings.h"
#include "tools/ColourCorrection.h"
#include "tools/DrawingOverlay.h"
#include "tools/DrawingTools.h"
#include "tools/PanelLayouts.h"
#include "tools/PictureColour.h"
#include "tools/PictureFraming.h"
#include "viewer/Transport.h"
#include "viewer/ViewerBookmarks.h"
#include "viewer/ViewerDisplay.h"
#include "viewer/ViewerLoader.h"
#include "viewer/ViewerState.h"
#include "viewer/ViewerWindowBehaviour.h"

#include <QKeyEvent>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {
// One row of the key table: a command key, its physical place, and the Qt key that stands in when
// an event has no scan code.
struct KeyPosition {
    ViewerKeys::Key key;
    quint32 scanCode;  // X11 / evdev + 8
    int qtKey;         // the US layout's key
};

// X11 scan codes are the evdev codes plus 8: Space is 57 there and 65 here. keyOf() takes the
// first row that matches, so a code must not appear twice.
const KeyPosition positions[] = {
    {ViewerKeys::Key::Space, 65, Qt::Key_Space},      {ViewerKeys::Key::J, 44, Qt::Key_J},
    {ViewerKeys::Key::K, 45, Qt::Key_K},              {ViewerKeys::Key::L, 46, Qt::Key_L},
    {ViewerKeys::Key::Comma, 59, Qt::Key_Comma},      {ViewerKeys::Key::Period, 60, Qt::Key_Period},
    {ViewerKeys::Key::Semicolon, 47, Qt::Key_Semicolon}, {ViewerKeys::Key::Quote, 48, Qt::Key_Apostrophe},
    {ViewerKeys::Key::B, 56, Qt::Key_B},              {ViewerKeys::Key::N, 57, Qt::Key_N},
    {ViewerKeys::Key::P, 33, Qt::Key_P},              {ViewerKeys::Key::F, 41, Qt::Key_F},
    {ViewerKeys::Key::D, 40, Qt::Key_D},              {ViewerKeys::Key::T, 28, Qt::Key_T},
    {ViewerKeys::Key::A, 38, Qt::Key_A},              {ViewerKeys::Key::X, 53, Qt::Key_X},
    {ViewerKeys::Key::C, 54, Qt::Key_C},              {ViewerKeys::Key::O, 32, Qt::Key_O},
    {ViewerKeys::Key::LeftBracket, 34, Qt::Key_BracketLeft}, {ViewerKeys::Key::RightBracket, 35, Qt::Key_BracketRight},
    {ViewerKeys::Key::Escape, 9, Qt::Key_Escape},     {ViewerKeys::Key::FullScreen, 95, Qt::Key_F11},
    {ViewerKeys::Key::V, 55, Qt::Key_V},
    {ViewerKeys::Key::Tab, 23, Qt::Key_Tab},          {ViewerKeys::Key::S, 39, Qt::Key_S},
    {ViewerKeys::Key::H, 43, Qt::Key_H},              {ViewerKeys::Key::I, 31, Qt::Key_I},
};
}

// Keeps references to the features it drives, so they must outlive this object.
ViewerKeys::ViewerKeys(ViewerState& state, ViewerDisplay& display, Transport& transport, ViewerBookmarks& bookmarks,
                       ViewerWindowBehaviour& windowBehaviour, ViewerLoader& loader, ToolParts tools)
    : m_state(state)
    , m_display(display)
    , m_transport(transport)
    , m_bookmarks(bookmarks)
    , m_windowBehaviour(windowBehaviour)
    , m_loader(loader)
    , m_tools(tools)
{
}

// Reads the key by its meaning in the user's layout, unlike keyOf(). Ctrl, alone or with Shift,
// selects the window and zoom commands; no modifier or Shift alone selects the movement commands;
// other combinations give None.
ViewerKeys::Navigation ViewerKeys::navigationOf(const QKeyEvent& event)
{
    // Masks out the rest, above all the keypad modifier, which would make the exact comparisons
    // below fail for arrows on the keypad.
    const Qt::KeyboardModifiers modifiers = event.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const bool shift = modifiers == Qt::ShiftModifier;
    // Shift is let through because on many layouts "+" needs it: Ctrl+Shift+"=" arrives as
    // Key_Plus and zooms in. Ctrl+W has to come without Shift.
    if (modifiers == Qt::ControlModifier || modifiers == (Qt::ControlModifier | Qt::ShiftModifier)) {
        switch (event.key()) {
        case Qt::Key_W:
            return modifiers == Qt::ControlModifier ? Navigation::CloseViewer : Navigation::None;
        case Qt::Key_Equal:
        case Qt::Key_Plus:
            return Navigation::ZoomIn;
        case Qt::Key_Minus:
            return Navigation::ZoomOut;
        case Qt::Key_1:
            return Navigation::ActualSize;
        case Qt::Key_0:
            return Navigation::Fit;
        default:
            return Navigation::None;
        }
    }
    if (modifiers != Qt::NoModifier && !shift)
        return Navigation::None;
    switch (event.key()) {
    case Qt::Key_Left:
        return shift ? Navigation::SecondBack : Navigation::PreviousFrame;
    case Qt::Key_Right:
        return shift ? Navigation::SecondForward : Navigation::NextFrame;
    case Qt::Key_Up:
        return shift ? Navigation::None : Navigation::PreviousItem;
    case Qt::Key_Down:
        return shift ? Navigation::None : Navigation::NextItem;
    case Qt::Key_Home:
        return shift ? Navigation::None : Navigation::FirstFrame;
    case Qt::Key_End:
        return shift ? Navigation::None : Navigation::LastFrame;
    default:
        return Navigation::None;
    }
}

// Carries out a navigation and returns true, even if the feature had nothing to do; None returns
// false, which leaves the key to others.
bool ViewerKeys::navigate(Navigation navigation)
{
    switch (navigation) {
    case Navigation::PreviousFrame:
        m_transport.jumpToPreviousFrame(Sender::none());
        return true;
    case Navigation::NextFrame:
        m_transport.jumpToNextFrame(Sender::none());
        return true;
    case Navigation::SecondBack:
        jogBySeconds(1, false);
        return true;
    case Navigation::SecondForward:
        jogBySeconds(1, true);
        return true;
    case Navigation::PreviousItem:
        m_loader.displayPreviousMovie(Sender::none());
        return true;
    case Navigation::NextItem:
        m_loader.displayNextMovie(Sender::none());
        return true;
    case Navigation::FirstFrame:
        m_transport.jumpToFirstFrame(Sender::none());
        return true;
    case Navigation::LastFrame:
        m_transport.jumpToLastFrame(Sender::none());
        return true;
    case Navigation::CloseViewer:
        m_windowBehaviour.closeViewer();
        return true;
    case Navigation::ZoomIn:
        m_tools.framing.zoom(PictureFraming::Zoom::In);
        return true;
    case Navigation::ZoomOut:
        m_tools.framing.zoom(PictureFraming::Zoom::Out);
        return true;
    case Navigation::ActualSize:
        m_tools.framing.zoom(PictureFraming::Zoom::ActualSize);
        return true;
    case Navigation::Fit:
        m_tools.framing.zoom(PictureFraming::Zoom::Fit);
        return true;
    case Navigation::None:
        break;
    }
    return false;
}

// Finds the command key by place, so the commands stay under the same fingers in every layout. On
// a French keyboard scan code 38 types Q but still gives Key::A. Shift is not looked at, so
// Shift+J counts as J.
ViewerKeys::Key ViewerKeys::keyOf(const QKeyEvent& event)
{
    // With Ctrl or Alt held a key is a shortcut (copy, zoom), never one of the table's.
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return Key::None;
    const quint32 scanCode = event.nativeScanCode();
    // The Qt key is compared only when the scan code is 0, as in events made by code. A non-zero
    // code missing from the table gives None, even if the letter typed is one of the table's.
    for (const KeyPosition& position : positions)
        if (scanCode != 0 ? position.scanCode == scanCode : position.qtKey == event.key())
            return position.key;
    return Key::None;
}

// Runs the command of a pressed key; true means taken, false lets the caller pass the key on. The
// volume display is hidden first, whatever the key turns out to be.
bool ViewerKeys::keyDown(QKeyEvent* event)
{
    m_display.hideVolumeHud();
    ViewerWindowBehaviour& behaviour = m_windowBehaviour;
    const Key key = keyOf(*event);
    // Stands before the undo and navigation handling, so the setting turns those off too. Escape
    // is let through because it is a way out of full screen.
    if (Settings::disableHotkeysInFullScreenMode.value() && behaviour.inFullScreen() && key != Key::Escape)
        return false;
    // Tested before the switch, since keyOf() gives None for keys with Ctrl and navigationOf()
    // knows no undo. The key counts as taken even when there is no stroke to remove.
    if (event->matches(QKeySequence::Undo)) {
        m_tools.overlay.removeLatestStroke(Sender::none());
        return true;
    }
    DrawingTools& tools = m_tools.tools;
    Transport& transport = m_transport;
    ViewerBookmarks& bookmarks = m_bookmarks;
    switch (key) {
    case Key::Space:
        transport.playPauseMovie(Sender::none());
        return true;
    case Key::J:
        transport.playMovieBackwards(Sender::none());
        return true;
    case Key::K:
        transport.pauseMovie(Sender::none());
        return true;
    case Key::L:
        transport.playMovieForwards(Sender::none());
        return true;
    case Key::Comma:
        transport.jumpToFirstFrame(Sender::none());
        return true;
    case Key::Period:
        transport.jumpToLastFrame(Sender::none());
        return true;
    case Key::Semicolon:
        bookmarks.addBookmark(Sender::none());
        return true;
    case Key::Quote:
        bookmarks.setLastFrameForPreviousBookmark(Sender::none());
        return true;
    case Key::B:
        behaviour.showBookmarkWindow(Sender::none());
        return true;
    case Key::N:
        behaviour.showNotesWindow(Sender::none());
        return true;
    case Key::P:
        behaviour.showPlaylistDrawer(Sender::none());
        return true;
    case Key::F:
        behaviour.showControlsView(Sender::none());
        return true;
    case Key::D:
        tools.showDrawingTools(Sender::none());
        return true;
    case Key::T:
        tools.toggleDrawingMode(Sender::none());
        return true;
    case Key::A:
        m_tools.grade.toggleGrade(Sender::none());
        return true;
    case Key::V:
        m_tools.colour.toggleColourManagement(Sender::none());
        return true;
    case Key::X:
        m_tools.framing.toggleMirror(PictureFraming::Mirror::LeftRight);
        return true;
    case Key::C:
        m_tools.grade.showGradeTools(Sender::none());
        return true;
    case Key::O:
        behaviour.showPlaybackControlsView(Sender::none());
        return true;
    case Key::LeftBracket:
    case Key::RightBracket:
        // With the panel hidden the brackets are nobody's keys.
        if (!tools.isPanelVisible())
            return false;
        if (key == Key::LeftBracket)
            tools.decreaseWidth();
        else
            tools.increaseWidth();
        return true;
    case Key::Escape:
        // Outside full screen Escape is not taken, so it remains free for another use. Inside,
        // goFullScreen() acts as the toggle that leaves it.
        if (!behaviour.inFullScreen())
            return false;
        behaviour.goFullScreen(Sender::none());
        return true;
    case Key::FullScreen:
        behaviour.goFullScreen(Sender::none());
        return true;
    case Key::Tab:
        behaviour.toggleWindowChrome(Sender::none());
        return true;
    case Key::S:
        m_tools.panels.showAllPanels(Sender::none());
        return true;
    case Key::H:
        m_tools.panels.hideAllPanels(Sender::none());
        return true;
    case Key::I:
        // The information key of the table does nothing.
        return true;
    // Keys outside the table end here, among them the ones held with Ctrl or Alt.
    case Key::None:
        return navigate(navigationOf(*event));
    }
    return false;
}

// Makes one step per wheel event; just the sign of the turn counts, not its size. A positive delta
// goes back and a negative one forwards, and the reverse setting swaps this for bookmarks as well.
void ViewerKeys::scrollWheel(QWheelEvent* event)
{
    int delta = event->angleDelta().y();
    if (Settings::reverseScrollDirection.value())
        delta = -delta;
    // A purely sideways scroll has no vertical part and must not count as a step forwards.
    if (delta == 0)
        return;
    if (event->modifiers() & Qt::ControlModifier) {
        if (delta > 0)
            m_bookmarks.goToPreviousBookmark(Sender::none());
        else
            m_bookmarks.goToNextBookmark(Sender::none());
        return;
    }
    const QString step = Settings::scrollStep.value();
    if (step == QLatin1String("Frames")) {
        if (delta > 0)
            m_transport.jumpToPreviousFrame(Sender::none());
        else
            m_transport.jumpToNextFrame(Sender::none());
        return;
    }
    // A setting other than "Frames", "Seconds" or "30 Seconds" means a minute. With "30 Seconds",
    // a delta of -120 jogs 30 seconds forwards.
    const int seconds = step == QLatin1String("Seconds") ? 1 : step == QLatin1String("30 Seconds") ? 30 : 60;
    jogBySeconds(seconds, delta < 0);
}

// Pauses and moves the picture by whole seconds; does nothing without a movie. When there is a
// movie, there has to be a current item too, as its frame rate and length are read unchecked.
void ViewerKeys::jogBySeconds(int seconds, bool forwards)
{
    ViewerState& c = m_state;
    MediaMovie* movie = c.movie();
    if (!movie)
        return;
    // Paused before the current frame is read, so the jump is not reckoned from a position that
    // playback is moving on from.
    m_transport.pauseMovie(Sender::none());
    const MoviePtr& current = c.mCurrentMovie();
    const qint64 target = jogDestination(c.currentFrameNumber(), current->mMovieFPS(), seconds, forwards,
                                         current->mMovieDurationFrames());
    // A forward jump from frame 1 or later lands on 1 just when it ran past the end, so 1 serves
    // as the wrap-around mark. jumpToFirstFrame() then honours the trim handles, which a plain
    // seek to frame 1 would not.
    if (forwards && target == 1)
        m_transport.jumpToFirstFrame(Sender::none());
    else
        movie->setCurrentFrame(target);
    // Comes after the seek, so the active bookmarks are those of the new frame.
    m_bookmarks.loadActiveBookmarks();
}

// Works out the frame a jog lands on, counting from 1. Forwards past the last frame wraps to 1,
// while landing exactly on it is allowed; backwards stops at 1. At 24 fps, frame 100 plus one
// second gives 124, or 1 if the item has 110 frames; 30 seconds back gives -620, raised to 1.
qint64 ViewerKeys::jogDestination(qint64 frame, float fps, int seconds, bool forwards, qint64 durationFrames)
{
    // The rate is rounded so that a second is a whole number of frames: 23.976 counts as 24, and
    // 30 seconds as 720 frames.
    const qint64 frames = static_cast<qint64>(std::roundf(fps)) * seconds;
    const qint64 target = frame + (forwards ? frames : -frames);
    if (forwards && target > durationFrames)
        return 1;
    return std::max<qint64>(target, 1);
}
