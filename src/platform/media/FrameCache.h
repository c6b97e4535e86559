#pragma once

#include "VideoFrame.h"

#include <map>
#include <mutex>

// Decoded frames by frame number within a byte budget, shared by a movie's
// playback and prefetch threads (all calls are thread-safe). When over budget
// it evicts the frame farthest from the focus, counting frames behind the
// playing direction double, so what is about to be shown stays.
class FrameCache {
public:
    explicit FrameCache(qint64 byteBudget);

    VideoFramePtr find(qint64 frame) const;
    bool contains(qint64 frame) const;
    void insert(const VideoFramePtr& frame);
    // Whether a frame inserted now would stay: there is room, or something farther
    // from the focus would go first. Lets decoders stop before decoding frames
    // the cache would evict at once.
    bool wouldKeep(qint64 frame) const;
    void setFocus(qint64 frame, int direction);  // direction +1 forward, -1 backward
    void clear();

    qint64 byteSize() const;
    qint64 byteBudget() const { return m_budget; }
    // Frames of the size of those held that the budget takes; 0 while it holds none.
    qint64 framesThatFit() const;

private:
    double costOf(qint64 frame) const;
    void evictLocked();

    mutable std::mutex m_mutex;
    std::map<qint64, VideoFramePtr> m_frames;
    qint64 m_bytes = 0;
    const qint64 m_budget;
    qint64 m_focus = 1;
    int m_direction = 1;
};
