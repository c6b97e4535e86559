#pragma once

#include "FrameSource.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <vector>

class FrameCache;

// Internal to the media engine: decoder lanes, each a thread with its own demuxer
// and decoder, that put into the cache the frames playback shows next, so that
// presenting never waits on a decoder.
//
// Playback says what it will show (follow): every stride-th frame from the focus
// in the playing direction. Lanes take the nearest frames not cached yet:
// intra-only frames one at a time, in parallel; forward, the rest of a GOP;
// backward, segments at the end of a GOP (decoded from its key frame, only the
// segment kept), so one lane decodes the next-earlier segment while another's is
// shown. Segments are half of what the cache keeps ahead of the focus. While
// playing, a lane may start a GOP before the frames it keeps fit in the cache,
// and waits before storing the first that does not. Stopped, the lanes fill the
// GOP before the focus (or the one before that) for backward steps. A change of
// direction or stride, or a seek, ends the runs in progress: the latest request
// wins. Frames a run could not decode are not tried again by the same plan.
class PrefetchWorker {
public:
    using SourceFactory = std::function<std::unique_ptr<FrameSource>()>;
    using Clock = std::chrono::steady_clock;

    PrefetchWorker(SourceFactory factory, std::shared_ptr<const FrameIndex> index, FrameCache& cache, int lanes);
    ~PrefetchWorker();

    // Lanes for a movie on the cores this process may run on: two for GOP codecs
    // (the second overlaps the first), up to four for intra-only ones.
    static int lanesFor(const FrameIndex& index);
    // Decoder threads for each lane: intra-only lanes share the cores out, so a
    // frame's latency does not grow with their number; GOP codecs take the
    // decoder's own choice.
    static int decoderThreadsFor(const FrameIndex& index);

    // Any thread. framesPerSecond is the rate frames are shown at; 0 when stopped.
    void follow(qint64 focus, int direction, qint64 stride, double framesPerSecond);
    // Stopped at the frame: fill what backward steps from it show.
    void prefetchBefore(qint64 frame) { follow(frame, -1, 1, 0); }
    // The frame once a lane has decoded it. With a deadline, waits for it until
    // then; without, only while a lane is decoding it. Null when it is not there
    // (the caller decodes it itself or drops it). Any thread but a lane's.
    VideoFramePtr waitForFrame(qint64 frame, std::optional<Clock::time_point> deadline = std::nullopt);
    // Blocks until no lane has work left (tests, bench). Lanes waiting for room
    // in the cache count as idle.
    void waitUntilIdle();
    // Measured seconds a lane takes to decode one frame; 0 before the first.
    double secondsPerFrame() const;
    int laneCount() const { return int(m_lanes.size()); }
    // False once a lane could not open its own decoder.
    bool decodes() const;
    // How many frames ahead of the focus the lanes keep in the cache.
    qint64 framesAhead() const;

private:
    struct Job {
        quint64 generation = 0;
        std::vector<qint64> frames;  // ascending: the order a decoder produces them
        size_t next = 0;
    };
    struct Lane {
        std::unique_ptr<FrameSource> source;
        std::optional<Job> job;
        bool waitingForRoom = false;
        qint64 lastRead = 0;
        std::thread thread;
    };

    void run(Lane& lane);
    void decodeJob(Lane& lane, std::unique_lock<std::mutex>& lock);
    std::optional<Job> nextJobLocked() const;
    bool neededLocked(qint64 frame) const;
    bool coveredLocked(qint64 frame) const;
    bool aheadOfFocusLocked(qint64 frame) const;
    bool roomForLocked(qint64 frame) const;
    qint64 windowLocked() const;
    qint64 reachLocked() const;
    bool idleLocked() const;
    qint64 framesDecodedFor(const Lane& lane, qint64 frame) const;

    SourceFactory m_factory;
    std::shared_ptr<const FrameIndex> m_index;
    FrameCache& m_cache;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;      // lanes: new request, focus moved, quit
    std::condition_variable m_progress;  // waiters: a frame was stored, a run ended
    qint64 m_focus = 0;                  // 0: nothing asked yet
    int m_direction = -1;
    qint64 m_stride = 1;
    double m_framesPerSecond = 0;
    quint64 m_generation = 0;
    std::map<qint64, int> m_waiting;     // frames a caller waits for, with how many callers
    std::map<qint64, VideoFramePtr> m_handedOver;  // waited-for frames, also when the cache could not keep them
    std::set<qint64> m_undecodable;      // frames this plan could not decode: not tried again
    double m_secondsPerFrame = 0;
    bool m_quit = false;
    bool m_broken = false;
    std::vector<std::unique_ptr<Lane>> m_lanes;
};
