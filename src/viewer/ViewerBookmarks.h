#pragma once

#include "model/Bookmark.h"
#include "model/Movie.h"
#include "platform/ui/Sender.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <optional>

class Interaction;
class PlaybackRange;
class Transport;
class ViewerState;

// Range bookmarks made and edited while watching: add at the current frame,
// trim to the current frame, mute, delete, copy and paste between items, go
// to the next or previous one and loop over one. Knows the active bookmarks
// (those covering the current frame), joins their overlay texts and merges
// their drawings. Works on the current item's bookmark store, which it keeps
// sorted by first frame, then last frame.
class ViewerBookmarks : public QObject {
    Q_OBJECT
public:
    // The row buttons of the bookmark table, by tag.
    enum ButtonTag {
        GoToStart = 900,
        SetStartHere = 901,
        SetEndHere = 902,
        ApplyDuration = 903,
        Mute = 904,
        Loop = 907,
        GoToEnd = 908,
        Delete = 909,
    };

    // Which bookmarks a copy takes, and how a mute command changes them.
    enum class CopiedSet { All, Unmuted };
    enum class MuteChange { Invert, MuteAll, UnmuteAll };

    ViewerBookmarks(ViewerState& state, Interaction& interaction, PlaybackRange& playbackRange, Transport& transport);

    bool loadActiveBookmarks();
    void sortBookmarks();
    void addBookmark(const Sender& sender);
    void addBookmarkWithDrawing(const QVariantMap& drawings);
    void deleteAllBookmarks(const Sender& sender);
    void deleteActiveBookmarks(const Sender& sender);
    // "Copy All Bookmarks" or "Copy Unmuted Bookmarks".
    void copySelectedBookmarks(const Sender& sender);
    void copyBookmarks(CopiedSet set);
    void pasteCopiedBookmarks(const Sender& sender);
    // "Invert Muted Bookmarks", "Mute All Bookmarks" or "Unmute All Bookmarks".
    void setMuteValues(const Sender& sender);
    // With no change the bookmarks stay as they are; the active ones and the table refresh either way.
    void changeMutes(std::optional<MuteChange> change);
    // A row button (sender's tag) pressed in the table row of `bookmark`.
    void bookmarkButtonPress(const Sender& sender, const BookmarkPtr& bookmark);
    void pressBookmarkButton(ButtonTag button, const BookmarkPtr& bookmark);
    void setLastFrameForPreviousBookmark(const Sender& sender);
    void resetBookmarksToDefaultLength(const Sender& sender);
    void extendAllBookmarksToNextBookmark(const Sender& sender);
    void goToNextBookmark(const Sender& sender);
    void goToPreviousBookmark(const Sender& sender);
    void activateBookmarkLoop(const Sender& sender);

    // The current item's bookmark and drawing icons follow its store; the table redraws.
    void refreshIcons();
    // Switches every bookmark's loop off; true when one was looping.
    static bool stopAllLoops(Movie& movie);
    void clearTableSelection();

    const QList<BookmarkPtr>& activeBookmarks() const { return m_activeBookmarks; }
    const QList<BookmarkPtr>& copiedBookmarks() const { return m_copiedBookmarks; }
    const QString& overlayTextData() const { return m_overlayTextData; }
    const QVariantMap& activeDrawings() const { return m_activeDrawings; }

signals:
    // The store or a bookmark in it changed: the table redraws.
    void bookmarksChanged();
    void scrollToBookmark(const BookmarkPtr& bookmark);
    void selectionCleared();
    void activeBookmarksChanged();

private:
    QList<BookmarkPtr>* store();
    QString timecode(qint64 frame) const;
    // A bookmark of the default length from the current frame, with its timecodes.
    BookmarkPtr bookmarkHere(const Movie& current) const;
    void seekToFrame(qint64 frame);
    void startLooping(const BookmarkPtr& bookmark);
    static void stopLooping(Bookmark& bookmark);
    // Paused with the bookmark past the item's end: the last frame instead; true then.
    bool boundCheck(const Bookmark& bookmark);
    void followLoop(const BookmarkPtr& bookmark);
    void setFirstFrameHere(const BookmarkPtr& bookmark);
    void setLastFrameHere(const BookmarkPtr& bookmark);
    void moveLoopTo(int index, bool checkBound);
    int loopingIndex() const;
    static QList<BookmarkPtr> deepCopies(const QList<BookmarkPtr>& bookmarks);

    ViewerState& m_state;
    Interaction& m_interaction;
    PlaybackRange& m_playbackRange;
    Transport& m_transport;
    QList<BookmarkPtr> m_activeBookmarks;
    QList<BookmarkPtr> m_copiedBookmarks;
    QString m_overlayTextData;
    QVariantMap m_activeDrawings;
};
