#pragma once

#include <QUrl>

class Interaction;

// Receives tellreel:// links from the desktop and from a second start.
class LinkHandler {
public:
    explicit LinkHandler(Interaction& interaction) : m_interaction(interaction) {}

    // From now on links reach handleURLEvent.
    void registerHandler() { m_registered = true; }

    void handleURLEvent(const QUrl& url);

private:
    Interaction& m_interaction;
    bool m_registered = false;
};
