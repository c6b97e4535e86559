/*
 * Keeps a bookmark's range, drawing and status images. The frame setters change one number alone;
 * an update method then derives another from the remaining two, so the caller chooses which number
 * gives way. Drawing edits go through DrawingDictionary.
 */
#include "Bookmark.h"

#include "model/DrawingDictionary.h"

#include <QUuid>
#include <QVariantList>

// Both ends count: first frame 10 and duration 5 end at 14.
Bookmark::Bookmark(int64_t firstFrame, int64_t duration, float fps)
    : m_firstFrame(firstFrame)
    , m_lastFrame(duration >= 1 ? firstFrame + duration - 1 : firstFrame)
    , m_duration(duration)
    , m_fps(fps)
    , m_activeImage(statusNone)
    , m_uniqueKey(QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper())
    , m_drawings(emptyDrawings())
    , m_loopImage(loopOffImage)
{
}

QVariantMap Bookmark::emptyDrawings()
{
    return DrawingDictionary::empty();
}

void Bookmark::addDrawingToBookmark(const QVariantMap& drawing)
{
    DrawingDictionary::append(m_drawings, drawing);
}

void Bookmark::removeDrawingFromBookmark()
{
    m_drawings = DrawingDictionary::empty();
}

void Bookmark::removeLastStrokeFromDrawing()
{
    // Replacing the whole dictionary also clears surplus elements in the other four arrays.
    if (DrawingDictionary::strokeCount(m_drawings) <= 1) {
        removeDrawingFromBookmark();
        return;
    }
    DrawingDictionary::removeLastStroke(m_drawings);
}

// A first frame moved past the last one collapses the range to that frame; m_duration keeps its
// value until updateDuration() is called.
void Bookmark::updateLastFrame()
{
    m_lastFrame = m_firstFrame <= m_lastFrame ? m_firstFrame + m_duration - 1 : m_firstFrame;
}

void Bookmark::updateDuration()
{
    m_duration = m_lastFrame + 1 - m_firstFrame;
}

void Bookmark::updateFirstFrame()
{
    m_firstFrame = m_lastFrame >= m_firstFrame ? m_lastFrame - m_duration + 1 : m_lastFrame;
}

void Bookmark::setActive(bool active)
{
    m_activeImage = statusNone;
    m_activeStrip = active ? activeStripImage : QString();
}

// Unmuting changes the flag alone; the images stay as they are until setActive() or a setter
// changes them.
void Bookmark::muteBookmark()
{
    if (!m_mute) {
        m_mute = true;
        m_activeImage = statusUnavailable;
        m_activeStrip.clear();
    } else {
        m_mute = false;
    }
}

bool Bookmark::hasDrawings() const
{
    return DrawingDictionary::strokeCount(m_drawings) > 0;
}

void Bookmark::computeTimecodeWithFrameNumber(int64_t frameNumber, float fps, const Timecode::SourceTimecode* offset)
{
    m_firstTC = Timecode::stringFromFrameNumber(frameNumber, fps, offset);
    m_lastTC = m_firstTC;
}
