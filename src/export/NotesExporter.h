#pragma once

#include "model/Movie.h"
#include "platform/ui/Sender.h"

#include <QList>

class PlaylistController;

// The notes export of the item list (CSV or RTF, chosen in the save dialog's
// format pop-up, which also switches the extension) and the wiping of notes
// and bookmarks. A file that cannot be written is reported.
class NotesExporter {
public:
    static inline const QString movieNotesTitle = QStringLiteral("Export Movie Notes...");
    static inline const QString playlistNotesTitle = QStringLiteral("Export Playlist Notes...");

    explicit NotesExporter(PlaylistController& controller) : m_controller(controller) {}

    // The scope by the sender's title: the selected items, or every item shown.
    void exportNotes(const Sender& sender);
    void removeNotesFromPlaylist(const Sender& sender);

    // The file's bytes in a format; empty for an unknown format.
    static QByteArray notesFileData(const QList<MoviePtr>& movies, const QString& format);

private:
    QList<MoviePtr> scope(const Sender& sender) const;
    void resetItemSortOrder();

    PlaylistController& m_controller;
};
