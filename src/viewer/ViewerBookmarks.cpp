/*
 * Edits the bookmark list of the current item in place and keeps three things derived from it up
 * to date: the bookmarks active at the current frame, their joined overlay text and their merged
 * drawings. An edit is usually followed by sortBookmarks, as stepping between loops and extending
 * bookmarks go by list order, then by loadActiveBookmarks and a signal or refreshIcons. Looping is
 * spread over the bookmark's own status, the loop flag and frames in the viewer state, and the
 * range indicators, so code that starts or ends a loop has to update them together.
 */
#include "ViewerBookmarks.h"

#include "model/DrawingDictionary.h"
#include "platform/archive/ArchiveClassRegistry.h"
#include "platform/archive/KeyedArchiver.h"
#include "platform/archive/KeyedUnarchiver.h"
#include "platform/media/MediaMovie.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Interaction.h"
#include "viewer/PlaybackRange.h"
#include "viewer/Transport.h"
#include "viewer/ViewerState.h"

#include <QVariantList>

#include <algorithm>

ViewerBookmarks::ViewerBookmarks(ViewerState& state, Interaction& interaction, PlaybackRange& playbackRange,
                                 Transport& transport)
    : m_state(state)
    , m_interaction(interaction)
    , m_playbackRange(playbackRange)
    , m_transport(transport)
{
    m_activeDrawings = Bookmark::emptyDrawings();
}

// Points into the movie's own list, so changes take effect there at once. Null without a current
// item, which callers check.
QList<BookmarkPtr>* ViewerBookmarks::store()
{
    const MoviePtr& current = m_state.mCurrentMovie();
    return current ? &current->mutableBookmarkStore() : nullptr;
}

QString ViewerBookmarks::timecode(qint64 frame) const
{
    return m_state.computeTimecodeFromFrameNumber(frame);
}

void ViewerBookmarks::seekToFrame(qint64 frame)
{
    // Holds just the lower end: frame 0 or less becomes 1. The bookmark buttons compare with the
    // item's length before they call this.
    if (MediaMovie* movie = m_state.movie())
        movie->setCurrentFrame(std::max<qint64>(frame, 1));
}

void ViewerBookmarks::refreshIcons()
{
    if (const MoviePtr& current = m_state.mCurrentMovie()) {
        current->displayBookmarkIcon();
        current->displayDrawingIcon();
    }
    emit bookmarksChanged();
}

// Builds the active list, text and drawings from nothing at each call. It has to run after
// bookmarks are removed, or the active list would still hold them, and deleteActiveBookmarks works
// from that list.
bool ViewerBookmarks::loadActiveBookmarks()
{
    const MoviePtr& current = m_state.mCurrentMovie();
    m_activeBookmarks = current ? current->bookmarksForFrame(m_state.currentFrameNumber()) : QList<BookmarkPtr>();
    QString text;
    QVariantMap drawings = DrawingDictionary::empty();
    for (const BookmarkPtr& bookmark : std::as_const(m_activeBookmarks)) {
        // Text starts empty, so entries A and B give "  A  B", with two spaces in front as well.
        // Passing both strings to one arg() call keeps a percent sign followed by a digit in a
        // bookmark's text from being taken for a place marker.
        if (!bookmark->overlayString().isEmpty())
            text = QStringLiteral("%1  %2").arg(text, bookmark->overlayString());
        if (bookmark->hasDrawings())
            DrawingDictionary::append(drawings, bookmark->drawings());
    }
    m_overlayTextData = text;
    m_activeDrawings = drawings;
    // Sent after the three members are set, so a listener reads values that belong together.
    emit activeBookmarksChanged();
    return true;
}

void ViewerBookmarks::sortBookmarks()
{
    if (QList<BookmarkPtr>* bookmarks = store()) {
        // Order is by first frame, then by last: 5 to 8 comes before 5 to 20. Bookmarks with equal
        // frames keep their present order, so sorting again does not shuffle them.
        std::stable_sort(bookmarks->begin(), bookmarks->end(), [](const BookmarkPtr& a, const BookmarkPtr& b) {
            if (a->firstFrame() != b->firstFrame())
                return a->firstFrame() < b->firstFrame();
            return a->lastFrame() < b->lastFrame();
        });
    }
    emit bookmarksChanged();
}

