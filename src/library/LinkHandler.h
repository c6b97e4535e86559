#pragma once

#include <QUrl>

class PlaylistController;

// Receives tellreel:// links from the desktop and from a second start.
class LinkHandler {
public:
    explicit LinkHandler(PlaylistController& controller) : m_controller(controller) {}

    // From now on links reach handleURLEvent.
    void registerHandler() { m_registered = true; }
    bool isRegistered() const { return m_registered; }

    void handleURLEvent(const QUrl& url);

private:
    PlaylistController& m_controller;
    bool m_registered = false;
};
