/*
 * Draws one scene into a viewport: the picture, the stroke layer, the mask bars and the flash, in
 * that order. A decoded frame is uploaded at the first paint after setFrame(), as YUV planes, RGB
 * planes, packed 16-bit RGB or an 8-bit image, and the fragment shader does the conversion, the
 * grade and any colour chain. The shaders are put together from a body per layout and a managed or
 * unmanaged set of colour functions with the same names. Textures and programs live from
 * initialize() to release(), both of which belong to one context.
 */
#include "GlPictureRenderer.h"

#include <QMatrix3x3>
#include <QOpenGLContext>
#include <QTransform>
#include <QVector3D>
#include <QVector4D>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {
// Used by all programs. Positions arrive in clip space already, as the quads are computed on the
// CPU.
const char* vertexShader = R"(
attribute vec2 position;
attribute vec2 texCoord;
varying vec2 uv;
void main() {
    uv = texCoord;
    gl_Position = vec4(position, 0.0, 1.0);
}
)";

// The grade needs single precision to agree with the CPU reference.
const char* precisionHeader = R"(
#ifdef GL_ES
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
#endif
)";

// `offset` and `scale` apply after `sampleScale`, so they are in fractions of the largest sample
// value. Some YCbCr triples lie outside RGB; the clamp brings them back before the grade sees
// them.
const char* yuvBody = R"(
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
    vec3 rgb = clamp(toRgb * ((yuv - offset) * scale), 0.0, 1.0);
    gl_FragColor = vec4(pictureColour(rgb), 1.0);
}
)";

// Serves 8-bit images and packed 16-bit RGB alike. The picture's alpha is dropped and written as
// 1.
const char* rgbBody = R"(
varying vec2 uv;
uniform sampler2D picture;
void main() {
    gl_FragColor = vec4(pictureColour(texture2D(picture, uv).rgb), 1.0);
}
)";

// Planar RGB deeper than 8 bits, as it was decoded: integer samples scaled to
// 0..1, or scene-linear floats.
const char* rgbPlanesBody = R"(
varying vec2 uv;
uniform sampler2D planeR;
uniform sampler2D planeG;
uniform sampler2D planeB;
uniform float sampleScale;
uniform bool sceneLinear;
void main() {
    vec3 rgb = vec3(texture2D(planeR, uv).r, texture2D(planeG, uv).r, texture2D(planeB, uv).r) * sampleScale;
    gl_FragColor = vec4(pictureColour(sceneLinear ? sceneLinearInput(rgb) : rgb), 1.0);
}
)";

// Unmanaged, scene-linear values are shown through the built-in sRGB display
// transform, as the CPU path shows them; managed, they go to the chain's input
// transform as they are.
const char* builtInDisplayInput = R"(
vec3 sceneLinearInput(vec3 linear) {
    vec3 v = clamp(linear, 0.0, 1.0);
    return mix(v * 12.92, 1.055 * pow(v, vec3(1.0 / 2.4)) - 0.055, step(vec3(0.0031308), v));
}
)";

// Has the name and signature of the built-in version, so the planar RGB body compiles unchanged
// with either.
const char* managedInput = R"(
vec3 sceneLinearInput(vec3 linear) {
    return linear;
}
)";

// The picture's colour after the decode: graded on its sRGB values, or,
// colour-managed, taken to the linear reference, graded there and shown
// through the display and view.
const char* unmanagedColour = R"(
uniform bool graded;
vec3 pictureColour(vec3 rgb) {
    return graded ? gradePicture(rgb) : rgb;
}
)";

// Values between the two steps are not clamped, so highlights above 1 reach the grade and can be
// brought back by it. This text must follow both generated steps, whose functions it calls.
const char* managedColour = R"(
uniform bool graded;
vec3 pictureColour(vec3 rgb) {
    vec3 linear = colourToLinear(vec4(rgb, 1.0)).rgb;
    if (graded)
        linear = gradeLinear(linear);
    return clamp(colourToDisplay(vec4(linear, 1.0)).rgb, 0.0, 1.0);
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

// Writes its colour with alpha not multiplied in, which is why the bars and the flash blend with
// GL_SRC_ALPHA and not with GL_ONE as the stroke layer does.
const char* fillShader = R"(
#ifdef GL_ES
precision mediump float;
#endif
varying vec2 uv;
uniform vec4 colour;
void main() {
    gl_FragColor = colour;
}
)";