// Makes the bookmark without storing it; both callers append it and then sort. The last frame
// comes from the default duration, so its timecode is read back from the bookmark.
BookmarkPtr ViewerBookmarks::bookmarkHere(const Movie& current) const
{
    const qint64 frame = m_state.currentFrameNumber();
    const BookmarkPtr bookmark = Bookmark::initWithFirstFrame(frame, Settings::bookmarkDuration.value(), current.mMovieFPS());
    bookmark->setFirstTC(timecode(frame));
    bookmark->setLastTC(timecode(bookmark->lastFrame()));
    return bookmark;
}

void ViewerBookmarks::addBookmark(const Sender&)
{
    const MoviePtr& current = m_state.mCurrentMovie();
    if (!current)
        return;
    const BookmarkPtr bookmark = bookmarkHere(*current);
    current->mutableBookmarkStore() << bookmark;
    sortBookmarks();
    loadActiveBookmarks();
    current->displayBookmarkIcon();
    emit bookmarksChanged();
    // Asked for last, once the list is sorted and bookmarksChanged has announced the new entry.
    emit scrollToBookmark(bookmark);
}

void ViewerBookmarks::addBookmarkWithDrawing(const QVariantMap& drawings)
{
    const MoviePtr& current = m_state.mCurrentMovie();
    if (!current)
        return;
    const BookmarkPtr bookmark = bookmarkHere(*current);
    bookmark->setDrawings(drawings);
    current->mutableBookmarkStore() << bookmark;
    sortBookmarks();
    loadActiveBookmarks();
    refreshIcons();
}

void ViewerBookmarks::deleteAllBookmarks(const Sender&)
{
    const MoviePtr& current = m_state.mCurrentMovie();
    if (!current)
        return;
    const int answer = m_interaction.runAlert(
        {"Remove All Bookmarks From Movie?", "Drawings will also be removed", {"Remove", "Cancel"}});
    // The answer is the index of the button, and 0 is "Remove"; other answers leave the bookmarks
    // alone.
    if (answer != 0)
        return;
    current->removeAllBookmarks();
    loadActiveBookmarks();
    refreshIcons();
    // A loop cannot outlive the bookmark that defined it, so the state's flag and the indicators
    // go with the list.
    m_state.setLoopMovie(false);
    m_playbackRange.hideRangeIndicators();
}

void ViewerBookmarks::deleteActiveBookmarks(const Sender&)
{
    QList<BookmarkPtr>* bookmarks = store();
    if (!bookmarks || m_activeBookmarks.isEmpty())
        return;
    // Walks the active list while removing from the movie's list, so the removals do not disturb
    // the iteration. The active list is rebuilt after the loop.
    for (const BookmarkPtr& bookmark : std::as_const(m_activeBookmarks)) {
        // A looping bookmark taking its loop with it.
        if (bookmark->loopStatus()) {
            m_state.setLoopMovie(false);
            m_playbackRange.hideRangeIndicators();
        }
        bookmarks->removeOne(bookmark);
    }
    loadActiveBookmarks();
    refreshIcons();
}

// Copies by archiving the list and reading it back, which yields new objects that can be edited
// apart from the originals. An entry that does not come back as a Bookmark is left out, so the
// result can be shorter than the input.
QList<BookmarkPtr> ViewerBookmarks::deepCopies(const QList<BookmarkPtr>& bookmarks)
{
    ArchiveClassRegistry& registry = ArchiveClassRegistry::shared();
    // The class is registered under its name once; later calls find it there.
    if (!registry.contains("Bookmark"))
        registry.registerClass<Bookmark>("Bookmark");
    QVariantList list;
    for (const BookmarkPtr& bookmark : bookmarks)
        list << archivableVariant(bookmark);
    const QByteArray bytes = KeyedArchiver::archivedDataWithRootObject(list, KeyedArchiver::MutableContainers);
    QList<BookmarkPtr> copies;
    for (const QVariant& entry : KeyedUnarchiver::unarchiveObjectWithData(bytes).toList())
        if (BookmarkPtr copy = archivableCast<Bookmark>(entry))
            copies << copy;
    return copies;
}

