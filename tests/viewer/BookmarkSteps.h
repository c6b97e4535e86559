#pragma once

#include "platform/settings/Settings.h"
#include "viewer/ViewerBookmarks.h"
#include "viewer/ViewerState.h"

#include <QStringList>

#include <functional>

// Bookmarks made and read as the reviewer makes them, over a viewer's state
// and bookmark feature: seek to the first frame, add, then trim.
struct BookmarkSteps {
    ViewerState& state;
    ViewerBookmarks& bookmarks;
    std::function<void(qint64)> seek;

    const QList<BookmarkPtr>& store() const { return state.mCurrentMovie()->bookmarkStore(); }

    // A bookmark over first..last; one starting past the item's end (from a
    // longer version of the file) is moved there afterwards.
    BookmarkPtr add(qint64 first, qint64 last, const QString& text = {}) const
    {
        const QList<BookmarkPtr> before = store();
        seek(first);
        Settings::bookmarkDuration.set(last - first + 1);
        bookmarks.addBookmark(Sender::none());
        for (const BookmarkPtr& b : store())
            if (!before.contains(b)) {
                b->setOverlayString(text);
                b->setFirstFrame(first);
                b->setLastFrame(last);
                bookmarks.sortBookmarks();
                return b;
            }
        return nullptr;
    }

    void press(int tag, const BookmarkPtr& b) const { bookmarks.bookmarkButtonPress(Sender::withTag(tag), b); }

    // "first-last" of every bookmark in store order.
    QStringList ranges() const
    {
        QStringList out;
        for (const BookmarkPtr& b : store())
            out << QStringLiteral("%1-%2").arg(b->firstFrame()).arg(b->lastFrame());
        return out;
    }
};
