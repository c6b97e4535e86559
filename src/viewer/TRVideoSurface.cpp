#include "TRVideoSurface.h"

#include "viewer/TRPlayerView.h"

#include <QTransform>

#include <QMatrix3x3>

namespace {
const char* vertexShader = R"(
attribute vec2 position;
attribute vec2 texCoord;
varying vec2 uv;
void main() {
    uv = texCoord;
    gl_Position = vec4(position, 0.0, 1.0);
}
)";

const char* yuvShader = R"(
#ifdef GL_ES
precision highp float;
#endif
varying vec2 uv;
uniform sampler2D planeY;
uniform sampler2D planeU;
uniform sampler2D planeV;
uniform float sampleScale;
uniform vec3 offset;
uniform vec3 scale;
uniform mat3 toRgb;
void main() {
    vec3 yuv = vec3(texture2D(planeY, uv).r, texture2D(planeU, uv).r, texture2D(planeV, uv).r) * sampleScale;
    vec3 rgb = toRgb * ((yuv - offset) * scale);
    gl_FragColor = vec4(clamp(rgb, 0.0, 1.0), 1.0);
}
)";

// Stroke layers are premultiplied ARGB words, which arrive as B, G, R, A bytes.
const char* layerShader = R"(
#ifdef GL_ES
precision mediump float;
#endif
varying vec2 uv;
uniform sampler2D layer;
void main() {
    gl_FragColor = texture2D(layer, uv).bgra;
}
)";

const char* rgbShader = R"(
#ifdef GL_ES
precision mediump float;
#endif
varying vec2 uv;
uniform sampler2D picture;
void main() {
    gl_FragColor = vec4(texture2D(picture, uv).rgb, 1.0);
}
)";

struct Coefficients {
    float kr;
    float kb;
};

Coefficients coefficients(VideoFrame::ColourMatrix matrix)
{
    switch (matrix) {
    case VideoFrame::ColourMatrix::Bt709:
        return {0.2126f, 0.0722f};
    case VideoFrame::ColourMatrix::Bt2020:
        return {0.2627f, 0.0593f};
    default:
        return {0.299f, 0.114f};
    }
}

// Column-major YCbCr (Y, Cb, Cr centred) to RGB.
QMatrix3x3 rgbMatrix(VideoFrame::ColourMatrix matrix)
{
    const auto [kr, kb] = coefficients(matrix);
    const float kg = 1.0f - kr - kb;
    const float values[] = {
        1.0f, 0.0f, 2.0f * (1.0f - kr),
        1.0f, -2.0f * (1.0f - kb) * kb / kg, -2.0f * (1.0f - kr) * kr / kg,
        1.0f, 2.0f * (1.0f - kb), 0.0f,
    };
    return QMatrix3x3(values);
}
}

TRVideoSurface::TRVideoSurface(TRPlayerView& view) : QOpenGLWidget(&view), m_view(view)
{
    setUpdateBehavior(QOpenGLWidget::PartialUpdate);
}

TRVideoSurface::~TRVideoSurface()
{
    makeCurrent();
    releaseTextures();
    doneCurrent();
}

void TRVideoSurface::showFrame(const VideoFramePtr& frame)
{
    m_frame = frame;
    m_uploaded = false;
    updateAll();
}

void TRVideoSurface::updateAll()
{
    m_whole = true;
    update();
}

void TRVideoSurface::updateArea(const QRect& area)
{
    m_dirty |= area;
    update();
}

void TRVideoSurface::resizeGL(int, int)
{
    m_whole = true;
}

