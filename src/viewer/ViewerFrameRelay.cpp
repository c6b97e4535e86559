/*
 * Passes frames from the playback thread to the main thread through a single slot: presentFrame()
 * fills it and queues at most one deliver(), which empties it and shows the frame.
 */
#include "ViewerFrameRelay.h"

#include "viewer/TRPlayerView.h"

ViewerFrameRelay::ViewerFrameRelay() = default;

void ViewerFrameRelay::presentFrame(const VideoFramePtr& frame)
{
    std::lock_guard lock(m_mutex);
    m_pending = frame;
    if (m_posted)
        return;
    m_posted = true;
    QMetaObject::invokeMethod(this, &ViewerFrameRelay::deliver, Qt::QueuedConnection);
}

void ViewerFrameRelay::setView(TRPlayerView* view)
{
    m_view = view;
    if (m_view && m_shown)
        m_view->showFrame(m_shown);
}

void ViewerFrameRelay::markRequest()
{
    m_measuring = true;
    m_sinceRequest.start();
}

void ViewerFrameRelay::deliver()
{
    {
        std::lock_guard lock(m_mutex);
        m_shown = std::move(m_pending);
        m_pending.reset();
        // Cleared under the same lock that takes the frame, so a frame arriving afterwards queues
        // a new deliver().
        m_posted = false;
    }
    if (!m_shown)
        return;
    if (m_view)
        m_view->showFrame(m_shown);
    emit frameDelivered(m_shown->frameNumber());
    if (m_measuring) {
        m_measuring = false;
        emit firstFrameShown(m_sinceRequest.elapsed());
    }
}