// The shares of red and blue in luma; green has what is left to 1.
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
    // Any other matrix, an unspecified one included, is taken as BT.601.
    default:
        return {0.299f, 0.114f};
    }
}

// Column-major YCbCr (Y, Cb, Cr centred) to RGB.
QMatrix3x3 rgbMatrix(VideoFrame::ColourMatrix matrix)
{
    const auto [kr, kb] = coefficients(matrix);
    const float kg = 1.0f - kr - kb;
    // Each line of three makes one output channel, since QMatrix3x3 reads its array row by row.
    // For BT.709, red adds 1.5748 times Cr and blue 1.8556 times Cb, while green loses a share of
    // both, divided by its weight of 0.7152.
    const float values[] = {
        1.0f, 0.0f, 2.0f * (1.0f - kr),
        1.0f, -2.0f * (1.0f - kb) * kb / kg, -2.0f * (1.0f - kr) * kr / kg,
        1.0f, 2.0f * (1.0f - kb), 0.0f,
    };
    return QMatrix3x3(values);
}

bool build(QOpenGLShaderProgram& program, const QByteArray& fragment)
{
    program.addShaderFromSourceCode(QOpenGLShader::Vertex, vertexShader);
    program.addShaderFromSourceCode(QOpenGLShader::Fragment, fragment);
    // Locations take effect at linking, so they are set before it. drawVertices() relies on 0 and
    // 1 in every program.
    program.bindAttributeLocation("position", 0);
    program.bindAttributeLocation("texCoord", 1);
    return program.link();
}

QByteArray gradedShader(const char* body)
{
    // The order matters: GLSL wants the precision before the first float and a function before its
    // first call, so the body with main comes last.
    return QByteArray(precisionHeader) + PictureGrade::shaderSource() + unmanagedColour + builtInDisplayInput + body;
}

QByteArray managedShader(const ColourTransform& colour, bool openGLES, const char* body)
{
    // Both generated steps stand before the functions that call them, and those before the body.
    return QByteArray(precisionHeader) + PictureGrade::shaderSource() + colour.toLinearStep(openGLES).source
        + colour.toDisplayStep(openGLES).source + managedColour + managedInput + body;
}
}

