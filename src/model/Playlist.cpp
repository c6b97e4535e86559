/*
 * Turns the item count into text, empty for no movies.
 */
#include "Playlist.h"

void Playlist::updateCount()
{
    m_itemCount = m_movieList.isEmpty() ? QStringLiteral("") : QString::asprintf("%li", static_cast<long>(m_movieList.size()));
}