void ViewerBookmarks::copySelectedBookmarks(const Sender& sender)
{
    if (sender.title == QLatin1String("Copy All Bookmarks"))
        copyBookmarks(CopiedSet::All);
    else if (sender.title == QLatin1String("Copy Unmuted Bookmarks"))
        copyBookmarks(CopiedSet::Unmuted);
}

void ViewerBookmarks::copyBookmarks(CopiedSet set)
{
    const MoviePtr& current = m_state.mCurrentMovie();
    if (!current)
        return;
    QList<BookmarkPtr> collected;
    for (const BookmarkPtr& bookmark : current->bookmarkStore())
        if (set == CopiedSet::All || !bookmark->mute())
            collected << bookmark;
    // When nothing qualifies, for example when all bookmarks are muted, the earlier copy stays
    // available for pasting.
    if (!collected.isEmpty())
        m_copiedBookmarks = deepCopies(collected);
}

void ViewerBookmarks::pasteCopiedBookmarks(const Sender&)
{
    const MoviePtr& current = m_state.mCurrentMovie();
    if (!current)
        return;
    if (!m_copiedBookmarks.isEmpty()) {
        // Copied again at each paste: two pastes of the same list must not put the same objects
        // into two places, where an edit to one would change the other.
        current->mutableBookmarkStore().append(deepCopies(m_copiedBookmarks));
        refreshIcons();
    }
    sortBookmarks();
}

void ViewerBookmarks::setMuteValues(const Sender& sender)
{
    if (sender.title == QLatin1String("Invert Muted Bookmarks"))
        changeMutes(MuteChange::Invert);
    else if (sender.title == QLatin1String("Mute All Bookmarks"))
        changeMutes(MuteChange::MuteAll);
    else if (sender.title == QLatin1String("Unmute All Bookmarks"))
        changeMutes(MuteChange::UnmuteAll);
    else
        changeMutes(std::nullopt);
}

void ViewerBookmarks::changeMutes(std::optional<MuteChange> change)
{
    if (QList<BookmarkPtr>* bookmarks = store(); bookmarks && change) {
        for (const BookmarkPtr& bookmark : std::as_const(*bookmarks)) {
            switch (*change) {
            case MuteChange::Invert:
                bookmark->setMute(!bookmark->mute());
                // Tests the value just inverted, so the image is set for bookmarks that have
                // become muted. For those unmuted the image is left as it is.
                if (bookmark->mute())
                    bookmark->setActiveImage(Bookmark::statusUnavailable);
                break;
            case MuteChange::MuteAll:
                bookmark->setMute(true);
                bookmark->setActiveImage(Bookmark::statusUnavailable);
                break;
            case MuteChange::UnmuteAll:
                bookmark->setMute(false);
                break;
            }
        }
    }
    loadActiveBookmarks();
    emit bookmarksChanged();
}

void ViewerBookmarks::stopLooping(Bookmark& bookmark)
{
    bookmark.setLoopStatus(false);
    bookmark.setLoopImage(Bookmark::loopOffImage);
}

// Clears the bookmarks' own loop marks and tells whether one was set. The state's loop flag and
// the range indicators are left to the caller, who may be about to start another loop.
bool ViewerBookmarks::stopAllLoops(Movie& movie)
{
    bool wasLooping = false;
    for (const BookmarkPtr& bookmark : movie.bookmarkStore()) {
        wasLooping = wasLooping || bookmark->loopStatus();
        stopLooping(*bookmark);
    }
    return wasLooping;
}

// Marks one bookmark and hands its frames to the state. It neither clears other loops nor sets the
// loop flag, so callers do both where needed. Trimmed handles are switched off because the loop
// now sets the limits of playback.
void ViewerBookmarks::startLooping(const BookmarkPtr& bookmark)
{
    bookmark->setLoopStatus(true);
    bookmark->setLoopImage(Bookmark::loopOnImage);
    m_state.setFirstFrameForLoop(bookmark->firstFrame());
    m_state.setLastFrameForLoop(bookmark->lastFrame());
    Settings::trimHandles.set(false);
}

