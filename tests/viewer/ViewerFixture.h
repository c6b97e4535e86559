#pragma once

#include "app/PlaylistController.h"
#include "model/AssetRequests.h"
#include "model/Movie.h"
#include "model/Playlist.h"
#include "platform/media/MediaMovie.h"
#include "platform/settings/Settings.h"
#include "support/ControllerFixture.h"
#include "support/GeneratedMedia.h"
#include "viewer/MoviePlayerController.h"

#include <QCoreApplication>

// A started application controller with one playlist of generated items,
// and helpers to open the viewer and read the frame it shows.
class ViewerFixture : public ControllerFixture {
protected:
    using Kind = GeneratedMedia::Kind;

    // Thumbnails still being encoded when the program exits would outlive the image plug-ins;
    // the viewer's windows are deleted later: let both happen before the folders go.
    void TearDown() override
    {
        AssetRequests::shared().waitForAll();
        controller.reset();
        QCoreApplication::processEvents();
        ControllerFixture::TearDown();
    }

    // A playlist of items made from the files (a path that does not exist makes a missing item).
    PlaylistPtr addPlaylist(const QStringList& files, const QString& name = "Reel")
    {
        PlaylistPtr playlist = Playlist::create();
        playlist->setName(name);
        qint64 order = 1;
        for (const QString& file : files) {
            MoviePtr movie = Movie::initWithString(file);
            movie->setSortOrder(order++);
            movie->fileIsFound();
            playlist->mutableMovieList() << movie;
        }
        controller->session().playlistArrayController().addObject(playlist);
        controller->session().playlistArrayController().setSelectedObjects({playlist});
        return playlist;
    }

    QStringList numbered(int count) const { return QStringList(count, GeneratedMedia::path(Kind::Numbered100)); }

    MoviePlayerController& viewer() { return *controller->playerWindow(); }

    void open(int index = 0)
    {
        controller->session().movieArrayController().setSelectionIndex(index);
        viewer().loadMovieWindow(Sender::none());
    }

    // The frame shown once the engine has handled the latest request.
    qint64 frame()
    {
        if (MediaMovie* movie = viewer().state().movie())
            movie->waitUntilIdle();
        return viewer().state().currentFrameNumber();
    }

    void seek(qint64 frameNumber)
    {
        viewer().state().movie()->setCurrentFrame(frameNumber);
        viewer().state().movie()->waitUntilIdle();
    }

    int currentIndex() { return viewer().state().movieAC().selectionIndex(); }
};
