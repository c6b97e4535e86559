#pragma once

#include "platform/ui/Sender.h"

#include <QString>

class PlaylistController;

// Saving, exporting, importing and resuming sessions, and the temporary
// session that carries work from one run to the next.
class SessionLifecycle {
public:
    explicit SessionLifecycle(PlaylistController& controller) : m_controller(controller) {}

    void loadTempSession(const Sender& sender);
    void saveTempSession();
    void dragSessionImport(const QString& path);

private:
    PlaylistController& m_controller;
};
