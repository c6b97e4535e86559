#pragma once

#include "platform/ui/Sender.h"

class AutomaticSearch;
class MainWindowPort;
class Session;

// Rechecks every item's file and each shown playlist's missing-media state
// (`updateAllFilePaths:`), and starts the automatic search once per loaded
// session. Main thread only.
class FilePathRefresher {
public:
    FilePathRefresher(Session& session, MainWindowPort& window, AutomaticSearch& automaticSearch)
        : m_session(session), m_window(window), m_automaticSearch(automaticSearch)
    {
    }

    void updateAllFilePaths(const Sender& sender);

private:
    Session& m_session;
    MainWindowPort& m_window;
    AutomaticSearch& m_automaticSearch;
};
