#pragma once

#include "platform/media/FrameSink.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>

#include <atomic>
#include <mutex>

class TRPlayerView;

// The frame sink of every movie the viewer plays. The playback thread hands
// frames in; the latest one is passed to the video view on the main thread
// (older undelivered frames are replaced, so a slow paint never holds up
// playback). The view may change or go away while frames arrive.
class ViewerFrameRelay final : public QObject, public FrameSink {
    Q_OBJECT
public:
    ViewerFrameRelay();

    // Playback thread.
    void presentFrame(const VideoFramePtr& frame) override;

    // Main thread.
    void setView(TRPlayerView* view);
    // The last frame delivered to the main thread.
    VideoFramePtr lastFrame() const { return m_shown; }
    // Starts a measurement: firstFrameShown() reports the time to the next frame.
    void markRequest();

signals:
    // A frame reached the main thread (after a markRequest, with the milliseconds since it).
    void frameDelivered(qint64 frameNumber);
    void firstFrameShown(qint64 milliseconds);

private:
    void deliver();

    std::mutex m_mutex;
    VideoFramePtr m_pending;  // guarded by m_mutex
    bool m_posted = false;    // guarded by m_mutex
    VideoFramePtr m_shown;
    QPointer<TRPlayerView> m_view;
    QElapsedTimer m_sinceRequest;
    bool m_measuring = false;
};
