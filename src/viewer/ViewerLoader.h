#pragma once

#include "model/Movie.h"
#include "platform/media/MediaTime.h"
#include "platform/ui/Sender.h"

#include <QList>

class MoviePlayerController;

// Opening the viewer, its set-up, which items it plays and how one is loaded
// and shown (with the frame it opens at), moving to the next or previous item,
// switching playlist inside the viewer and reordering the viewer's list.
// Every change of the current item goes through the viewer list's selection.
class ViewerLoader {
public:
    explicit ViewerLoader(MoviePlayerController& controller);

    void loadMovieWindow(const Sender& sender);
    void awakeFromNib();
    void displayCurrentMovie(const Sender& sender);
    bool loadCurrentMovie();
    qint64 findNextMovie() const;
    qint64 findPreviousMovie() const;
    void displayNextMovie(const Sender& sender);
    void displayPreviousMovie(const Sender& sender);
    // A choice in one of the two playlist pop-up menus (1 or 2): index into the
    // main window's arranged playlists.
    void selectPlaylist(int selector, int index);
    void selectDrawerItem(const Sender& sender);
    void tableViewSelectionDidChange();
    void setQTAttributes(const Sender& sender);
    // Drop of the dragged rows above targetRow in a viewer playlist table.
    void moveRows(const QList<int>& rows, int targetRow);

    // Missing (not found on disk) or Skip-flagged items are passed over.
    static bool isPlayable(const Movie& movie);

private:
    void setViewerItems(const QList<MoviePtr>& items);
    void chooseOpeningFrame(const MediaTime& leftTime);

    MoviePlayerController& m_controller;
};
