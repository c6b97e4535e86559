#pragma once

#include "FrameSource.h"
#include "StillFileDecoder.h"
#include "platform/files/FrameSequence.h"

#include <atomic>
#include <memory>

// Internal to the media engine: the frames of a numbered-still sequence. Frame k
// is the file numbered first + k - 1; finding it is a file open. The frames are
// independent, so decoder threads decode the next frames in the direction and
// stride of each reader's last requests (forwards or backwards, every frame or
// every few when playback drops) while the readers show the
// current ones, within a memory budget. Sources of one movie (the same index:
// playback, the prefetch worker, stills) share those threads and the frames they
// decode, so no frame is decoded twice for them.
//
// A frame in a gap is the previous present frame, crossed out in red (with
// "MISSING FRAME" and its number where there are fonts), with its own number
// and time, and isMissing() set.
//
// Like every FrameSource, used by one thread at a time; the shared decoder
// threads end with the last source of the movie.
class SequenceSource final : public FrameSource {
public:
    // decoders: threads decoding ahead, when this source is the movie's first;
    // 0 decodes on the calling thread only.
    SequenceSource(FrameSequence sequence, std::shared_ptr<const FrameIndex> index, int decoders);
    ~SequenceSource() override;

    const FrameIndex& index() const override { return *m_index; }
    VideoFramePtr readFrame(qint64 k) override;

    // The decoder threads and decoded frames one movie's sources share.
    struct Pool;

private:
    std::shared_ptr<const FrameIndex> m_index;
    std::shared_ptr<Pool> m_pool;
    StillFileDecoder m_ownDecoder;
    qint64 m_last = 0;      // guarded by the pool's mutex
    qint64 m_step = 1;      // guarded by the pool's mutex: the stride of the last requests
};
