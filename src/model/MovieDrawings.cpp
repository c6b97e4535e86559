/*
 * Keeps a movie's drawings in a map by frame key, calling displayDrawingIcon() after each change,
 * and takes back strokes from bookmarks.
 */
#include "Movie.h"

#include "model/DrawingDictionary.h"

void Movie::addDrawingToMovie(const QVariantMap& drawing, const QString& frameKey)
{
    QVariantMap entry = m_movieDrawings.contains(frameKey) ? m_movieDrawings.value(frameKey).toMap()
                                                           : DrawingDictionary::empty();
    DrawingDictionary::append(entry, drawing);
    // toMap() returned a copy, so the extended entry has to be stored again.
    m_movieDrawings.insert(frameKey, entry);
    displayDrawingIcon();
}

void Movie::removeDrawingFromMovieForFrame(const QString& frameKey)
{
    m_movieDrawings.remove(frameKey);
    displayDrawingIcon();
}

void Movie::removeLastStrokesFromBookmarks(const QList<BookmarkPtr>& bookmarks)
{
    // Runs backwards, so just the last bookmark with drawings loses a stroke.
    for (auto it = bookmarks.crbegin(); it != bookmarks.crend(); ++it) {
        if ((*it)->hasDrawings()) {
            DrawingDictionary::removeLastStroke((*it)->mutableDrawings());
            return;
        }
    }
}
