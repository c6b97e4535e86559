/*
 * Answers which bookmarks lie at, before or after a frame by walking the bookmark store, leaving
 * muted ones out. Only bookmarksForFrame changes anything, namely the active marks.
 */
#include "Movie.h"

#include <algorithm>

QList<BookmarkPtr> Movie::bookmarksForFrame(int64_t frame)
{
    QList<BookmarkPtr> active;
    for (const BookmarkPtr& bookmark : bookmarkStore()) {
        // A muted bookmark is passed over before setActive, so it keeps whatever active mark it
        // had.
        if (bookmark->mute())
            continue;
        // Both ends count: a bookmark from 10 to 20 covers frames 10 and 20.
        const bool covers = bookmark->firstFrame() <= frame && frame <= bookmark->lastFrame();
        bookmark->setActive(covers);
        if (covers)
            active << bookmark;
    }
    return active;
}

int64_t Movie::nextBookmarkFrameNumber(int64_t frame) const
{
    int64_t next = -1;
    // The whole store is scanned for the smallest later start, so this does not rely on its order.
    // A negative next means nothing found yet. With starts 10, 30 and 20, frame 10 gives 20, as a
    // start on the frame itself does not count.
    for (const BookmarkPtr& bookmark : bookmarkStore())
        if (!bookmark->mute() && bookmark->firstFrame() > frame && (next < 0 || bookmark->firstFrame() < next))
            next = bookmark->firstFrame();
    return next;
}

int64_t Movie::previousBookmarkFrameNumber(int64_t frame) const
{
    int64_t previous = -1;
    for (const BookmarkPtr& bookmark : bookmarkStore())
        if (!bookmark->mute() && bookmark->firstFrame() < frame && bookmark->firstFrame() > previous)
            previous = bookmark->firstFrame();
    return previous;
}

BookmarkPtr Movie::previousBookmarkIDForFrame(int64_t frame) const
{
    // The store is sorted by first frame; the last unmuted one starting before
    // the frame is the one.
    const QList<BookmarkPtr>& store = bookmarkStore();
    for (auto it = store.crbegin(); it != store.crend(); ++it)
        if ((*it)->firstFrame() < frame && !(*it)->mute())
            return *it;
    return nullptr;
}
