#pragma once

#include "MediaTime.h"

#include <vector>

// The frames of one video stream in presentation order, numbered 1..N: the one
// answer to frame-to-time, time-to-frame and "which key frame to seek to".
//
// Stream values are the stream's own timestamps (ticks of num/den seconds).
// Movie times start at 0 at the start of frame 1 and use the scale den, so a
// non-zero stream start is hidden from callers. Samples an edit list cuts are
// not frames. Immutable once built; safe to share between threads.
class FrameIndex {
public:
    FrameIndex() = default;
    // startTicks: presentation timestamps of the frames, ascending and distinct.
    // endTick: end of the last frame. keyFrames: frame numbers a decoder can start
    // at, ascending (frame 1 is always treated as one). keyPositions: when given, the
    // byte offset of each key frame's packet (of every frame when intra-only), for
    // containers whose timestamp seeks cannot be trusted.
    FrameIndex(std::vector<qint64> startTicks, qint64 endTick, int tickNum, int tickDen,
               std::vector<qint64> keyFrames, bool intraOnly, std::vector<qint64> keyPositions = {});

    qint64 frameCount() const { return qint64(m_starts.size()); }
    bool isEmpty() const { return m_starts.empty(); }
    qint32 timeScale() const { return m_den; }
    bool isIntraOnly() const { return m_intraOnly; }
    MediaTime duration() const;

    MediaTime timeOfFrame(qint64 frame) const;       // start of the frame, clamped to 1..N
    MediaTime frameDuration(qint64 frame) const;
    qint64 frameAtTime(MediaTime time) const;        // the frame containing time, clamped; 0 when empty

    qint64 ticksOfFrame(qint64 frame) const;         // stream timestamp of the frame's start
    qint64 frameAtTicks(qint64 ticks) const;         // containing frame, 0 before frame 1
    qint64 originTicks() const { return m_starts.empty() ? 0 : m_starts.front(); }
    MediaTime movieTimeOfTicks(qint64 ticks) const;
    double secondsOfTicks(qint64 ticks) const { return double(ticks) * m_num / m_den; }
    qint64 ticksOfMovieTime(MediaTime time) const;

    qint64 keyFrameAtOrBefore(qint64 frame) const;
    // Byte offset of a key frame's packet, or -1 when seeks go by timestamp.
    qint64 bytePositionOfKeyFrame(qint64 keyFrame) const;
    // Largest distance between neighbouring key frames, in frames.
    qint64 longestGop() const { return m_longestGop; }

private:
    std::vector<qint64> m_starts;
    std::vector<qint64> m_keys;
    std::vector<qint64> m_keyPositions;  // parallel to m_keys, or empty
    qint64 m_end = 0;
    int m_num = 1;
    qint32 m_den = 1;
    bool m_intraOnly = false;
    qint64 m_longestGop = 1;
};