void GlPictureRenderer::initialize()
{
    initializeOpenGLFunctions();
    // initialize() may run again for a new context; shaders left from before would give a program
    // two main functions.
    for (QOpenGLShaderProgram* program :
         {&m_yuvProgram, &m_rgbProgram, &m_rgbPlanesProgram, &m_layerProgram, &m_fillProgram})
        program->removeAllShaders();
    build(m_yuvProgram, gradedShader(yuvBody));
    build(m_rgbProgram, gradedShader(rgbBody));
    // Where this program is missing or does not build, planesOf() sends deep RGB frames down the
    // 8-bit path instead.
    m_deepTextures = takesDeepTextures() && build(m_rgbPlanesProgram, gradedShader(rgbPlanesBody));
    build(m_layerProgram, layerShader);
    build(m_fillProgram, fillShader);
    // One texture per plane; pictures in a single texture use the first.
    glGenTextures(3, m_textures.data());
    glGenTextures(1, &m_layerTexture);
    for (GLuint texture : {m_textures[0], m_textures[1], m_textures[2], m_layerTexture}) {
        glBindTexture(GL_TEXTURE_2D, texture);
        // The default minifying filter wants mipmaps, and a texture without them would sample as
        // black. Clamping keeps the opposite edge from bleeding in and is what OpenGL ES 2
        // requires for sizes that are no power of two.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    // From here on, nothing counts as uploaded: the new textures are empty, so the next paint has
    // to send frame, layer and colour tables in full.
    m_layerSize = QSize();
    m_uploaded = false;
    m_uploadedImage = 0;
    m_colour.reset();
    m_managedYuvProgram.reset();
    m_managedRgbProgram.reset();
    m_managedRgbPlanesProgram.reset();
    m_initialized = true;
}

void GlPictureRenderer::release()
{
    // Without a current context the texture names cannot be deleted and are just forgotten below.
    // The flag keeps a second call from deleting again.
    if (m_initialized && QOpenGLContext::currentContext()) {
        glDeleteTextures(3, m_textures.data());
        glDeleteTextures(1, &m_layerTexture);
        m_colourSteps.release();
    }
    m_managedYuvProgram.reset();
    m_managedRgbProgram.reset();
    m_managedRgbPlanesProgram.reset();
    m_colour.reset();
    m_textures = {};
    m_layerTexture = 0;
    m_initialized = false;
}

void GlPictureRenderer::setFrame(const VideoFramePtr& frame)
{
    m_frame = frame;
    // No OpenGL call is made here, so no context is needed; the upload waits for the next
    // drawPicture().
    m_uploaded = false;
}

bool GlPictureRenderer::isPlanarYuv(const VideoFrame& frame)
{
    if (frame.isRgb() || frame.planeCount() < 3 || frame.bitDepth() > 16)
        return false;
    // The name tells planar formats apart: yuv420p at 8 bits and yuv420p10le above pass, while
    // nv12 and big-endian yuv420p10be do not and are converted to an image.
    const QString name = frame.pixelFormatName();
    if (!name.startsWith(QLatin1String("yuv")))
        return false;
    if (frame.bitDepth() == 8)
        return name.endsWith(QLatin1Char('p'));
    // Wider samples need 16-bit luminance textures, which OpenGL ES 2 lacks.
    return name.endsWith(QLatin1String("le")) && !QOpenGLContext::currentContext()->isOpenGLES();
}

void GlPictureRenderer::uploadPlanes(const VideoFrame& frame)
{
    QOpenGLContext* context = QOpenGLContext::currentContext();
    // OpenGL ES 2 has no GL_UNPACK_ROW_LENGTH, so it is touched only where it exists.
    const bool rowLength = !context->isOpenGLES() || context->format().majorVersion() >= 3;
    const int bytesPerSample = frame.bitDepth() > 8 ? 2 : 1;
    const GLenum type = bytesPerSample == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_BYTE;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (int plane = 0; plane < 3; ++plane) {
        // Negating before and after the shift rounds up: with a width of 1921 and a shift of 1,
        // chroma is 961 wide. A plain shift would give 960 and lose the last column.
        const int width = plane == 0 ? frame.size().width() : -((-frame.size().width()) >> frame.chromaShiftX());
        const int height = plane == 0 ? frame.size().height() : -((-frame.size().height()) >> frame.chromaShiftY());
        glActiveTexture(GL_TEXTURE0 + plane);
        glBindTexture(GL_TEXTURE_2D, m_textures[plane]);
        // Lines may be padded, and OpenGL counts their length in samples, not bytes: 3840 bytes of
        // 16-bit samples are 1920.
        if (rowLength)
            glPixelStorei(GL_UNPACK_ROW_LENGTH, frame.lineSize(plane) / bytesPerSample);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_LUMINANCE, width, height, 0, GL_LUMINANCE, type, frame.plane(plane));
    }
    // The row length stays set in the context; left in place, it would skew the next image, layer
    // or table upload.
    if (rowLength)
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glActiveTexture(GL_TEXTURE0);
}

// 16-bit and 32-bit float textures: desktop OpenGL 3.0 and later. OpenGL ES
// gets 8-bit pictures instead.
bool GlPictureRenderer::takesDeepTextures()
{
    const QOpenGLContext* context = QOpenGLContext::currentContext();
    return !context->isOpenGLES() && context->format().version() >= qMakePair(3, 0);
}

