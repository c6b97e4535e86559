#pragma once

#include "model/Movie.h"
#include "platform/ui/Sender.h"

#include <QStringList>

#include <functional>
#include <optional>

class Interaction;
class MainWindowPort;
class Session;

// Turns file paths into items of the selected playlist, or folders into
// playlists of their own. Items are made on the main thread and listed in one
// insertion; their properties and thumbnails arrive later from the media
// engine. With no playlist selected nothing is added (there is nowhere to
// put it); the callers that need one make a playlist first.
class MediaAdder {
public:
    MediaAdder(Session& session, Interaction& interaction, MainWindowPort& window)
        : m_session(session), m_interaction(interaction), m_window(window)
    {
    }

    void addMediaFilesToSelectedPlaylist(const QStringList& paths);
    void addMediaFoldersToSelectedPlaylist(const QStringList& folders);
    void createPlaylistsWithFolders(const QStringList& folders);
    void addMediaFromOpenDialog(const Sender& sender);
    // Appends the playlists of a chosen session file, replacing the session
    // first when asked to. An unreadable file is reported and changes nothing.
    void addEmptyFolderlist(const Sender& sender);

    // Whether a path is media the session takes, by its extension.
    static bool isAcceptedMedia(const QString& path);
    // Whether a path is a frame of a numbered-still sequence the session takes as a movie.
    static bool isSequenceFrame(const QString& path);
    // Every entry below a folder at any depth, in listing order, hidden ones skipped.
    static QStringList walkFolder(const QString& folder);

private:
    // What decides which paths are taken, read on the main thread for the worker.
    struct AddingRules {
        bool sequences = false;  // "Treat numbered stills as sequences"
        bool images = false;     // "allowImageFiles"
    };
    // An accepted path: a file, or the first frame of a numbered-still sequence
    // standing for all of its frames (where the first of them stood) while
    // sequences are on. A sequence is taken as a movie, whatever "allowImageFiles"
    // says of stills.
    struct Entry {
        QString path;
        std::optional<FrameSequence> sequence;
    };
    struct Gathered {
        bool anyPath = false;  // the listing named anything, accepted or not
        QList<Entry> entries;
    };
    static bool isAcceptedMedia(const QString& path, bool images);
    // Reads the folders; any thread.
    static QList<Entry> acceptedEntries(const QStringList& paths, const AddingRules& rules);
    // Lists the paths and picks the accepted ones on a worker behind the
    // progress panel of adding files, so the windows keep painting.
    Gathered gather(const std::function<QStringList()>& listPaths);
    // Items for the entries, numbered from `sortOrder`. Main thread.
    static QList<MoviePtr> itemsFor(const QList<Entry>& entries, qint64 sortOrder);
    void addToSelectedPlaylist(const std::function<QStringList()>& listPaths);

    Session& m_session;
    Interaction& m_interaction;
    MainWindowPort& m_window;
};
