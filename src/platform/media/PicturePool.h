#pragma once

// Internal to the media engine: picture buffers shared by the decoders of one
// movie. Each decoder keeps a pool of its own by default, and a pool never gives
// memory back: with frames from several decoders in the cache, every pool grows
// towards the cache's size. Sharing one bounds them all together by the frames
// alive at once: the cache's budget plus what the decoders hold.
#include "FfmpegHandles.h"

#include <map>
#include <mutex>

class PicturePool {
public:
    PicturePool() = default;
    ~PicturePool();
    PicturePool(const PicturePool&) = delete;
    PicturePool& operator=(const PicturePool&) = delete;

    // Before the decoder opens. The pool must outlive the decoder; pictures
    // still held after both are gone free themselves.
    void attach(AVCodecContext* decoder);

private:
    static int getBuffer(AVCodecContext* decoder, AVFrame* frame, int flags);
    AVBufferRef* buffer(size_t size);

    std::mutex m_mutex;
    std::map<size_t, AVBufferPool*> m_pools;
};