GlPictureRenderer::Planes GlPictureRenderer::planesOf(const VideoFrame& frame)
{
    // Goes from the cheapest match to the most general one: YUV planes are converted by the
    // shader, deep RGB keeps its depth, and whatever is left is turned into an 8-bit image on the
    // CPU.
    if (isPlanarYuv(frame))
        return Planes::Yuv;
    // This comes before the scene-linear test, so without deep textures float frames become 8-bit
    // images as well.
    if (!m_deepTextures)
        return Planes::Rgba;
    const QString name = frame.pixelFormatName();
    if (frame.isSceneLinear()
        || (name.startsWith(QLatin1String("gbr")) && name.endsWith(QLatin1String("le")) && frame.planeCount() >= 3
            && frame.bitDepth() > 8 && frame.bitDepth() <= 16))
        return Planes::RgbPlanes;
    // Only these two packed formats match uploadRgb16(), which tells three channels from four by
    // the alpha.
    if (name == QLatin1String("rgb48le") || name == QLatin1String("rgba64le"))
        return Planes::Rgb16;
    return Planes::Rgba;
}

void GlPictureRenderer::uploadRgbPlanes(const VideoFrame& frame)
{
    const bool floats = frame.isSceneLinear();
    const int bytes = floats ? 4 : 2;
    glPixelStorei(GL_UNPACK_ALIGNMENT, bytes);
    // A frame of fewer than three planes is grey, and its first plane is enough;
    // setRgbPlanesUniforms() makes the same distinction.
    const int planes = frame.planeCount() >= 3 ? 3 : 1;
    for (int plane = 0; plane < planes; ++plane) {
        glActiveTexture(GL_TEXTURE0 + plane);
        glBindTexture(GL_TEXTURE_2D, m_textures[plane]);
        // Given in samples, so padded lines need no copy.
        glPixelStorei(GL_UNPACK_ROW_LENGTH, frame.lineSize(plane) / bytes);
        glTexImage2D(GL_TEXTURE_2D, 0, floats ? GL_R32F : GL_R16, frame.size().width(), frame.size().height(), 0,
                     GL_RED, floats ? GL_FLOAT : GL_UNSIGNED_SHORT, frame.plane(plane));
    }
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glActiveTexture(GL_TEXTURE0);
}

void GlPictureRenderer::setRgbPlanesUniforms(QOpenGLShaderProgram& program, const VideoFrame& frame)
{
    // Planar G, B, R; grey samples its one plane for all three.
    const bool grey = frame.planeCount() < 3;
    program.setUniformValue("planeR", grey ? 0 : 2);
    program.setUniformValue("planeG", 0);
    program.setUniformValue("planeB", grey ? 0 : 1);
    const bool floats = frame.isSceneLinear();
    // A 16-bit texture reads 65535 as 1, so the 10-bit maximum of 1023 reads as about 0.0156;
    // multiplying by 65535 / 1023, about 64.06, brings it to 1. Floats are taken as they are.
    program.setUniformValue("sampleScale", floats ? 1.0f : 65535.0f / float((1 << frame.bitDepth()) - 1));
    program.setUniformValue("sceneLinear", GLint(floats));
    // Bound again at each draw, because the stroke layer and other renderers use unit 0 in
    // between.
    for (int plane = 0; plane < (grey ? 1 : 3); ++plane) {
        glActiveTexture(GL_TEXTURE0 + plane);
        glBindTexture(GL_TEXTURE_2D, m_textures[plane]);
    }
    glActiveTexture(GL_TEXTURE0);
}