void TRVideoSurface::initializeGL()
{
    initializeOpenGLFunctions();
    m_yuvProgram.addShaderFromSourceCode(QOpenGLShader::Vertex, vertexShader);
    m_yuvProgram.addShaderFromSourceCode(QOpenGLShader::Fragment, yuvShader);
    m_yuvProgram.bindAttributeLocation("position", 0);
    m_yuvProgram.bindAttributeLocation("texCoord", 1);
    m_yuvProgram.link();
    m_rgbProgram.addShaderFromSourceCode(QOpenGLShader::Vertex, vertexShader);
    m_rgbProgram.addShaderFromSourceCode(QOpenGLShader::Fragment, rgbShader);
    m_rgbProgram.bindAttributeLocation("position", 0);
    m_rgbProgram.bindAttributeLocation("texCoord", 1);
    m_rgbProgram.link();
    m_layerProgram.addShaderFromSourceCode(QOpenGLShader::Vertex, vertexShader);
    m_layerProgram.addShaderFromSourceCode(QOpenGLShader::Fragment, layerShader);
    m_layerProgram.bindAttributeLocation("position", 0);
    m_layerProgram.bindAttributeLocation("texCoord", 1);
    m_layerProgram.link();
    glGenTextures(3, m_textures.data());
    glGenTextures(1, &m_layerTexture);
    m_layerSize = QSize();
    m_uploaded = false;
    m_whole = true;
    for (GLuint texture : {m_textures[0], m_textures[1], m_textures[2], m_layerTexture}) {
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
}

void TRVideoSurface::releaseTextures()
{
    if (m_textures[0] && context()) {
        glDeleteTextures(3, m_textures.data());
        glDeleteTextures(1, &m_layerTexture);
    }
    m_textures = {};
    m_layerTexture = 0;
}

bool TRVideoSurface::isPlanarYuv(const VideoFrame& frame) const
{
    if (frame.isRgb() || frame.planeCount() < 3 || frame.bitDepth() > 16)
        return false;
    const QString name = frame.pixelFormatName();
    if (!name.startsWith(QLatin1String("yuv")))
        return false;
    if (frame.bitDepth() == 8)
        return name.endsWith(QLatin1Char('p'));
    // Wider samples need 16-bit luminance textures, which OpenGL ES 2 lacks.
    return name.endsWith(QLatin1String("le")) && !context()->isOpenGLES();
}

void TRVideoSurface::uploadPlanes(const VideoFrame& frame)
{
    const int bytesPerSample = frame.bitDepth() > 8 ? 2 : 1;
    const GLenum type = bytesPerSample == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_BYTE;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (int plane = 0; plane < 3; ++plane) {
        const int width = plane == 0 ? frame.size().width() : -((-frame.size().width()) >> frame.chromaShiftX());
        const int height = plane == 0 ? frame.size().height() : -((-frame.size().height()) >> frame.chromaShiftY());
        glActiveTexture(GL_TEXTURE0 + plane);
        glBindTexture(GL_TEXTURE_2D, m_textures[plane]);
        if (!context()->isOpenGLES() || context()->format().majorVersion() >= 3)
            glPixelStorei(GL_UNPACK_ROW_LENGTH, frame.lineSize(plane) / bytesPerSample);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_LUMINANCE, width, height, 0, GL_LUMINANCE, type, frame.plane(plane));
    }
    if (!context()->isOpenGLES() || context()->format().majorVersion() >= 3)
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glActiveTexture(GL_TEXTURE0);
}

void TRVideoSurface::uploadImage(const QImage& image)
{
    const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m_textures[0]);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, rgba.width(), rgba.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.constBits());
}

void TRVideoSurface::paintGL()
{
    const PictureScene scene = m_view.scene();
    const qreal ratio = devicePixelRatioF();
    glViewport(0, 0, int(width() * ratio), int(height() * ratio));
    // A paint nobody asked for (the surface was made again) draws everything.
    const bool partial = !m_whole && !m_dirty.isEmpty();
    if (partial) {
        const QRect pixels = QRectF(QRectF(m_dirty).topLeft() * ratio, QRectF(m_dirty).size() * ratio).toAlignedRect();
        glEnable(GL_SCISSOR_TEST);
        glScissor(pixels.x(), int(height() * ratio) - pixels.bottom() - 1, pixels.width(), pixels.height());
    }
    glClearColor(scene.background.redF(), scene.background.greenF(), scene.background.blueF(), 1);
    glClear(GL_COLOR_BUFFER_BIT);
    if (!scene.placement.visibleFrame().isEmpty()) {
        if (scene.pictureShown && m_frame)
            drawPicture(scene);
        if (scene.drawings)
            drawLayer(scene);
    }
    if (partial)
        glDisable(GL_SCISSOR_TEST);
    m_whole = false;
    m_dirty = QRect();
}

