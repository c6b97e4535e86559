/*
 * Pairs a frame index with a frame source opened on that same index, so a time looked up in one
 * names a frame of the other. open returns a grabber only when both exist, which lets the other
 * methods use them unchecked.
 */
#include "FrameGrabber.h"

#include "MediaOpening.h"

std::unique_ptr<FrameGrabber> FrameGrabber::open(const QString& path, QString* error, int decoderThreads)
{
    std::unique_ptr<FrameGrabber> grabber(new FrameGrabber);
    grabber->m_index = loadFrameIndex(path, error);
    if (!grabber->m_index)
        return {};
    grabber->m_source = openFrameSource(path, grabber->m_index, decoderThreads, error);
    if (!grabber->m_source)
        return {};
    return grabber;
}

FrameGrabber::~FrameGrabber() = default;

const FrameIndex& FrameGrabber::index() const
{
    return *m_index;
}

VideoFramePtr FrameGrabber::frame(qint64 number)
{
    return m_source->readFrame(number);
}

VideoFramePtr FrameGrabber::frameAtTime(MediaTime movieTime)
{
    return m_source->readFrame(m_index->frameAtTime(movieTime));
}