// Packed 16-bit RGB(A); lines whose padding is not a whole number of pixels
// are packed tight first, since OpenGL counts a line's length in pixels.
void GlPictureRenderer::uploadRgb16(const VideoFrame& frame)
{
    const bool alpha = frame.hasAlpha();
    // Four or three channels of two bytes each.
    const std::size_t pixelBytes = alpha ? 8 : 6;
    const int width = frame.size().width();
    const int height = frame.size().height();
    const uchar* pixels = frame.plane(0);
    std::vector<uchar> tight;
    // For example, 1921 pixels of 6 bytes padded to a line of 11584 bytes make 1930.67 pixels,
    // which no row length can express.
    if (frame.lineSize(0) % pixelBytes != 0) {
        const std::size_t line = std::size_t(width) * pixelBytes;
        tight.resize(line * std::size_t(height));
        for (int y = 0; y < height; ++y)
            std::memcpy(tight.data() + std::size_t(y) * line, pixels + qsizetype(y) * frame.lineSize(0), line);
        pixels = tight.data();
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m_textures[0]);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 2);
    // A row length of 0 means the lines are exactly as wide as the picture, as in the tight copy.
    // Pixels of 6 or 8 bytes make every line even, so an alignment of 2 adds no padding.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, tight.empty() ? int(frame.lineSize(0) / pixelBytes) : 0);
    glTexImage2D(GL_TEXTURE_2D, 0, alpha ? GL_RGBA16 : GL_RGB16, width, height, 0, alpha ? GL_RGBA : GL_RGB,
                 GL_UNSIGNED_SHORT, pixels);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
}

void GlPictureRenderer::uploadImage(const QImage& image)
{
    // This format stores its bytes as R, G, B, A on every machine, which is the order GL_RGBA with
    // GL_UNSIGNED_BYTE reads.
    const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m_textures[0]);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, rgba.width(), rgba.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.constBits());
}

void GlPictureRenderer::paint(const PictureScene& scene, QSize pixels, const QRect& changedLayerRows, QPoint origin)
{
    glViewport(origin.x(), origin.y(), pixels.width(), pixels.height());
    glClearColor(scene.background.redF(), scene.background.greenF(), scene.background.blueF(), 1);
    // glClear is not limited by the viewport. A caller that gives this renderer a part of the
    // framebuffer must set the scissor, as CompareGlRenderer does.
    glClear(GL_COLOR_BUFFER_BIT);
    // An empty visible frame has nothing to map and its sizes could end up as divisors; bars and
    // flash are placed in the area and are drawn all the same.
    if (!scene.placement.visibleFrame().isEmpty()) {
        if (scene.pictureShown && (m_frame || !scene.picture.isNull()))
            drawPicture(scene);
        if (scene.drawings)
            drawLayer(scene, changedLayerRows);
    }
    drawMask(scene);
    drawFlash(scene);
}

void GlPictureRenderer::drawVertices(const QPointF (&corners)[4], const QPointF (&uv)[4])
{
    // Vertices are read straight from this array, so no vertex buffer may be bound. It can live on
    // the stack because glDrawArrays reads it before returning.
    GLfloat quad[16];
    for (int i = 0; i < 4; ++i) {
        quad[4 * i] = GLfloat(corners[i].x());
        quad[4 * i + 1] = GLfloat(corners[i].y());
        quad[4 * i + 2] = GLfloat(uv[i].x());
        quad[4 * i + 3] = GLfloat(uv[i].y());
    }
    // Four floats per corner, position first and texture coordinates after it, hence the stride of
    // four and the offset of two. As a strip, the corners go top left, top right, bottom left,
    // bottom right.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(GLfloat), quad);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(GLfloat), quad + 2);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    // Switched off so that later draws by other code do not read from an array that no longer
    // exists.
    glDisableVertexAttribArray(0);
    glDisableVertexAttribArray(1);
}

void GlPictureRenderer::drawQuad(const PicturePlacement& placement, const QRectF& texture)
{
    const QRectF visible = placement.visibleFrame();
    const QTransform toArea = placement.frameToArea();
    const QSizeF area = placement.area();
    // From frame to area, then to clip space with y turned upwards: in an area of 800 by 600, the
    // point (200, 150) becomes (-0.5, 0.5). A flip in the placement moves the corners, while the
    // texture coordinates stay.
    const auto ndc = [&](QPointF framePoint) {
        const QPointF p = toArea.map(framePoint);
        return QPointF(2.0 * p.x() / area.width() - 1.0, 1.0 - 2.0 * p.y() / area.height());
    };
    drawVertices({ndc(visible.topLeft()), ndc(visible.topRight()), ndc(visible.bottomLeft()), ndc(visible.bottomRight())},
                 {texture.topLeft(), texture.topRight(), texture.bottomLeft(), texture.bottomRight()});
}

