#pragma once

#include "platform/ui/Sender.h"

class MainWindowPort;
class Session;

// Status flags on the items selected in the main window.
class FlagOperations {
public:
    FlagOperations(Session& session, MainWindowPort& window) : m_session(session), m_window(window) {}

    // The sender's tag is the code.
    void setFlagImage(const Sender& sender);
    // 900 clears the flag, 901 to 907 set one; any other code is stored with no image.
    void setFlag(qint64 code);

private:
    Session& m_session;
    MainWindowPort& m_window;
};
