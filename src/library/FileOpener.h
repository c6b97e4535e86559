#pragma once

#include <QString>
#include <QStringList>

class Interaction;
class MediaAdder;
class MovieBundleImporter;
class Session;
class SessionLifecycle;
class ViewerLoader;

// Files handed to the application from outside: the command line, a second
// start, the desktop's "open with". A movie (and a still image or PDF document
// while "allowImageFiles" is on, as the Add Media dialog takes them) joins the
// selected playlist, a folder becomes a playlist of its own as a dropped folder
// does, a session file is imported and a movie bundle opened. What is not
// taken is reported once, in one alert naming each file and why. Main thread only.
class FileOpener {
public:
    FileOpener(Session& session, Interaction& interaction, MediaAdder& mediaAdder, SessionLifecycle& sessionLifecycle,
               MovieBundleImporter& movieBundleImporter, ViewerLoader& viewerLoader);

    // Open-file dispatch of one file; always true.
    bool processFile(const QString& path);
    void openFiles(const QStringList& paths);

    // Why a path would not be taken; empty when it would.
    static QString reasonNotTaken(const QString& path);

private:
    void addMedia(const QStringList& paths);
    void reportNotTaken(const QStringList& paths, const QStringList& reasons);

    Session& m_session;
    Interaction& m_interaction;
    MediaAdder& m_mediaAdder;
    SessionLifecycle& m_sessionLifecycle;
    MovieBundleImporter& m_movieBundleImporter;
    ViewerLoader& m_viewerLoader;
};
