#pragma once

#include "platform/media/MovieSound.h"
#include "platform/media/VideoFrame.h"

#include <QObject>
#include <QString>

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

class FrameGrabber;

// B's frames while two versions are compared, decoded on a thread of its own
// with a decoder of its own, so neither side waits on the other's GOP. The
// frame asked for comes first; while nothing else is asked the next few in
// the direction of play are decoded ahead and kept. B's sound tracks are
// read there too. Results reach the main thread as signals. Made and asked
// on the main thread.
class CompareDecoder final : public QObject {
    Q_OBJECT
public:
    // Where B's sound comes from: none when `path` is empty; tracks of B's own
    // file are placed from B's first frame, a linked file's as the file says.
    struct SoundSource {
        QString path;
        bool fromFirstFrame = false;
    };
    CompareDecoder(const QString& path, SoundSource sound);
    ~CompareDecoder() override;

    // The frame (from 1) and the frames after it in `direction` (1 or -1) to come.
    void request(qint64 frame, int direction);

signals:
    // The file was opened (its frame count, mean rate and its sound tracks,
    // none when they cannot be read), or could not be, with the reason.
    void opened(qint64 frameCount, double fps, const QList<SoundTrack>& sound);
    void failed(const QString& reason);
    void frameReady(qint64 frame, const VideoFramePtr& picture);

private:
    void run(const QString& path, const SoundSource& sound);
    bool nextToDecode(qint64* frame);

    static constexpr qint64 aheadFrames = 8;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stopping = false;            // guarded by m_mutex
    qint64 m_wanted = 0;                // guarded by m_mutex
    int m_direction = 1;                // guarded by m_mutex
    bool m_wantedSent = false;          // guarded by m_mutex
    qint64 m_frameCount = 0;            // guarded by m_mutex
    std::map<qint64, VideoFramePtr> m_cache;  // guarded by m_mutex
    std::thread m_thread;
};
