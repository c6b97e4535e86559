#pragma once

#include "FrameSource.h"
#include "StillFileDecoder.h"
#include "platform/files/FrameSequence.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

// Internal to the media engine: the frames of a numbered-still sequence. Frame k
// is the file numbered first + k - 1; finding it is a file open. The frames are
// independent, so decoder threads of its own decode the next frames in the
// direction of the last requests (forwards or backwards) while the caller shows
// the current one, within a memory budget.
//
// A frame in a gap is the previous present frame, crossed out in red (with
// "MISSING FRAME" and its number where there are fonts), with its own number
// and time, and isMissing() set.
//
// Like every FrameSource, used by one thread at a time; its decoder threads are
// its own and joined on destruction.
class SequenceSource final : public FrameSource {
public:
    // decoders: threads decoding ahead; 0 decodes on the calling thread only.
    SequenceSource(FrameSequence sequence, std::shared_ptr<const FrameIndex> index, int decoders);
    ~SequenceSource() override;

    const FrameIndex& index() const override { return *m_index; }
    VideoFramePtr readFrame(qint64 k) override;
    // Frames of gaps handed out so far.
    qint64 missingFramesRead() const { return m_missingRead.load(); }

private:
    VideoFramePtr produce(qint64 k, StillFileDecoder& decoder);
    VideoFramePtr markedCopy(const VideoFramePtr& previous, qint64 k) const;
    qint64 lookAhead() const;
    void plan(qint64 k);
    bool wanted(qint64 k) const;
    void work();

    FrameSequence m_sequence;
    std::shared_ptr<const FrameIndex> m_index;
    StillFileDecoder m_ownDecoder;
    std::atomic<qint64> m_missingRead {0};

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    std::deque<qint64> m_queue;
    std::set<qint64> m_inFlight;
    std::map<qint64, VideoFramePtr> m_ready;
    qint64 m_last = 0;
    int m_direction = 1;
    qsizetype m_frameBytes = 0;
    bool m_quit = false;
    std::vector<std::thread> m_workers;
};