// Takes area points, so bars and flash ignore zoom and mirrors. An empty area would divide by
// zero; the callers return before that.
void GlPictureRenderer::drawAreaQuad(QSize area, const QRectF& rect)
{
    const auto ndc = [&](QPointF p) {
        return QPointF(2.0 * p.x() / area.width() - 1.0, 1.0 - 2.0 * p.y() / area.height());
    };
    drawVertices({ndc(rect.topLeft()), ndc(rect.topRight()), ndc(rect.bottomLeft()), ndc(rect.bottomRight())},
                 {QPointF(0, 0), QPointF(1, 0), QPointF(0, 1), QPointF(1, 1)});
}

void GlPictureRenderer::setYuvUniforms(QOpenGLShaderProgram& program, const VideoFrame& frame)
{
    const int depth = frame.bitDepth();
    const float maximum = float((1 << depth) - 1);
    // The nominal levels are defined for 8 bits and grow with the depth: at 10 bits the unit is 4,
    // so black lies at 64 of 1023.
    const float unit = float(1 << (depth - 8));
    program.setUniformValue("planeY", 0);
    program.setUniformValue("planeU", 1);
    program.setUniformValue("planeV", 2);
    // Undoes the normalising of 16-bit textures, as for the RGB planes; 8-bit textures need
    // nothing.
    program.setUniformValue("sampleScale", depth > 8 ? 65535.0f / maximum : 1.0f);
    const float chromaZero = 128.0f * unit / maximum;
    if (frame.colourRange() == VideoFrame::ColourRange::Limited) {
        // Luma spans 219 steps from 16 and chroma 224 around 128. At 8 bits, luma 235 gives (235 -
        // 16) / 219 = 1, and chroma 16 to 240 gives -0.5 to 0.5.
        program.setUniformValue("offset", QVector3D(16.0f * unit / maximum, chromaZero, chromaZero));
        program.setUniformValue("scale", QVector3D(maximum / (219.0f * unit), maximum / (224.0f * unit),
                                                   maximum / (224.0f * unit)));
    } else {
        // Full range needs no stretching, but chroma is still centred on 128.
        program.setUniformValue("offset", QVector3D(0.0f, chromaZero, chromaZero));
        program.setUniformValue("scale", QVector3D(1.0f, 1.0f, 1.0f));
    }
    program.setUniformValue("toRgb", rgbMatrix(frame.colourMatrix()));
    for (int plane = 0; plane < 3; ++plane) {
        glActiveTexture(GL_TEXTURE0 + plane);
        glBindTexture(GL_TEXTURE_2D, m_textures[plane]);
    }
    glActiveTexture(GL_TEXTURE0);
}

void GlPictureRenderer::setGradeUniforms(QOpenGLShaderProgram& program, const PictureGrade& grade)
{
    // An identity grade is skipped in the shader, which leaves the values exactly as decoded. The
    // other uniforms are set regardless, since a program keeps those of its last draw.
    program.setUniformValue("graded", GLint(!grade.isIdentity()));
    program.setUniformValue(PictureGrade::gainsUniform, QVector3D(grade.redGain, grade.greenGain, grade.blueGain));
    program.setUniformValue(PictureGrade::powerUniform, grade.power);
    program.setUniformValue(PictureGrade::exposureUniform, grade.exposureScale);
    program.setUniformValue(PictureGrade::saturationUniform, grade.saturation);
    program.setUniformValue(PictureGrade::contrastUniform, grade.contrast);
    program.setUniformValue(PictureGrade::brightnessUniform, grade.brightness);
}

