/*
 * Fills a record from its three given values and derives the frame text from the number, so frame
 * 12 gives "12".
 */
#include "MovieBookmark.h"

MovieBookmark::MovieBookmark(const QString& timecode, int64_t frameNumber, const QString& description)
    : m_timecode(timecode)
    , m_frameNumber(frameNumber)
    , m_frameString(QString::asprintf("%li", static_cast<long>(frameNumber)))
    , m_description(description)
{
}
