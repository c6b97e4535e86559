#pragma once

#include "platform/files/LinkParser.h"

#include <QString>

class Interaction;
class MainWindowPort;
class Session;
class ThumbnailCommands;
class ViewerWindowBehaviour;

// Opens tellreel:// links from the desktop, the command line and a second
// start (`handleURLEvent:withReplyEvent:`): "addplaylist" makes a playlist
// of the link's files, "link" and "playmedia" add them to the standing
// "Media From Link" and "Shotgun Media" playlists. Only regular files of the
// movie and image types are read; anything else named by the link (a folder,
// a FIFO, a device, a socket) counts as unreadable and never blocks. A link
// longer than LinkParser::maximumLength is refused with a message before it
// is read. Main thread only.
class LinkHandler {
public:
    static inline const QString mediaFromLinkName = QStringLiteral("Media From Link");
    static inline const QString shotgunMediaName = QStringLiteral("Shotgun Media");

    LinkHandler(Session& session, Interaction& interaction, MainWindowPort& window, ViewerWindowBehaviour& viewer,
                ThumbnailCommands& thumbnails)
        : m_session(session), m_interaction(interaction), m_window(window), m_viewer(viewer), m_thumbnails(thumbnails)
    {
    }

    // From now on links reach handleURLEvent.
    void registerHandler() { m_registered = true; }
    bool isRegistered() const { return m_registered; }

    void handleURLEvent(const QString& url);

private:
    // Selects the shown playlist of that name, or appends a new one.
    void selectOrAppendPlaylist(const QString& name);
    void appendPlaylist(const QString& name);

    Session& m_session;
    Interaction& m_interaction;
    MainWindowPort& m_window;
    ViewerWindowBehaviour& m_viewer;
    ThumbnailCommands& m_thumbnails;
    bool m_registered = false;
};
