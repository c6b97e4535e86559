#pragma once

#include "model/Movie.h"

#include <QStringList>

class Interaction;
class MainWindowPort;
class Session;

// Reads movie bundles (.trm) back into the selected playlist. Each bundle's
// item joins with all its review data (notes, flag, bookmarks with their
// drawings, item drawings, grade, last position) and plays from the media
// copy inside the bundle, whose properties and thumbnail are read afresh. A
// bundle without its media copy gives the archived item as it was, pointing
// at the original media. A bundle that cannot be read is reported and adds
// nothing.
class MovieBundleImporter {
public:
    MovieBundleImporter(Session& session, Interaction& interaction, MainWindowPort& window)
        : m_session(session), m_interaction(interaction), m_window(window)
    {
    }

    void addTRMFilesToSelectedPlaylist(const QStringList& bundlePaths);
    // Opened bundles: into the selected playlist, or a new one when the session is empty.
    void openMovieBundles(const QStringList& bundlePaths);
    // The open dialog for bundles.
    void addMovieBundleFromOpenDialog();

    // The item a bundle gives, from its archived record.
    static MoviePtr itemFromBundle(const QString& bundlePath, const MoviePtr& archived);

private:
    Session& m_session;
    Interaction& m_interaction;
    MainWindowPort& m_window;
};
