/*
 * Derives a sorted copy and the count text from m_movieList, whose own order stays unchanged.
 */
#include "Playlist.h"

#include <algorithm>

QList<MoviePtr> Playlist::moviesInListOrder() const
{
    QList<MoviePtr> movies = m_movieList;
    // Stable, so items with equal sortOrder keep their list order.
    std::stable_sort(movies.begin(), movies.end(),
                     [](const MoviePtr& a, const MoviePtr& b) { return a->sortOrder() < b->sortOrder(); });
    return movies;
}

void Playlist::updateCount()
{
    m_itemCount = m_movieList.isEmpty() ? QStringLiteral("") : QString::asprintf("%li", static_cast<long>(m_movieList.size()));
}