// True means the bookmark starts beyond the end of a paused item and the last frame was shown
// instead; callers then leave out the loop range. With 100 frames, a bookmark from 120 jumps to
// the end, while one from 100 returns false and moves nothing. During playback it returns false
// without looking at the frames.
bool ViewerBookmarks::boundCheck(const Bookmark& bookmark)
{
    const MoviePtr& current = m_state.mCurrentMovie();
    if (m_state.isPlaying() || !current || bookmark.firstFrame() <= current->mMovieDurationFrames())
        return false;
    m_transport.jumpToLastFrame(Sender::none());
    return true;
}

// Passes on the new limits when the edited bookmark is the one that loops. It reads them from the
// bookmark, so it has to follow the change of frames.
void ViewerBookmarks::followLoop(const BookmarkPtr& bookmark)
{
    if (!bookmark->loopStatus())
        return;
    m_state.setFirstFrameForLoop(bookmark->firstFrame());
    m_state.setLastFrameForLoop(bookmark->lastFrame());
    Settings::trimHandles.set(false);
    m_playbackRange.showLoopRange();
}

void ViewerBookmarks::setFirstFrameHere(const BookmarkPtr& b)
{
    const qint64 frame = m_state.currentFrameNumber();
    b->setFirstFrame(frame);
    b->setFirstTC(timecode(frame));
    // Keeps the first frame from passing the last: a bookmark from 10 to 20 set to start at 30
    // becomes 30 to 30, with one timecode for both ends.
    if (b->lastFrame() < b->firstFrame()) {
        b->setLastFrame(frame);
        b->setLastTC(b->firstTC());
    }
}

void ViewerBookmarks::setLastFrameHere(const BookmarkPtr& b)
{
    const qint64 frame = m_state.currentFrameNumber();
    b->setLastFrame(frame);
    b->setLastTC(timecode(frame));
    // The same rule from the other side: 10 to 20 set to end at 5 becomes 5 to 5.
    if (b->firstFrame() > b->lastFrame()) {
        b->setFirstFrame(frame);
        b->setFirstTC(b->lastTC());
    }
}

void ViewerBookmarks::bookmarkButtonPress(const Sender& sender, const BookmarkPtr& b)
{
    pressBookmarkButton(static_cast<ButtonTag>(sender.tag), b);
}

void ViewerBookmarks::pressBookmarkButton(ButtonTag button, const BookmarkPtr& b)
{
    const MoviePtr& current = m_state.mCurrentMovie();
    if (!current || current->bookmarkStore().isEmpty() || !b)
        return;
    const qint64 frames = current->mMovieDurationFrames();
    // Cases that break go on to the shared reload and icon refresh at the end; those that return
    // have finished by themselves.
    switch (button) {
    case GoToStart:
        // A bookmark can reach beyond the item's length; the last frame is shown instead of a seek
        // past the end.
        if (b->firstFrame() > frames) {
            m_transport.jumpToLastFrame(Sender::none());
            return;
        }
        seekToFrame(b->firstFrame());
        break;
    case GoToEnd:
        if (b->lastFrame() > frames) {
            m_transport.jumpToLastFrame(Sender::none());
            return;
        }
        seekToFrame(b->lastFrame());
        break;
    case SetStartHere:
        setFirstFrameHere(b);
        followLoop(b);
        b->updateDuration();
        sortBookmarks();
        break;
    case SetEndHere:
        setLastFrameHere(b);
        followLoop(b);
        b->updateDuration();
        sortBookmarks();
        break;
    case ApplyDuration:
        b->updateLastFrame();
        // The duration has moved the last frame, so its timecode is worked out afresh before
        // sorting.
        b->setLastTC(timecode(b->lastFrame()));
        sortBookmarks();
        break;
    case Mute:
        b->muteBookmark();
        break;
    case Loop:
        if (b->loopStatus()) {
            stopLooping(*b);
            m_state.setLoopMovie(false);
            m_playbackRange.hideRangeIndicators();
            return;
        }
        // Clearing the flag when another bookmark was looping makes the test below choose the
        // starting branch, so one press moves the loop here. If the flag is on though no bookmark
        // loops, the press just turns looping off.
        if (stopAllLoops(*current))
            m_state.setLoopMovie(false);
        m_playbackRange.hideRangeIndicators();
        if (m_state.loopMovie()) {
            m_state.setLoopMovie(false);
        } else {
            m_state.setLoopMovie(true);
            startLooping(b);
            // A bookmark that starts beyond the end still gets its loop marks, but no range is
            // shown for it.
            if (!boundCheck(*b))
                m_playbackRange.showLoopRange();
        }
        break;
    case Delete:
        // The loop is ended while the bookmark can still tell that it was the looping one.
        if (b->loopStatus()) {
            m_state.setLoopMovie(false);
            m_playbackRange.hideRangeIndicators();
        }
        current->mutableBookmarkStore().removeOne(b);
        break;
    default:
        return;
    }
    loadActiveBookmarks();
    refreshIcons();
}

