#pragma once

#include "platform/media/VideoFrame.h"
#include "platform/picture/GlColourSteps.h"
#include "platform/picture/PictureScene.h"

#include <QOpenGLFunctions>
#include <QOpenGLShaderProgram>

#include <array>
#include <memory>

// The OpenGL path of the picture area: draws a scene, in the compositor's
// order, into the framebuffer bound in the current context. Planar YUV frames
// (8 to 16 bits) are uploaded plane by plane and turned into RGB by a shader
// with the frame's colour matrix and range. Where the context has 16-bit and
// float textures, RGB deeper than 8 bits keeps its precision: planar RGB of 9
// to 16 bits and scene-linear (float) planes, the latter shown through the
// same display transform as on the CPU, and packed 16-bit RGB. Other frames
// and plain pictures are uploaded as 8-bit RGBA. The grade runs in the same shader, on each sampled
// point, so it costs no copy of the frame. The stroke layer is a texture
// updated only where its pixels changed, blended as premultiplied alpha with
// the same placement as the picture; the mask bars are blended over the area.
// A colour-managed scene swaps in shaders with the chain's two generated
// steps around the grade; they and their tables are built when the chain
// changes, never per frame.
//
// Owns its textures in the context that was current at initialize(); every
// call needs that context current, from the thread it belongs to.
class GlPictureRenderer : protected QOpenGLFunctions {
public:
    GlPictureRenderer() = default;
    GlPictureRenderer(const GlPictureRenderer&) = delete;
    GlPictureRenderer& operator=(const GlPictureRenderer&) = delete;

    // Compiles the shaders and makes the textures.
    void initialize();
    // Lets the textures go (before the context is destroyed).
    void release();

    // The picture to draw from the next paint: a decoded frame, or (without
    // one) the scene's RGB picture. The frame is kept until the next one.
    void setFrame(const VideoFramePtr& frame);
    // Draws the scene over a viewport of `pixels`; the stroke layer's rows in
    // `changedLayerRows` are uploaded again (the whole layer when its size changed).
    // The viewport's lower-left corner lies at `origin` (pixels), for a side of a compare.
    void paint(const PictureScene& scene, QSize pixels, const QRect& changedLayerRows, QPoint origin = {});

private:
    enum class Planes { Rgba, Yuv, RgbPlanes, Rgb16 };

    bool isPlanarYuv(const VideoFrame& frame);
    bool takesDeepTextures();
    Planes planesOf(const VideoFrame& frame);
    void uploadPlanes(const VideoFrame& frame);
    void uploadRgbPlanes(const VideoFrame& frame);
    void uploadRgb16(const VideoFrame& frame);
    void uploadImage(const QImage& image);
    void uploadLayer(const QImage& layer, const QRect& changedRows);
    void drawPicture(const PictureScene& scene);
    void setYuvUniforms(QOpenGLShaderProgram& program, const VideoFrame& frame);
    void setRgbPlanesUniforms(QOpenGLShaderProgram& program, const VideoFrame& frame);
    QOpenGLShaderProgram* programFor(Planes planes, bool managed);
    void setGradeUniforms(QOpenGLShaderProgram& program, const PictureGrade& grade);
    // Builds the managed shaders and tables for a new chain; whether the picture is drawn managed.
    bool prepareColour(const std::shared_ptr<const ColourTransform>& colour);
    void drawLayer(const PictureScene& scene, const QRect& changedRows);
    void drawMask(const PictureScene& scene);
    void drawFlash(const PictureScene& scene);
    // A quad over the placement's visible frame, sampling `texture` (0..1) of the bound textures.
    void drawQuad(const PicturePlacement& placement, const QRectF& texture);
    // A quad over a rectangle of area points, unmirrored.
    void drawAreaQuad(QSize area, const QRectF& rect);
    void drawVertices(const QPointF (&corners)[4], const QPointF (&uv)[4]);

    VideoFramePtr m_frame;
    qint64 m_uploadedImage = 0;
    bool m_uploaded = false;
    Planes m_planes = Planes::Rgba;
    bool m_deepTextures = false;  // the context takes 16-bit and float textures, and their shader built
    QOpenGLShaderProgram m_yuvProgram;
    QOpenGLShaderProgram m_rgbProgram;
    QOpenGLShaderProgram m_rgbPlanesProgram;
    QOpenGLShaderProgram m_layerProgram;
    QOpenGLShaderProgram m_fillProgram;
    // After the three planes.
    static constexpr int firstColourUnit = 3;
    std::shared_ptr<const ColourTransform> m_colour;
    std::unique_ptr<QOpenGLShaderProgram> m_managedYuvProgram;
    std::unique_ptr<QOpenGLShaderProgram> m_managedRgbProgram;
    std::unique_ptr<QOpenGLShaderProgram> m_managedRgbPlanesProgram;
    GlColourSteps m_colourSteps;
    std::array<GLuint, 3> m_textures {};
    GLuint m_layerTexture = 0;
    QSize m_layerSize;
    bool m_initialized = false;
};
