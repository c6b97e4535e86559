/*
 * Answers questions about the current item from its record, its opened movie and its timecodes,
 * with a fallback where one is absent: null pointers, rate 0, frame 1 or time 0.
 */
#include "ViewerState.h"

#include "platform/media/MediaMovie.h"

ViewerState::ViewerState()
{
    m_movieAC.setContent(m_movieACContent, m_movieACContent.get());
    m_timer.setTimerType(Qt::PreciseTimer);
}

MediaMovie* ViewerState::movie() const
{
    // Borrowed from the item, so it must not be kept once the item's movie is replaced or cleared.
    return m_currentMovie ? m_currentMovie->mQTMovie().get() : nullptr;
}

const Timecode::SourceTimecode* ViewerState::firstSourceTimecode() const
{
    // Points into m_timeCodeData; the next setTimeCodeData makes it invalid.
    return m_timeCodeData && !m_timeCodeData->isEmpty() ? &m_timeCodeData->first() : nullptr;
}

QString ViewerState::computeTimecodeFromFrameNumber(qint64 frameNumber) const
{
    const float fps = m_currentMovie ? m_currentMovie->mMovieFPS() : 0.0f;
    return Timecode::stringFromFrameNumber(frameNumber, fps, firstSourceTimecode());
}

qint64 ViewerState::currentFrameNumber() const
{
    // The engine's frame index knows the frame exactly, also for variable-rate
    // items, where a rate times seconds is only an estimate.
    const MediaMovie* m = movie();
    return m ? m->currentFrame() : 1;
}

double ViewerState::currentTimeSeconds() const
{
    const MediaMovie* m = movie();
    if (!m)
        return 0.0;
    const MediaTime now = m->currentTime();
    return Timecode::secondsOf(now.value, now.scale);
}
