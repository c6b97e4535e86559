#pragma once

#include "platform/media/VideoFrame.h"

#include <QOpenGLFunctions>
#include <QOpenGLShaderProgram>
#include <QOpenGLWidget>

#include <array>

// The GPU side of the video view: planar YUV frames (8 to 16 bits) are
// uploaded plane by plane and turned into RGB by a shader with the frame's
// colour matrix and range; other formats are converted in software and
// uploaded as RGBA. Main thread only; the frame is kept until the next one.
class TRVideoSurface : public QOpenGLWidget, protected QOpenGLFunctions {
    Q_OBJECT
public:
    explicit TRVideoSurface(QWidget* parent = nullptr);
    ~TRVideoSurface() override;

    void showFrame(const VideoFramePtr& frame);

protected:
    void initializeGL() override;
    void paintGL() override;

private:
    bool isPlanarYuv(const VideoFrame& frame) const;
    void uploadPlanes(const VideoFrame& frame);
    void uploadImage(const QImage& image);
    void releaseTextures();

    VideoFramePtr m_frame;
    bool m_uploaded = false;
    bool m_yuv = false;
    QSize m_pictureSize;
    QOpenGLShaderProgram m_yuvProgram;
    QOpenGLShaderProgram m_rgbProgram;
    std::array<GLuint, 3> m_textures {};
};
