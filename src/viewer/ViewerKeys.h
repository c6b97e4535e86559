#pragma once

class ColourCorrection;
class DrawingOverlay;
class DrawingTools;
class PanelLayouts;
class PictureColour;
class PictureFraming;
class Transport;
class ViewerBookmarks;
class ViewerLoader;
class ViewerDisplay;
class ViewerState;
class ViewerWindowBehaviour;
class QKeyEvent;
class QWheelEvent;

// The viewer's keyboard shortcuts and scroll-wheel jog. Keys are identified
// by position (the platform's scan code), so they work on any layout; where
// no scan code is reported (offscreen) the US key is used; a key held with
// Ctrl or Alt is not one of the table's. F11, the desktop's
// full-screen key, toggles full screen; Escape leaves it.
//
// The jog steps by the "scrollStep" setting: frames, or 1, 30 or 60 seconds
// of frames (the rounded rate times the seconds); a step forward past the
// last frame lands on the first, a step back before the first on the first.
// With Control held it goes to the next or previous bookmark instead.
//
// Beside the table of keys by position, the keys a desktop player answers by
// their meaning: Left and Right step a frame, with Shift a second; Up and Down
// go to the previous and next item; Home and End to the first and last frame;
// Ctrl+W closes the viewer; Ctrl+Z (the desktop's undo) undoes the last
// stroke; Ctrl+= (or Ctrl++), Ctrl+-, Ctrl+1 and Ctrl+0 zoom in, zoom out,
// show 1:1 and fit. The main window's tables keep these for themselves.
// V (by position, like A for the grade's bypass) switches colour management on and off.
class ViewerKeys {
public:
    enum class Key {
        None, Space, J, K, L, Comma, Period, Semicolon, Quote, B, N, P, F, D, T, A, X, C, O, LeftBracket,
        RightBracket, Escape, FullScreen, Tab, S, H, I, V
    };
    enum class Navigation { None, PreviousFrame, NextFrame, SecondBack, SecondForward, PreviousItem, NextItem,
                            FirstFrame, LastFrame, CloseViewer, ZoomIn, ZoomOut, ActualSize, Fit };
    // The review tools the keys drive.
    struct ToolParts {
        DrawingTools& tools;
        DrawingOverlay& overlay;
        ColourCorrection& grade;
        PictureFraming& framing;
        PanelLayouts& panels;
        PictureColour& colour;
    };

    ViewerKeys(ViewerState& state, ViewerDisplay& display, Transport& transport, ViewerBookmarks& bookmarks,
               ViewerWindowBehaviour& windowBehaviour, ViewerLoader& loader, ToolParts tools);

    // Returns whether the key was one of the viewer's.
    bool keyDown(QKeyEvent* event);
    void scrollWheel(QWheelEvent* event);

    static Key keyOf(const QKeyEvent& event);
    static Navigation navigationOf(const QKeyEvent& event);
    static bool isQuoteKey(const QKeyEvent& event) { return keyOf(event) == Key::Quote; }
    // Where a jog of `seconds` lands from `frame` (counted from 1): the rounded
    // rate times the seconds away; the first frame past the last or before the first.
    static qint64 jogDestination(qint64 frame, float fps, int seconds, bool forwards, qint64 durationFrames);

private:
    void jogBySeconds(int seconds, bool forwards);
    bool navigate(Navigation navigation);

    ViewerState& m_state;
    ViewerDisplay& m_display;
    Transport& m_transport;
    ViewerBookmarks& m_bookmarks;
    ViewerWindowBehaviour& m_windowBehaviour;
    ViewerLoader& m_loader;
    ToolParts m_tools;
};
