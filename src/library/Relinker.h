#pragma once

#include "model/Movie.h"
#include "platform/files/NameIndex.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/Sender.h"

#include <optional>

class FilePathRefresher;
class MainWindowPort;
class Session;

// Finding moved media again: one item by hand, the missing items of the
// selected playlists or of the whole session by file name below a folder,
// every item of the selected playlists ("force"), and the stored path
// remaps ("Remap Paths..."), which move paths of another machine to where the
// same files are mounted here. The name index is built on a worker behind
// the progress panel (Cancel stops the command and changes nothing); the
// relinks are applied on the main thread in one pass, then the playlists are
// rechecked and the tables reloaded, then the report is shown. "Try Again"
// runs the whole command again. Main thread only.
class Relinker {
public:
    Relinker(Session& session, Interaction& interaction, MainWindowPort& window, FilePathRefresher& filePathRefresher)
        : m_session(session), m_interaction(interaction), m_window(window), m_filePathRefresher(filePathRefresher)
    {
    }

    void linkMovieToFile(const Sender& sender);
    void autolinkSelectedPlaylists(const Sender& sender);
    void forcelinkSelectedPlaylists(const Sender& sender);
    void autolinkCurrentSession(const Sender& sender);
    void setAutoSearchPath(const Sender& sender);
    // Asks for a from-prefix and a to-prefix, keeps the pair (first among the
    // stored remaps) and relinks every missing item whose remapped path is a
    // file; reported as a search is.
    void remapPaths(const Sender& sender);

    // The report of a search with r of k collected items relinked.
    static Interaction::Alert report(qsizetype relinked, qsizetype collected);

    // How many remaps are kept.
    static constexpr qsizetype keptRemaps = 10;

private:
    enum class Outcome { Done, TryAgain };
    enum class Scope { MissingInSelection, AllInSelection };

    Outcome searchSelectedPlaylists(Scope scope);
    Outcome searchSession();
    Outcome remapOnce();
    std::optional<QString> chooseFolder(const QString& prompt);
    // The index of a folder, built behind the progress panel; nothing when cancelled.
    std::optional<NameIndex> indexOf(const QString& folder);
    // Rechecks, reloads and reports; returns the answer.
    Outcome finish(qsizetype relinked, qsizetype collected);

    Session& m_session;
    Interaction& m_interaction;
    MainWindowPort& m_window;
    FilePathRefresher& m_filePathRefresher;
};
