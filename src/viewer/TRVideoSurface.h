#pragma once

#include "platform/media/VideoFrame.h"
#include "platform/picture/CompareGlRenderer.h"
#include "platform/picture/GlPictureRenderer.h"

#include <QOpenGLWidget>

class TRPlayerView;

// The GPU path of the picture area: draws the view's scene with the OpenGL
// renderer of the compositor (the frame's planes converted and graded in one
// shader, the stroke layer, the mask bars). The picture it drew is kept
// between paints, so a new stroke segment redraws only the area it changed.
// Main thread only; the frame is kept until the next one.
class TRVideoSurface : public QOpenGLWidget {
    Q_OBJECT
public:
    explicit TRVideoSurface(TRPlayerView& view);
    ~TRVideoSurface() override;

    void showFrame(const VideoFramePtr& frame);
    // B's frame while comparing (none after).
    void showCompareFrame(const VideoFramePtr& frame);
    // Redraws the whole area, or only a part of it (area points).
    void updateAll();
    void updateArea(const QRect& area);

protected:
    void initializeGL() override;
    void resizeGL(int width, int height) override;
    void paintGL() override;

private:
    TRPlayerView& m_view;
    GlPictureRenderer m_renderer;
    CompareGlRenderer m_compareRenderer;
    VideoFramePtr m_frameA;
    VideoFramePtr m_frameB;
    // The last paint was a compare's.
    bool m_compared = false;
    bool m_whole = true;
    QRect m_dirty;
};
