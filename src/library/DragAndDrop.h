#pragma once

#include "platform/archive/IndexSet.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class FilePathRefresher;
class Interaction;
class MainWindowPort;
class MediaAdder;
class MovieBundleImporter;
class PlaylistOperations;
class Session;
class SessionLifecycle;
class QMimeData;

// Drags and drops of the main window's three views: files and folders from the
// desktop are added or imported, playlists and items are reordered, and items
// dropped on a playlist row are copied, moved or instanced into it. Our own
// drags carry the dragged row positions (an archived index set) of the list
// shown at drag time, so they only make sense inside this window.
// Main thread only.
class DragAndDrop {
public:
    enum class Target { PlaylistTable, ItemTable, Tiles };

    static inline const QString movieRowsType = QStringLiteral("application/x-tellreel-movie-rows");
    static inline const QString playlistRowsType = QStringLiteral("application/x-tellreel-playlist-rows");
    static inline const QString fileNamesType = QStringLiteral("text/uri-list");

    // What a drag carries, read from its MIME data.
    struct Payload {
        QStringList filePaths;
        std::optional<IndexSet> movieRows;
        std::optional<IndexSet> playlistRows;

        bool hasFiles() const { return !filePaths.isEmpty(); }
        bool isEmpty() const { return !hasFiles() && !movieRows && !playlistRows; }
        static Payload fromMimeData(const QMimeData& data);
    };

    // The features a drop hands its files, sessions, bundles and items to.
    struct Features {
        MediaAdder& mediaAdder;
        PlaylistOperations& playlistOperations;
        FilePathRefresher& filePathRefresher;
        SessionLifecycle& sessionLifecycle;
        MovieBundleImporter& movieBundleImporter;
    };

    DragAndDrop(Session& session, Interaction& interaction, MainWindowPort& window, Features features)
        : m_session(session), m_interaction(interaction), m_window(window), m_features(features)
    {
    }

    // The archived row set of a drag started on rows.
    static QByteArray archivedRows(const QList<int>& rows);
    static std::optional<IndexSet> unarchivedRows(const QByteArray& bytes);

    // Where a drop may land: on the playlist table, items only onto a row and
    // everything else only between rows; on the item table only between rows;
    // the tiles take every drop.
    static bool validateDrop(Target target, const Payload& payload, bool ontoRow);

    // A table drop at `row` (the row dropped on, or the insertion index).
    // Returns whether the drop was accepted.
    bool tableAcceptDrop(Target target, const Payload& payload, int row, bool ontoRow,
                         Qt::KeyboardModifiers modifiers);
    bool collectionAcceptDrop(const Payload& payload, int index);

    // Moves the rows of `dragged` (positions in `list`) together to insertion
    // index `to`, keeping their order.
    template<typename T>
    static void moveRows(QList<T>& list, const IndexSet& dragged, int to);

private:
    struct SortedPaths {
        QStringList folders;
        QStringList files;
    };
    static SortedPaths sortPaths(const QStringList& paths);
    // Opens the movie bundles among the paths and returns the other paths.
    QStringList openMovieBundles(const QStringList& paths);
    bool importSessions(const QStringList& paths);
    bool dropFilesOnItems(const SortedPaths& sorted);
    void reorderShownItems(const IndexSet& rows, int to);
    void reorderPlaylists(const IndexSet& rows, int to);
    bool dropItemsOnPlaylist(const IndexSet& rows, int row, Qt::KeyboardModifiers modifiers);
    void finish();

    Session& m_session;
    Interaction& m_interaction;
    MainWindowPort& m_window;
    Features m_features;
};

template<typename T>
void DragAndDrop::moveRows(QList<T>& list, const IndexSet& dragged, int to)
{
    const QList<quint64> indexes = dragged.indexes();
    int offset = 0;
    for (auto it = indexes.crbegin(); it != indexes.crend(); ++it) {
        const int i = static_cast<int>(*it);
        int r;
        if (i < to) {
            to -= 1;
            r = i;
        } else {
            r = i + offset;
            offset += 1;
        }
        if (r < 0 || r >= list.size())
            continue;
        T object = list.takeAt(r);
        list.insert(std::clamp(to, 0, static_cast<int>(list.size())), object);
    }
}
