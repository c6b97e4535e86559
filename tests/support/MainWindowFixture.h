/*
 * Fills a controller's session with playlists and dividers, and reads the resulting names back for
 * comparison. Items are backed by real files in the test's temporary folder. The helpers go
 * through the session's array controllers, so selection and arrangement are those the application
 * itself would see.
 */
#pragma once

#include "support/ControllerFixture.h"

#include <QStringList>

#include <memory>

// A started controller with a scripted interaction, and quick ways to fill
// the session with playlists of items made from empty files.
class MainWindowFixture : public ControllerFixture {
protected:

    // A playlist appended (and selected) holding one item per name.
    PlaylistPtr addPlaylist(const QString& name, const QStringList& itemNames = {})
    {
        PlaylistPtr playlist = Playlist::create();
        playlist->setName(name);
        qint64 order = 1;
        for (const QString& item : itemNames) {
            // The file holds one byte and sits in a folder named after the playlist, so equal item
            // names in differently named playlists do not collide.
            MoviePtr movie = Movie::initWithString(makeFile(name + "/" + item, 1));
            // Sort orders count from 1 in the order of the names given.
            movie->setSortOrder(order++);
            playlist->mutableMovieList() << movie;
        }
        controller->session().playlistArrayController().addObject(playlist);
        return playlist;
    }
    PlaylistPtr addDivider()
    {
        // A divider is an ordinary playlist object marked by both its type and its flag, so
        // playlistNames() lists it among the playlists.
        PlaylistPtr divider = Playlist::create();
        divider->setName("==================");
        divider->setPlaylistType(Playlist::kindDivider);
        divider->setIsDivider(true);
        controller->session().playlistArrayController().addObject(divider);
        return divider;
    }

    static QStringList names(const QList<MoviePtr>& movies)
    {
        QStringList result;
        for (const MoviePtr& movie : movies)
            result << movie->filenameString();
        return result;
    }
    QStringList shownNames() const { return names(controller->session().movieArrayController().arrangedObjects()); }
    QStringList playlistNames() const
    {
        QStringList result;
        for (const PlaylistPtr& playlist : controller->session().playlists())
            result << playlist->name();
        return result;
    }
    void selectItems(const QList<int>& rows) { controller->session().movieArrayController().setSelectionIndexes(rows); }
};