void GlPictureRenderer::drawPicture(const PictureScene& scene)
{
    if (m_frame && !m_uploaded) {
        m_planes = planesOf(*m_frame);
        if (m_planes == Planes::Yuv)
            uploadPlanes(*m_frame);
        else if (m_planes == Planes::RgbPlanes)
            uploadRgbPlanes(*m_frame);
        else if (m_planes == Planes::Rgb16)
            uploadRgb16(*m_frame);
        else
            uploadImage(m_frame->toImage());
        m_uploaded = true;
        // The frame has overwritten the texture an image would use, so an image shown after it has
        // to be uploaded again even if it was the last one.
        m_uploadedImage = 0;
    } else if (!m_frame && m_uploadedImage != scene.picture.cacheKey()) {
        // The cache key changes with the image's contents, so repaints of an unchanged image
        // upload nothing.
        m_planes = Planes::Rgba;
        uploadImage(scene.picture);
        m_uploadedImage = scene.picture.cacheKey();
    }

    // Comes before the bind, as building a chain binds and releases programs of its own. If the
    // chain cannot be built, the picture is drawn unmanaged.
    const bool managed = prepareColour(scene.colour);
    QOpenGLShaderProgram& program = *programFor(m_planes, managed);
    program.bind();
    if (m_planes == Planes::Yuv) {
        setYuvUniforms(program, *m_frame);
    } else if (m_planes == Planes::RgbPlanes) {
        setRgbPlanesUniforms(program, *m_frame);
    } else {
        program.setUniformValue("picture", 0);
        // No unit is selected here: the uploads and the colour steps leave unit 0 active.
        glBindTexture(GL_TEXTURE_2D, m_textures[0]);
    }
    setGradeUniforms(program, scene.grade);
    if (managed)
        m_colourSteps.bind();
    const QRectF frameRect = scene.placement.frame();
    const QRectF visible = scene.placement.visibleFrame();
    // The texture covers the whole frame, so the visible part is given as a fraction of it: 400 to
    // 1200 of a frame 1600 wide becomes 0.25 to 0.75.
    drawQuad(scene.placement, QRectF(visible.x() / frameRect.width(), visible.y() / frameRect.height(),
                                     visible.width() / frameRect.width(), visible.height() / frameRect.height()));
    program.release();
}

void GlPictureRenderer::uploadLayer(const QImage& layer, const QRect& changedRows)
{
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m_layerTexture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // A new size needs new storage, so the whole layer goes up and the changed rows do not matter.
    if (layer.size() != m_layerSize) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, layer.width(), layer.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     layer.constBits());
        m_layerSize = layer.size();
        return;
    }
    // Whole rows of the band that changed: no row length needed, so OpenGL ES 2 does it too.
    const QRect rows = changedRows & QRect(QPoint(0, 0), layer.size());
    // No changed rows means the texture is still current, which is the case for repaints without
    // drawing.
    if (!rows.isEmpty())
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, rows.top(), layer.width(), rows.height(), GL_RGBA, GL_UNSIGNED_BYTE,
                        layer.constScanLine(rows.top()));
}

void GlPictureRenderer::drawLayer(const PictureScene& scene, const QRect& changedRows)
{
    const QImage& layer = *scene.drawings;
    if (layer.isNull())
        return;
    uploadLayer(layer, changedRows);
    glEnable(GL_BLEND);
    // The layer's colours already contain their alpha; GL_SRC_ALPHA would apply it twice and
    // darken soft edges.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    m_layerProgram.bind();
    m_layerProgram.setUniformValue("layer", 0);
    // The layer matches the visible frame, not the whole frame, so all of its texture is stretched
    // over that part whatever the zoom.
    drawQuad(scene.placement, QRectF(0, 0, 1, 1));
    m_layerProgram.release();
    glDisable(GL_BLEND);
}

void GlPictureRenderer::drawMask(const PictureScene& scene)
{
    const QSize area = scene.placement.area();
    if (!scene.mask.shown || scene.mask.barHeight <= 0 || area.isEmpty())
        return;
    glEnable(GL_BLEND);
    // The area stays opaque under the translucent bars.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    m_fillProgram.bind();
    const QColor& c = scene.maskColour;
    m_fillProgram.setUniformValue("colour", QVector4D(c.redF(), c.greenF(), c.blueF(), c.alphaF()));
    // Both bars use the bound program and colour; just the rectangle differs.
    drawAreaQuad(area, scene.mask.topBar());
    drawAreaQuad(area, scene.mask.bottomBar(area));
    m_fillProgram.release();
    glDisable(GL_BLEND);
}

