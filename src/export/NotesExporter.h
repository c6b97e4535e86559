#pragma once

#include "model/Movie.h"
#include "platform/ui/Sender.h"

#include <QList>

#include <optional>

class Interaction;
class MainWindowPort;
class Session;

// The notes export of the item list (CSV or RTF, chosen in the save dialog's
// format pop-up, which also switches the extension) and the wiping of notes
// and bookmarks. A file that cannot be written is reported.
class NotesExporter {
public:
    static inline const QString movieNotesTitle = QStringLiteral("Export Movie Notes...");
    static inline const QString playlistNotesTitle = QStringLiteral("Export Playlist Notes...");

    // Which items an export takes: the selected ones, or every item shown.
    enum class Scope { SelectedItems, ShownItems };

    NotesExporter(Session& session, Interaction& interaction, MainWindowPort& window)
        : m_session(session), m_interaction(interaction), m_window(window)
    {
    }

    // The scope by the sender's title; another title exports nothing.
    void exportNotes(const Sender& sender);
    void exportNotes(std::optional<Scope> scope);
    void removeNotesFromPlaylist(const Sender& sender);

    // The file's bytes in a format; empty for an unknown format.
    static QByteArray notesFileData(const QList<MoviePtr>& movies, const QString& format);

private:
    QList<MoviePtr> items(std::optional<Scope> scope) const;

    Session& m_session;
    Interaction& m_interaction;
    MainWindowPort& m_window;
};
