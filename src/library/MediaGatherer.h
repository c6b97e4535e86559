#pragma once

#include "model/Movie.h"
#include "platform/ui/Sender.h"

#include <QList>
#include <QString>

#include <optional>

class Interaction;
class Session;

// Copies the media of the selected items, or of every item of the selected
// playlists, into one folder the user picks. The session is not changed.
//
// The copies run on a worker behind the progress panel ("Gathering Media:
// File 1 of n", then "Gathering Media File k of n" after each copy), with a
// Cancel; the window keeps painting. A copy never replaces a file in the
// destination, and a partly written copy is removed. A file that is not
// copied (name already taken, source missing or unreadable, no permission,
// full disk) is named with its reason in the closing message; "Copy
// Complete" is shown only when every copy of the playlists succeeded. An item
// collected twice (it stands in two selected playlists) is copied once.
// Main thread only, except the worker.
class MediaGatherer {
public:
    static inline const QString gatherSelectedTitle = QStringLiteral("Gather Selected Media...");
    static inline const QString gatherPlaylistsTitle = QStringLiteral("Gather Media In Selected Playlists...");

    MediaGatherer(Session& session, Interaction& interaction) : m_session(session), m_interaction(interaction) {}

    // By the sender's title: the selected items or the selected playlists.
    void gatherMediaFiles(const Sender& sender);
    void gatherSelectedFiles(const Sender& sender);
    void copySelectedFilesToURL(const QString& folder);
    void copyPlaylistFilesToURL(const QString& folder);

    // How many files not copied the closing message names one by one.
    static constexpr qsizetype listedFailures = 20;

private:
    struct Failure {
        QString name;
        QString reason;
    };
    std::optional<QString> chooseDestination();
    // Copies the items' files; true when every one was copied.
    bool copy(const QList<MoviePtr>& items, const QString& folder);
    void reportFailures(const QList<Failure>& failures, bool cancelled, qsizetype copied, qsizetype total);

    Session& m_session;
    Interaction& m_interaction;
};
