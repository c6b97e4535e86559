/*
 * Keeps decoded frames in a map ordered by frame number and drops those farthest from the focus
 * once their bytes exceed the budget. Public methods that touch the frames, byte count or focus
 * take the mutex; costOf and evictLocked expect it to be held already, and calling a locking
 * method from them would deadlock.
 */
#include "FrameCache.h"

#include <algorithm>

FrameCache::FrameCache(qint64 byteBudget) : m_budget(byteBudget) {}

VideoFramePtr FrameCache::find(qint64 frame) const
{
    std::lock_guard lock(m_mutex);
    const auto found = m_frames.find(frame);
    return found == m_frames.end() ? nullptr : found->second;
}

bool FrameCache::contains(qint64 frame) const
{
    std::lock_guard lock(m_mutex);
    return m_frames.count(frame) > 0;
}

void FrameCache::insert(const VideoFramePtr& frame)
{
    if (!frame)
        return;
    std::lock_guard lock(m_mutex);
    // A frame number already present keeps its old frame, and its bytes are not counted twice.
    auto [position, inserted] = m_frames.emplace(frame->frameNumber(), frame);
    if (!inserted)
        return;
    m_bytes += frame->byteSize();
    evictLocked();
}

bool FrameCache::wouldKeep(qint64 frame) const
{
    std::lock_guard lock(m_mutex);
    if (m_frames.empty() || m_frames.count(frame))
        return true;
    // The size of the new frame is not known yet, so the average of those held stands in for it.
    const qint64 frameBytes = m_bytes / qint64(m_frames.size());
    if (m_bytes + frameBytes <= m_budget)
        return true;
    const double farthest = std::max(costOf(m_frames.begin()->first), costOf(std::prev(m_frames.end())->first));
    // A tie counts as not kept.
    return costOf(frame) < farthest;
}

void FrameCache::setFocus(qint64 frame, int direction)
{
    std::lock_guard lock(m_mutex);
    m_focus = frame;
    m_direction = direction < 0 ? -1 : 1;
    evictLocked();
}

void FrameCache::clear()
{
    std::lock_guard lock(m_mutex);
    m_frames.clear();
    m_bytes = 0;
}

qint64 FrameCache::byteSize() const
{
    std::lock_guard lock(m_mutex);
    return m_bytes;
}

qint64 FrameCache::framesThatFit() const
{
    std::lock_guard lock(m_mutex);
    if (m_frames.empty() || m_bytes <= 0)
        return 0;
    // The average can round down to 0, hence the lower bound of 1.
    return m_budget / std::max<qint64>(1, m_bytes / qint64(m_frames.size()));
}

// With focus 10 playing forward, frame 16 costs 6 and frame 7 also costs 6, being 3 behind.
double FrameCache::costOf(qint64 frame) const
{
    const qint64 ahead = (frame - m_focus) * m_direction;
    return ahead >= 0 ? double(ahead) : -2.0 * double(ahead);
}

void FrameCache::evictLocked()
{
    // Cost grows in both directions from the focus, so the costliest frame is at one end of the
    // map. On a tie the lower number goes. A single frame larger than the budget is evicted too,
    // leaving the cache empty.
    while (m_bytes > m_budget && !m_frames.empty()) {
        auto first = m_frames.begin();
        auto last = std::prev(m_frames.end());
        auto victim = costOf(first->first) >= costOf(last->first) ? first : last;
        m_bytes -= victim->second->byteSize();
        m_frames.erase(victim);
    }
}