void ViewerBookmarks::setLastFrameForPreviousBookmark(const Sender&)
{
    const MoviePtr& current = m_state.mCurrentMovie();
    if (!current)
        return;
    // With no bookmark to close, the press makes the first one at the current frame instead.
    if (current->bookmarkStore().isEmpty()) {
        addBookmark(Sender::none());
        return;
    }
    const BookmarkPtr b = current->previousBookmarkIDForFrame(m_state.currentFrameNumber());
    if (!b)
        return;
    // Frames first, then the loop limits and the duration taken from them, then the sort, since
    // the end frame decides the order among bookmarks with the same start.
    setLastFrameHere(b);
    followLoop(b);
    b->updateDuration();
    sortBookmarks();
    loadActiveBookmarks();
}

void ViewerBookmarks::resetBookmarksToDefaultLength(const Sender&)
{
    const qint64 length = Settings::bookmarkDuration.value();
    if (QList<BookmarkPtr>* bookmarks = store()) {
        for (const BookmarkPtr& b : std::as_const(*bookmarks)) {
            // Both ends are inclusive, hence the - 1: a start at 10 with length 5 ends at 14. A
            // length of 0 or less counts as 1 and ends at 10.
            b->setLastFrame(b->firstFrame() + std::max<qint64>(length, 1) - 1);
            b->setLastTC(timecode(b->lastFrame()));
        }
    }
    loadActiveBookmarks();
    emit bookmarksChanged();
}

// Relies on the list being in order of first frames, as sortBookmarks leaves it. With fewer than
// two bookmarks nothing is changed.
void ViewerBookmarks::extendAllBookmarksToNextBookmark(const Sender&)
{
    QList<BookmarkPtr>* bookmarks = store();
    if (!bookmarks || bookmarks->size() < 2)
        return;
    bookmarks->last()->setLastFrame(m_state.mCurrentMovie()->mMovieDurationFrames());
    bookmarks->last()->setLastTC(timecode(bookmarks->last()->lastFrame()));
    for (qsizetype i = bookmarks->size() - 2; i >= 0; --i) {
        const BookmarkPtr& b = bookmarks->at(i);
        // Ends one frame before the next start, but not before its own. Starts at 1, 10 and 10 in
        // an item of 50 frames give 1 to 9, 10 to 10 and 10 to 50.
        b->setLastFrame(std::max(b->firstFrame(), bookmarks->at(i + 1)->firstFrame() - 1));
        b->setLastTC(timecode(b->lastFrame()));
    }
    loadActiveBookmarks();
    emit bookmarksChanged();
}

// The position in list order of the first looping bookmark, or -1 when there is none or no current
// item.
int ViewerBookmarks::loopingIndex() const
{
    const MoviePtr& current = m_state.mCurrentMovie();
    if (!current)
        return -1;
    const QList<BookmarkPtr>& bookmarks = current->bookmarkStore();
    for (int i = 0; i < bookmarks.size(); ++i)
        if (bookmarks.at(i)->loopStatus())
            return i;
    return -1;
}

