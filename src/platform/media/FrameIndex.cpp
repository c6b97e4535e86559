/*
 * Converts between frame numbers, stream ticks and movie times by binary search over the sorted
 * frame starts. The constructor brings the end, key frames and byte positions into a consistent
 * form once, and the const lookups rely on that without checking again. Frame k sits at m_starts[k
 * - 1], and movie times are ticks counted from the first start, multiplied by m_num in the scale
 * m_den.
 */
#include "FrameIndex.h"

#include <algorithm>

FrameIndex::FrameIndex(std::vector<qint64> startTicks, qint64 endTick, int tickNum, int tickDen,
                       std::vector<qint64> keyFrames, bool intraOnly, std::vector<qint64> keyPositions)
    : m_starts(std::move(startTicks))
    , m_keys(std::move(keyFrames))
    , m_keyPositions(std::move(keyPositions))
    , m_num(tickNum > 0 ? tickNum : 1)
    , m_den(tickDen > 0 ? tickDen : 1)
    , m_intraOnly(intraOnly)
{
    // The last frame lasts at least one tick, whatever end was passed in.
    m_end = m_starts.empty() ? 0 : std::max(endTick, m_starts.back() + 1);
    // Checked before the key list is changed below: clearing it, or putting frame 1 in front,
    // would break the pairing of keys and positions.
    const bool positionsFit =
        m_keyPositions.size() == m_keys.size()
        && (m_intraOnly ? m_keys.size() == m_starts.size() : !m_keys.empty() && m_keys.front() == 1);
    if (!positionsFit)
        m_keyPositions.clear();
    if (m_intraOnly)
        m_keys.clear();
    else if (m_keys.empty() || m_keys.front() != 1)
        m_keys.insert(m_keys.begin(), 1);
    // With 100 frames and keys 1, 41 and 81 the distances are 40 and 40, and the last group runs
    // to the end with 101 - 81 = 20, so the result is 40. Intra-only streams keep the default of
    // 1.
    qint64 previous = 1;
    for (qint64 key : m_keys) {
        m_longestGop = std::max(m_longestGop, key - previous);
        previous = key;
    }
    if (!m_intraOnly)
        m_longestGop = std::max(m_longestGop, frameCount() + 1 - previous);
}

MediaTime FrameIndex::duration() const
{
    return {m_starts.empty() ? 0 : (m_end - m_starts.front()) * m_num, m_den};
}

qint64 FrameIndex::ticksOfFrame(qint64 frame) const
{
    if (m_starts.empty())
        return 0;
    return m_starts[size_t(std::clamp<qint64>(frame, 1, frameCount()) - 1)];
}

MediaTime FrameIndex::timeOfFrame(qint64 frame) const
{
    return movieTimeOfTicks(ticksOfFrame(frame));
}

MediaTime FrameIndex::frameDuration(qint64 frame) const
{
    if (m_starts.empty())
        return {0, m_den};
    const qint64 k = std::clamp<qint64>(frame, 1, frameCount());
    const qint64 next = k < frameCount() ? m_starts[size_t(k)] : m_end;
    return {(next - m_starts[size_t(k - 1)]) * m_num, m_den};
}

qint64 FrameIndex::frameAtTicks(qint64 ticks) const
{
    // The number of starts at or before ticks is the frame number. For starts 0, 10, 20: 15 gives
    // 2, -1 gives 0, and 99 still gives 3.
    const auto after = std::upper_bound(m_starts.begin(), m_starts.end(), ticks);
    return qint64(after - m_starts.begin());
}

qint64 FrameIndex::frameAtTime(MediaTime time) const
{
    if (m_starts.empty())
        return 0;
    return std::clamp<qint64>(frameAtTicks(ticksOfMovieTime(time)), 1, frameCount());
}

MediaTime FrameIndex::movieTimeOfTicks(qint64 ticks) const
{
    return {(ticks - originTicks()) * m_num, m_den};
}

qint64 FrameIndex::ticksOfMovieTime(MediaTime time) const
{
    const MediaTime inScale = time.rescaled(m_den);
    // Division truncates towards zero, so negative times are corrected to round down: -3 with
    // m_num 2 gives -1, then -2.
    qint64 ticks = inScale.value / m_num;
    if (inScale.value % m_num != 0 && inScale.value < 0)
        --ticks;
    return originTicks() + ticks;
}

qint64 FrameIndex::keyFrameAtOrBefore(qint64 frame) const
{
    if (m_starts.empty())
        return 0;
    const qint64 k = std::clamp<qint64>(frame, 1, frameCount());
    if (m_intraOnly)
        return k;
    const auto after = std::upper_bound(m_keys.begin(), m_keys.end(), k);
    return after == m_keys.begin() ? 1 : *(after - 1);
}

qint64 FrameIndex::bytePositionOfKeyFrame(qint64 keyFrame) const
{
    // -1 tells the caller to seek by timestamp; a frame that is not a key frame gets it too.
    if (m_keyPositions.empty())
        return -1;
    if (m_intraOnly)
        return keyFrame >= 1 && keyFrame <= frameCount() ? m_keyPositions[size_t(keyFrame - 1)] : -1;
    const auto found = std::lower_bound(m_keys.begin(), m_keys.end(), keyFrame);
    if (found == m_keys.end() || *found != keyFrame)
        return -1;
    return m_keyPositions[size_t(found - m_keys.begin())];
}
