#pragma once

class MoviePlayerController;
class QKeyEvent;
class QWheelEvent;

// The viewer's keyboard shortcuts and scroll-wheel jog. Keys are identified
// by position (the platform's scan code), so they work on any layout; where
// no scan code is reported (offscreen) the US key is used.
class ViewerKeys {
public:
    enum class Key { None, Space, J, K, L, Comma, Period, Semicolon, Quote, B, N, P };

    explicit ViewerKeys(MoviePlayerController& controller);

    // Returns whether the key was one of the viewer's.
    bool keyDown(QKeyEvent* event);
    void scrollWheel(QWheelEvent* event);

    static Key keyOf(const QKeyEvent& event);
    static bool isQuoteKey(const QKeyEvent& event) { return keyOf(event) == Key::Quote; }

private:
    MoviePlayerController& m_controller;
};