// Needs a current item and an index inside its list, which the callers make sure of. Earlier loops
// are stopped first, so the target ends up as the one bookmark marked as looping; the state's loop
// flag is already on and stays so.
void ViewerBookmarks::moveLoopTo(int index, bool checkBound)
{
    const QList<BookmarkPtr>& bookmarks = m_state.mCurrentMovie()->bookmarkStore();
    for (const BookmarkPtr& b : bookmarks)
        stopLooping(*b);
    const BookmarkPtr target = bookmarks.at(index);
    startLooping(target);
    if (checkBound && boundCheck(*target))
        return;
    m_playbackRange.showLoopRange();
    if (target->firstFrame() >= 0) {
        seekToFrame(target->firstFrame());
        loadActiveBookmarks();
    }
    emit bookmarksChanged();
}

void ViewerBookmarks::goToNextBookmark(const Sender&)
{
    const MoviePtr& current = m_state.mCurrentMovie();
    if (!current)
        return;
    // Without a loop the press just seeks; a negative frame number means there is no further
    // bookmark.
    if (!m_state.loopMovie()) {
        const qint64 frame = current->nextBookmarkFrameNumber(m_state.currentFrameNumber());
        if (frame >= 0) {
            seekToFrame(frame);
            loadActiveBookmarks();
        }
        return;
    }
    const int looping = loopingIndex();
    // The loop does not wrap round: at the last bookmark, or when no bookmark is marked as
    // looping, the press does nothing.
    if (looping < 0 || looping == current->bookmarkStore().size() - 1)
        return;
    moveLoopTo(looping + 1, true);
}

void ViewerBookmarks::goToPreviousBookmark(const Sender&)
{
    const MoviePtr& current = m_state.mCurrentMovie();
    if (!current)
        return;
    const qint64 frame = m_state.currentFrameNumber();
    if (!m_state.loopMovie()) {
        const qint64 previous = current->previousBookmarkFrameNumber(frame);
        if (previous >= 0) {
            seekToFrame(previous);
            loadActiveBookmarks();
        }
        return;
    }
    const int looping = loopingIndex();
    if (looping < 0)
        return;
    // During playback the loop moves back at once, as the running frame would hardly ever be the
    // exact start that the paused case asks for.
    if (m_state.isPlaying()) {
        if (looping > 0)
            moveLoopTo(looping - 1, false);
        return;
    }
    // When paused away from the loop's start, the press seeks to the previous bookmark frame and
    // leaves the loop where it is. At the start itself, the next press moves the loop to the
    // bookmark before.
    if (frame != current->bookmarkStore().at(looping)->firstFrame()) {
        const qint64 previous = current->previousBookmarkFrameNumber(frame);
        if (previous >= 0) {
            seekToFrame(previous);
            loadActiveBookmarks();
        }
        return;
    }
    if (looping > 0)
        moveLoopTo(looping - 1, true);
}

void ViewerBookmarks::activateBookmarkLoop(const Sender&)
{
    const MoviePtr& current = m_state.mCurrentMovie();
    if (!current)
        return;
    if (m_state.loopMovie()) {
        if (stopAllLoops(*current))
            m_state.setLoopMovie(false);
        m_playbackRange.hideRangeIndicators();
        emit bookmarksChanged();
        return;
    }
    const QList<BookmarkPtr>& bookmarks = current->bookmarkStore();
    if (bookmarks.isEmpty())
        return;
    // Prefers a bookmark at the current frame, as of the last loadActiveBookmarks, and falls back
    // to the first in the list.
    const BookmarkPtr b = m_activeBookmarks.isEmpty() ? bookmarks.first() : m_activeBookmarks.first();
    startLooping(b);
    m_state.setLoopMovie(true);
    if (!boundCheck(*b)) {
        m_playbackRange.showLoopRange();
        // During playback the picture is not moved here; when paused it goes to the loop's start.
        if (b->firstFrame() >= 0 && !m_state.isPlaying())
            seekToFrame(b->firstFrame());
    }
    loadActiveBookmarks();
    emit bookmarksChanged();
}

void ViewerBookmarks::clearTableSelection()
{
    emit selectionCleared();
}