QOpenGLShaderProgram* GlPictureRenderer::programFor(Planes planes, bool managed)
{
    switch (planes) {
    case Planes::Yuv:
        // Managed programs exist only once prepareColour() has returned true, so it must be asked
        // before this function.
        return managed ? m_managedYuvProgram.get() : &m_yuvProgram;
    case Planes::RgbPlanes:
        return managed ? m_managedRgbPlanesProgram.get() : &m_rgbPlanesProgram;
    case Planes::Rgba:
    case Planes::Rgb16:
        break;
    }
    return managed ? m_managedRgbProgram.get() : &m_rgbProgram;
}

bool GlPictureRenderer::prepareColour(const std::shared_ptr<const ColourTransform>& colour)
{
    // The last chain's shaders stay while the picture is unmanaged: switching back costs nothing.
    if (!colour)
        return false;
    // A chain that failed to build is remembered too, with no programs; this returns false for it
    // instead of compiling and warning at every paint.
    if (colour == m_colour)
        return m_managedYuvProgram != nullptr;
    m_colour = colour;
    // The old programs refer to the tables deleted here, so they go together, before anything new
    // is built.
    m_colourSteps.release();
    m_managedYuvProgram.reset();
    m_managedRgbProgram.reset();
    m_managedRgbPlanesProgram.reset();
    const bool openGLES = QOpenGLContext::currentContext()->isOpenGLES();
    // Built in locals and moved to the members at the end, so a failure leaves the members null,
    // which marks the chain as unusable.
    auto yuv = std::make_unique<QOpenGLShaderProgram>();
    auto rgb = std::make_unique<QOpenGLShaderProgram>();
    auto rgbPlanes = std::make_unique<QOpenGLShaderProgram>();
    if (!build(*yuv, managedShader(*colour, openGLES, yuvBody)) || !build(*rgb, managedShader(*colour, openGLES, rgbBody))
        || (m_deepTextures && !build(*rgbPlanes, managedShader(*colour, openGLES, rgbPlanesBody)))) {
        qWarning("The colour-managed picture shader does not build on this OpenGL: %s",
                 qPrintable(yuv->log() + rgb->log() + rgbPlanes->log()));
        return false;
    }
    // Units 0 to 2 belong to the planes, so the tables have to start beyond them.
    m_colourSteps.upload({&colour->toLinearStep(openGLES), &colour->toDisplayStep(openGLES)}, firstColourUnit);
    // Uniform values stay with their program, so the chain's samplers and constants are set once
    // here and not at each draw. Without deep textures the third program was not built and is
    // passed over.
    for (QOpenGLShaderProgram* program : {yuv.get(), rgb.get(), rgbPlanes.get()}) {
        if (!program->isLinked())
            continue;
        program->bind();
        m_colourSteps.setUniforms(*program);
        program->release();
    }
    m_managedYuvProgram = std::move(yuv);
    m_managedRgbProgram = std::move(rgb);
    // Without deep textures this one is unlinked, but then planesOf() does not choose RGB planes
    // either.
    m_managedRgbPlanesProgram = std::move(rgbPlanes);
    return true;
}

void GlPictureRenderer::drawFlash(const PictureScene& scene)
{
    const QSize area = scene.placement.area();
    if (scene.flash <= 0 || area.isEmpty())
        return;
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    m_fillProgram.bind();
    // The strength is the alpha of white: 0.5 takes each colour halfway to white, and values above
    // 1 count as 1. Drawn last, it covers the bars too.
    m_fillProgram.setUniformValue("colour", QVector4D(1, 1, 1, std::min(scene.flash, 1.0f)));
    drawAreaQuad(area, QRect(QPoint(0, 0), area));
    m_fillProgram.release();
    glDisable(GL_BLEND);
}
