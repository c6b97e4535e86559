#include "FilePathRefresher.h"

#include "library/MainWindowPort.h"
#include "session/Session.h"

void FilePathRefresher::updateAllFilePaths(const Sender&)
{
    for (const PlaylistPtr& playlist : m_session.playlistArrayController().arrangedObjects()) {
        qsizetype missing = 0;
        for (const MoviePtr& movie : playlist->movieList())
            if (!movie->fileIsFound())
                ++missing;
        const qsizetype total = playlist->movieList().size();
        if (missing == 0)
            playlist->setStatus(Playlist::AllFound);
        else if (missing < total)
            playlist->setStatus(Playlist::SomeMissing);
        else
            playlist->setStatus(Playlist::AllMissing);
    }
    m_window.reloadTables();
}