void TRVideoSurface::drawQuad(const PicturePlacement& placement, const QRectF& texture)
{
    const QRectF visible = placement.visibleFrame();
    const QTransform toArea = placement.frameToArea();
    const QSizeF area = placement.area();
    const auto ndc = [&](QPointF framePoint) {
        const QPointF p = toArea.map(framePoint);
        return QPointF(2.0 * p.x() / area.width() - 1.0, 1.0 - 2.0 * p.y() / area.height());
    };
    const QPointF corners[] = {ndc(visible.topLeft()), ndc(visible.topRight()), ndc(visible.bottomLeft()),
                               ndc(visible.bottomRight())};
    const QPointF uv[] = {texture.topLeft(), texture.topRight(), texture.bottomLeft(), texture.bottomRight()};
    GLfloat quad[16];
    for (int i = 0; i < 4; ++i) {
        quad[4 * i] = GLfloat(corners[i].x());
        quad[4 * i + 1] = GLfloat(corners[i].y());
        quad[4 * i + 2] = GLfloat(uv[i].x());
        quad[4 * i + 3] = GLfloat(uv[i].y());
    }
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(GLfloat), quad);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(GLfloat), quad + 2);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glDisableVertexAttribArray(0);
    glDisableVertexAttribArray(1);
}

void TRVideoSurface::drawPicture(const PictureScene& scene)
{
    const VideoFrame& frame = *m_frame;
    if (!m_uploaded) {
        m_yuv = isPlanarYuv(frame);
        if (m_yuv)
            uploadPlanes(frame);
        else
            uploadImage(frame.toImage());
        m_uploaded = true;
    }

    QOpenGLShaderProgram& program = m_yuv ? m_yuvProgram : m_rgbProgram;
    program.bind();
    if (m_yuv) {
        const int depth = frame.bitDepth();
        const float maximum = float((1 << depth) - 1);
        const float unit = float(1 << (depth - 8));
        program.setUniformValue("planeY", 0);
        program.setUniformValue("planeU", 1);
        program.setUniformValue("planeV", 2);
        program.setUniformValue("sampleScale", depth > 8 ? 65535.0f / maximum : 1.0f);
        const float chromaZero = 128.0f * unit / maximum;
        if (frame.colourRange() == VideoFrame::ColourRange::Limited) {
            program.setUniformValue("offset", QVector3D(16.0f * unit / maximum, chromaZero, chromaZero));
            program.setUniformValue("scale", QVector3D(maximum / (219.0f * unit), maximum / (224.0f * unit),
                                                       maximum / (224.0f * unit)));
        } else {
            program.setUniformValue("offset", QVector3D(0.0f, chromaZero, chromaZero));
            program.setUniformValue("scale", QVector3D(1.0f, 1.0f, 1.0f));
        }
        program.setUniformValue("toRgb", rgbMatrix(frame.colourMatrix()));
        for (int plane = 0; plane < 3; ++plane) {
            glActiveTexture(GL_TEXTURE0 + plane);
            glBindTexture(GL_TEXTURE_2D, m_textures[plane]);
        }
        glActiveTexture(GL_TEXTURE0);
    } else {
        program.setUniformValue("picture", 0);
        glBindTexture(GL_TEXTURE_2D, m_textures[0]);
    }
    const QRectF frameRect = scene.placement.frame();
    const QRectF visible = scene.placement.visibleFrame();
    drawQuad(scene.placement, QRectF(visible.x() / frameRect.width(), visible.y() / frameRect.height(),
                                     visible.width() / frameRect.width(), visible.height() / frameRect.height()));
    program.release();
}

void TRVideoSurface::uploadLayer(const QImage& layer)
{
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m_layerTexture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    const QRect changed = m_view.strokeLayer().takeChangedRect();
    if (layer.size() != m_layerSize) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, layer.width(), layer.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     layer.constBits());
        m_layerSize = layer.size();
        return;
    }
    // Whole rows of the band that changed: no row length needed, so OpenGL ES 2 does it too.
    if (!changed.isEmpty())
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, changed.top(), layer.width(), changed.height(), GL_RGBA,
                        GL_UNSIGNED_BYTE, layer.constScanLine(changed.top()));
}

void TRVideoSurface::drawLayer(const PictureScene& scene)
{
    const QImage& layer = *scene.drawings;
    if (layer.isNull())
        return;
    uploadLayer(layer);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    m_layerProgram.bind();
    m_layerProgram.setUniformValue("layer", 0);
    drawQuad(scene.placement, QRectF(0, 0, 1, 1));
    m_layerProgram.release();
    glDisable(GL_BLEND);
}
