#pragma once

#include "platform/ui/Sender.h"

class MainWindowPort;
class Session;

// Rechecks every item's file and each playlist's missing-media state.
class FilePathRefresher {
public:
    FilePathRefresher(Session& session, MainWindowPort& window) : m_session(session), m_window(window) {}

    void updateAllFilePaths(const Sender& sender);

private:
    Session& m_session;
    MainWindowPort& m_window;
};
