#pragma once

#include "model/Movie.h"
#include "platform/media/MediaTime.h"
#include "platform/ui/Sender.h"

#include <QList>
#include <QObject>

class ColourCorrection;
class DrawingOverlay;
class DrawingTools;
class Interaction;
class OnScreenInfo;
class PictureFraming;
class PlaybackRange;
class Session;
class Transport;
class ViewerBookmarks;
class ViewerDisplay;
class ViewerHost;
class ViewerState;
class ViewerWindowBehaviour;
class ViewerWindowFrame;

// Opening the viewer, its set-up, which items it plays and how one is loaded
// and shown (with the frame it opens at), moving to the next or previous item,
// switching playlist inside the viewer and reordering the viewer's list.
// Every change of the current item goes through the viewer list's selection;
// a selection that grows or shrinks around the current item (several items
// chosen for a paste) keeps it and does not load it again. Showing an item
// shows its grade and fits its picture.
class ViewerLoader : public QObject {
    Q_OBJECT
public:
    // The window's parts and features the set-up drives.
    struct Parts {
        ViewerDisplay& display;
        ViewerWindowFrame& frame;
        Transport& transport;
        PlaybackRange& playbackRange;
        ViewerBookmarks& bookmarks;
        OnScreenInfo& onScreenInfo;
        ViewerWindowBehaviour& windowBehaviour;
        DrawingTools& drawingTools;
        DrawingOverlay& drawingOverlay;
        ColourCorrection& colourCorrection;
        PictureFraming& pictureFraming;
    };

    ViewerLoader(Session& session, ViewerState& state, ViewerHost& host, Interaction& interaction, Parts parts);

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

signals:
    // The current item's movie reached its end while playing forwards (queued after the engine's event).
    void currentMovieDidEnd();
    // A new current item is shown, its grade loaded.
    void currentMovieShown();

private:
    void setViewerItems(const QList<MoviePtr>& items);
    // The file is there but cannot be read: the alert names it and the engine's reason.
    void reportUnreadable(const Movie& movie);
    // Opens the item's movie unless it is open; a linked sound that cannot be
    // played is told once, as the movie opens.
    bool openItemMovie(Movie& movie);
    void chooseOpeningFrame(const MediaTime& leftTime);

    Session& m_session;
    ViewerState& m_state;
    ViewerHost& m_host;
    Interaction& m_interaction;
    Parts m_parts;
};
