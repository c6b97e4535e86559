#pragma once

#include "platform/media/VideoFrame.h"
#include "platform/picture/PictureScene.h"

#include <QOpenGLFunctions>
#include <QOpenGLShaderProgram>
#include <QOpenGLWidget>

#include <array>

class TRPlayerView;

// The GPU path of the picture area: draws the view's scene in the
// compositor's order. Planar YUV frames (8 to 16 bits) are uploaded plane by
// plane and turned into RGB by a shader with the frame's colour matrix and
// range; other formats are converted in software and uploaded as RGBA. The
// stroke layer is a texture updated only where its pixels changed, blended as
// premultiplied alpha with the same placement as the picture. The picture it
// drew is kept between paints, so a new stroke segment redraws only the area
// it changed. Main thread only; the frame is kept until the next one.
class TRVideoSurface : public QOpenGLWidget, protected QOpenGLFunctions {
    Q_OBJECT
public:
    explicit TRVideoSurface(TRPlayerView& view);
    ~TRVideoSurface() override;

    void showFrame(const VideoFramePtr& frame);
    // Redraws the whole area, or only a part of it (area points).
    void updateAll();
    void updateArea(const QRect& area);

protected:
    void initializeGL() override;
    void resizeGL(int width, int height) override;
    void paintGL() override;

private:
    bool isPlanarYuv(const VideoFrame& frame) const;
    void uploadPlanes(const VideoFrame& frame);
    void uploadImage(const QImage& image);
    void uploadLayer(const QImage& layer);
    void drawPicture(const PictureScene& scene);
    void drawLayer(const PictureScene& scene);
    // A quad over the placement's visible frame, sampling `texture` (0..1) of the bound textures.
    void drawQuad(const PicturePlacement& placement, const QRectF& texture);
    void releaseTextures();

    TRPlayerView& m_view;
    VideoFramePtr m_frame;
    bool m_uploaded = false;
    bool m_yuv = false;
    QOpenGLShaderProgram m_yuvProgram;
    QOpenGLShaderProgram m_rgbProgram;
    QOpenGLShaderProgram m_layerProgram;
    std::array<GLuint, 3> m_textures {};
    GLuint m_layerTexture = 0;
    QSize m_layerSize;
    bool m_whole = true;
    QRect m_dirty;
};
