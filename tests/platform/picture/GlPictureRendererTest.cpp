/*
 * Draws scenes through the OpenGL renderers into a framebuffer object and compares the pixels read
 * back with the software compositors, with a grade or colour transform applied to an image, or
 * with fixed colours. The fixture owns the surface, the context and a renderer; drawn() turns a
 * scene into a QImage and largestDifference() reduces two images to one number, which a test holds
 * under its tolerance. A scene either carries its own QImage or leaves it out and shows the frame
 * given to setFrame() beforehand. Renderer calls need the fixture's context current, from SetUp
 * until TearDown.
 */
#include "platform/media/FrameGrabber.h"
#include "platform/media/VideoFrameData.h"
#include "platform/picture/CompareCompositor.h"
#include "platform/picture/CompareGlRenderer.h"
#include "platform/picture/GlPictureRenderer.h"
#include "platform/picture/PictureCompositor.h"
#include "platform/picture/ColourConfiguration.h"
#include "platform/media/SceneLinearDisplay.h"
#include "support/ColourTestConfiguration.h"
#include "support/ExrTestFile.h"
#include "support/GeneratedMedia.h"
#include "support/TestEnvironment.h"
#include "EveryLevelFrame.h"

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <half.h>

#include <cmath>
#include <memory>

// The OpenGL path against the CPU reference, where a context can be made
// (a display; with the offscreen platform, one that has GLX). Elsewhere skipped.
class GlPictureRendererTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ensureApplication();
        // Made before the application, the surface and the context have no screen yet.
        m_surface.setScreen(QGuiApplication::primaryScreen());
        m_context.setScreen(QGuiApplication::primaryScreen());
        m_surface.create();
        // GTEST_SKIP returns from SetUp, so the renderer stays uninitialised and the test body
        // does not run. TearDown still does.
        if (!m_context.create() || !m_context.makeCurrent(&m_surface))
            GTEST_SKIP() << "no OpenGL context on this display";
        m_renderer.initialize();
    }
    void TearDown() override
    {
        // When the context could not be made current there is nothing to release. Otherwise the
        // renderer's GL objects have to go while their context is still current, which it no
        // longer is when the members are destroyed.
        if (QOpenGLContext::currentContext() == &m_context) {
            m_renderer.release();
            m_context.doneCurrent();
        }
    }

    // Renders at the size of the scene's placement area. toImage() needs the context current and
    // returns the rows top-down, so y means the same here as in the software images; the
    // conversion to RGB32 drops alpha, so a pixel can be compared with a plain qRgb() value. The
    // renderer is shared by successive calls in a test, so one setFrame() serves several draws.
    QImage drawn(const PictureScene& scene)
    {
        const QSize size = scene.placement.area();
        QOpenGLFramebufferObject target(size);
        target.bind();
        m_renderer.paint(scene, size, QRect());
        target.release();
        return target.toImage().convertToFormat(QImage::Format_RGB32);
    }

    // The largest gap in a single channel at any pixel, alpha ignored: qRgb(10, 20, 30) against
    // qRgb(12, 20, 25) gives 5. The loops follow the size of a, so b must be at least as large.
    static int largestDifference(const QImage& a, const QImage& b)
    {
        int worst = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) {
                const QRgb p = a.pixel(x, y);
                const QRgb q = b.pixel(x, y);
                worst = std::max({worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                  std::abs(qBlue(p) - qBlue(q))});
            }
        return worst;
    }

    // Shown at its own size, so each point samples one pixel.
    static PictureScene sceneOf(const QImage& picture, const PictureGrade& grade)
    {
        PictureScene scene;
        scene.placement = PicturePlacement(picture.size(), QRectF(QPointF(0, 0), picture.size()), picture.size());
        scene.picture = picture;
        scene.grade = grade;
        return scene;
    }

    // Members are destroyed in reverse order: the renderer, then the context, then the surface.
    // The context therefore never outlives the surface it was made current on.
    QOffscreenSurface m_surface;
    QOpenGLContext m_context;
    GlPictureRenderer m_renderer;
};

namespace {
struct NamedGrade {
    const char* name;
    PictureGrade grade;
};

// As the row names show, the arguments are exposure, contrast, saturation and gamma, then a fifth
// that only the last row moves away from 0, then three gains. The single-control rows tell which
// control is off when a test fails; the last row catches a wrong order of the steps between them.
const NamedGrade grades[] = {
    {"neutral", PictureGrade()},
    {"exposure 1", PictureGrade::fromValues(1, 1, 1, 1, 0, 1, 1, 1)},
    {"exposure -1.5", PictureGrade::fromValues(-1.5, 1, 1, 1, 0, 1, 1, 1)},
    {"gamma 2", PictureGrade::fromValues(0, 1, 1, 2, 0, 1, 1, 1)},
    {"saturation 0", PictureGrade::fromValues(0, 1, 0, 1, 0, 1, 1, 1)},
    {"contrast 0", PictureGrade::fromValues(0, 0, 1, 1, 0, 1, 1, 1)},
    {"gains", PictureGrade::fromValues(0, 1, 1, 1, 0, 1.2, 0.8, 0.5)},
    {"everything", PictureGrade::fromValues(0.67, 1.3, 0.85, 1.2, -0.03, 1.05, 1.0, 0.92)},
};
}

TEST_F(GlPictureRendererTest, TheShaderAgreesWithTheReferenceWithinOneLevel)
{
    const QImage frame = everyLevelFrame();
    for (const NamedGrade& g : grades) {
        const PictureScene scene = sceneOf(frame, g.grade);
        // Both paths get the same scene, so only the arithmetic can differ. One level leaves room
        // for a value near a half step, such as 99.5, to be rounded down on one side and up on the
        // other.
        const QImage reference = PictureCompositor::render(scene).convertToFormat(QImage::Format_RGB32);
        EXPECT_LE(largestDifference(drawn(scene), reference), 1) << g.name;
    }
}

TEST_F(GlPictureRendererTest, YuvFramesAreGradedInTheConversionShader)
{
    QString error;
    const auto grabber = FrameGrabber::open(GeneratedMedia::path(GeneratedMedia::Kind::H264BFrames), &error, 0);
    ASSERT_TRUE(grabber) << error.toStdString();
    const VideoFramePtr frame = grabber->frame(10);
    ASSERT_TRUE(frame);
    // The test is about the YUV conversion shader, so a clip decoded to another kind of format
    // must stop it here.
    ASSERT_TRUE(frame->pixelFormatName().startsWith("yuv"));
    // The scene below has no QImage of its own; its pixels come from this frame.
    m_renderer.setFrame(frame);
    PictureScene scene;
    scene.placement = PicturePlacement(frame->size(), QRectF(QPointF(0, 0), frame->size()), frame->size());
    // Has to be drawn before the loop sets a grade: each reference below is computed from this
    // neutral picture.
    const QImage ungraded = drawn(scene);
    for (const NamedGrade& g : grades) {
        // The reference grades the shader's 8-bit conversion, the shader grades
        // before rounding: one more rounding lies between them, which a power
        // below 1 magnifies near black beyond any fixed bound.
        if (g.grade.power != 1.0f)
            continue;
        scene.grade = g.grade;
        EXPECT_LE(largestDifference(drawn(scene), g.grade.applied(ungraded)), 2) << g.name;
    }
}

namespace {
// A dark ramp across 250 columns in a deep RGB format, and the 0..1 value each
// column shows before any grade.
struct DeepRamp {
    VideoFramePtr frame;
    std::vector<float> shown;
};

// Writes a small EXR and opens it through the grabber, so the frame takes the same way as a user's
// file. A failed write or open leaves the frame null, and a frame that is not scene-linear leaves
// `shown` empty; the test asserts on both.
DeepRamp sceneLinearRamp(const QString& folder)
{
    ExrTestFile ramp;
    ramp.width = 250;
    ramp.height = 4;
    ramp.compression = ExrTestFile::Zip;
    // The channel and row arguments are ignored, so each column is a neutral grey. The values run
    // from 0 to 0.02 * 249 / 250 = 0.0199 in linear light.
    ramp.bits = [](int, int x, int) { return quint32(half(0.02f * float(x) / 250.0f).bits()); };
    const QString path = QDir(folder).filePath("ramp.exr");
    if (ramp.write(path).isEmpty())
        return {};
    const auto grabber = FrameGrabber::open(path, nullptr, 0);
    DeepRamp made {grabber ? grabber->frame(1) : nullptr, {}};
    if (made.frame && made.frame->isSceneLinear()) {
        // The expected values are read from the decoded frame and not from the formula above, so
        // they already contain the rounding to half precision.
        const auto* linear = reinterpret_cast<const float*>(made.frame->plane(0));
        for (int x = 0; x < 250; ++x)
            made.shown.push_back(SceneLinearDisplay::encodeSrgb(linear[x]));
    }
    return made;
}

// Grey codes `step` apart from 0, in every component of a 16-bit container.
DeepRamp integerRamp(AVPixelFormat format, int depth, int step)
{
    FrameHandle frame(av_frame_alloc());
    frame->format = format;
    frame->width = 250;
    frame->height = 4;
    // The buffer is sized from the format, width and height, so those must be set first.
    if (av_frame_get_buffer(frame.get(), 32) < 0)
        return {};
    const bool packed = format == AV_PIX_FMT_RGB48LE;
    DeepRamp made;
    // Column 249 shows 249 / 4095 = 0.0608 with 12 bits and step 1, and 3984 / 65535 = 0.0608 with
    // 16 bits and step 16, so both ramps cover the same dark range.
    for (int x = 0; x < 250; ++x)
        made.shown.push_back(float(x * step) / float((1 << depth) - 1));
    for (int plane = 0; plane < (packed ? 1 : 3); ++plane) {
        for (int y = 0; y < 4; ++y) {
            // linesize counts bytes and can include padding, so the row is found on the byte
            // pointer before the cast to 16-bit samples.
            auto* line = reinterpret_cast<quint16*>(frame->data[plane] + y * frame->linesize[plane]);
            // A packed row holds 750 interleaved samples: 0, 1 and 2 belong to column 0 and 747 to
            // 749 to column 249. Dividing by 3 gives the three components of a pixel the same
            // code.
            for (int x = 0; x < 250 * (packed ? 3 : 1); ++x)
                line[x] = quint16((packed ? x / 3 : x) * step);
        }
    }
    made.frame = makeVideoFrame(frame.get(), 1, MediaTime());
    return made;
}
}

// Frames deeper than 8 bits reach the shader at their own precision: a dark
// ramp lifted by an exposure shows each value's own level, where an 8-bit
// upload would show the steps between its codes.
TEST_F(GlPictureRendererTest, DeepFramesAreShownAtTheirOwnPrecision)
{
    QTemporaryDir dir;
    const struct {
        const char* name;
        DeepRamp ramp;
    } cases[] = {
        {"half-float OpenEXR (scene-linear)", sceneLinearRamp(dir.path())},
        {"12-bit planar RGB (DPX)", integerRamp(AV_PIX_FMT_GBRP12LE, 12, 1)},
        {"16-bit packed RGB, lines padded by part of a pixel", integerRamp(AV_PIX_FMT_RGB48LE, 16, 16)},
    };
    const PictureGrade grade = PictureGrade::fromValues(3, 1, 1, 1, 0, 1, 1, 1);
    // The 8-bit level of a 0..1 value, clamped because an exposure can lift it above 1. For
    // example 0.0608 * 255 = 15.5 becomes 16, so rounding to 8 bits leaves the 250 columns of an
    // integer ramp only the 17 codes 0 to 16.
    const auto level = [](float v) { return int(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.ramp.frame);
        ASSERT_EQ(c.ramp.shown.size(), 250u);
        m_renderer.setFrame(c.ramp.frame);
        PictureScene scene;
        const QSize size = c.ramp.frame->size();
        scene.placement = PicturePlacement(size, QRectF(QPointF(0, 0), size), size);
        scene.grade = grade;
        QImage exact(size, QImage::Format_RGB32);
        QImage fromCodes(size, QImage::Format_RGB32);
        for (int x = 0; x < size.width(); ++x) {
            const float value = c.ramp.shown[std::size_t(x)];
            const int graded = level(grade.apply({value, value, value})[0]);
            // The same column as it would look after an 8-bit upload: rounded to a code first,
            // graded afterwards, so the exposure enlarges the rounding error too.
            const float code = float(level(value)) / 255.0f;
            const int coded = level(grade.apply({code, code, code})[0]);
            for (int y = 0; y < size.height(); ++y) {
                exact.setPixel(x, y, qRgb(graded, graded, graded));
                fromCodes.setPixel(x, y, qRgb(coded, coded, coded));
            }
        }
        // Checks the test itself. Unless the two predictions lie at least 3 levels apart
        // somewhere, staying within 1 level of the exact one would not prove that the deep values
        // reached the shader.
        ASSERT_GE(largestDifference(fromCodes, exact), 3) << "the ramp tells the two uploads apart";
        EXPECT_LE(largestDifference(drawn(scene), exact), 1);
    }
}

TEST_F(GlPictureRendererTest, StrokesAndMaskBarsAreNotGraded)
{
    QImage picture(200, 100, QImage::Format_RGB32);
    picture.fill(qRgb(100, 100, 100));
    // Saturation 0 turns any graded colour grey, so a stroke that went through the grade would
    // lose its yellow.
    PictureScene scene = sceneOf(picture, PictureGrade::fromValues(0, 1, 0, 1, 0, 1, 1, 1));
    QImage layer(200, 100, QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    for (int x = 50; x < 150; ++x)
        layer.setPixel(x, 50, qRgb(255, 255, 0));
    // The scene holds only a pointer, so the layer must live until drawn() has returned.
    scene.drawings = &layer;
    // A 200 x 100 picture masked to 2.35 keeps 200 / 2.35 = 85 rows, which leaves bars of about 7
    // rows. Rows 2 and 97 checked below are well inside them, and row 50 is in the open band.
    scene.mask = MaskLayout::of({200, 100}, 2.35, 2.0f, true);
    scene.maskColour = QColor(0, 0, 0, 255);
    const QImage shown = drawn(scene);
    EXPECT_EQ(shown.pixel(100, 50), qRgb(255, 255, 0)) << "a yellow stroke stays yellow";
    EXPECT_EQ(shown.pixel(100, 2), qRgb(0, 0, 0)) << "under the top bar";
    EXPECT_EQ(shown.pixel(100, 97), qRgb(0, 0, 0)) << "under the bottom bar";
    const QRgb grey = shown.pixel(20, 50);
    EXPECT_EQ(qRed(grey), qBlue(grey));
}

TEST_F(GlPictureRendererTest, ACompareDrawsTheSameCompositionAsTheSoftwarePath)
{
    QImage a(202, 100, QImage::Format_RGB32);
    a.fill(qRgb(200, 30, 30));
    QImage b(100, 100, QImage::Format_RGB32);
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            b.setPixel(x, y, qRgb(20, x * 2, y * 2));
    // This renderer is local to the test but uses the fixture's context. TearDown knows nothing of
    // it, so it is released at the end; the checks in the loop are EXPECTs, which do not return
    // early past that call.
    CompareGlRenderer renderer;
    renderer.initialize();
    for (const CompareLayout layout :
         {CompareLayout::Flip, CompareLayout::Wipe, CompareLayout::SideBySide, CompareLayout::Difference}) {
        SCOPED_TRACE(compareLayoutName(layout).toStdString());
        CompareScene scene;
        scene.background = QColor(0, 60, 0);
        scene.geometry = CompareGeometry(QSize(202, 100), layout, 0.3, CompareSide::B);
        // The area is asked of the geometry anew for each layout, and the fit, both placements and
        // the target all follow from it.
        const QRectF fit = PicturePlacement::fittedViewFrame(scene.geometry.area());
        scene.a.placement = scene.geometry.placement(CompareSide::A, fit, a.size(), 1, b.size(), 1);
        scene.b.placement = scene.geometry.placement(CompareSide::B, fit, a.size(), 1, b.size(), 1);
        scene.a.picture = a;
        scene.b.picture = b;
        scene.a.background = scene.b.background = scene.background;
        QOpenGLFramebufferObject target(scene.geometry.area());
        target.bind();
        renderer.setFrames(nullptr, nullptr);
        renderer.paint(scene, scene.geometry.area(), QRect(), QRect());
        target.release();
        const QImage gl = target.toImage().convertToFormat(QImage::Format_RGB32);
        const QImage software = CompareCompositor::render(scene).convertToFormat(QImage::Format_RGB32);
        // B's green and blue change by 2 levels per pixel, so 8 levels amount to a shift of four
        // of its pixels. Showing the wrong side would move red by 180.
        EXPECT_LE(largestDifference(gl, software), 8);
    }
    renderer.release();
}

namespace {
// Uses EXPECT because ASSERT cannot return from a function with a result; callers assert on the
// pointer themselves. The folder belongs to the caller's QTemporaryDir, which deletes it on
// destruction.
std::shared_ptr<const ColourConfiguration> glTestColourConfiguration(const QTemporaryDir& dir)
{
    QString error;
    auto configuration = ColourConfiguration::load(ColourTestConfiguration::write(dir.path()), &error);
    EXPECT_TRUE(configuration) << error.toStdString();
    return configuration;
}
}

TEST_F(GlPictureRendererTest, TheColourManagedShaderAgreesWithTheReferenceWithinTwoLevels)
{
    QTemporaryDir dir;
    const auto configuration = glTestColourConfiguration(dir);
    ASSERT_TRUE(configuration);
    const struct {
        const char* input;
        const char* view;
        const char* look;
    } chains[] = {
        {"log", "Film", ""},
        {"log", "Raw", ""},
        {"linear", "Film", "Warm"},
        {"log", "Film", "Cube"},
        {"log", "Raw", "Cube"},
        {"log", "Film", "Curve"},
    };
    const QImage frame = everyLevelFrame();
    for (const auto& c : chains) {
        QString error;
        // One transform is built per chain and shared by all the grades, so the inner loop changes
        // only the grade under an unchanged chain.
        const auto colour = configuration->transform(c.input, {"Monitor", c.view, c.look}, &error);
        ASSERT_TRUE(colour) << error.toStdString();
        for (const NamedGrade& g : grades) {
            PictureScene scene = sceneOf(frame, g.grade);
            scene.colour = colour;
            const QImage reference = PictureCompositor::render(scene).convertToFormat(QImage::Format_RGB32);
            EXPECT_LE(largestDifference(drawn(scene), reference), 2)
                << c.input << " " << c.view << " " << c.look << ", " << g.name;
        }
    }
}

TEST_F(GlPictureRendererTest, AChainChangeBuildsNewShadersAndNoneGoesBackToTheGrade)
{
    QTemporaryDir dir;
    const auto configuration = glTestColourConfiguration(dir);
    ASSERT_TRUE(configuration);
    const QImage frame = everyLevelFrame();
    PictureScene scene = sceneOf(frame, PictureGrade::fromValues(1, 1, 1, 1, 0, 1, 1, 1));
    const QImage graded = drawn(scene);
    // Raw comes twice with Film between, so a shader kept from the previous chain would show, also
    // on the way back to one used before.
    for (const char* view : {"Raw", "Film", "Raw"}) {
        scene.colour = configuration->transform("log", {"Monitor", view, {}}, nullptr);
        ASSERT_TRUE(scene.colour);
        const QImage reference = PictureCompositor::render(scene).convertToFormat(QImage::Format_RGB32);
        EXPECT_LE(largestDifference(drawn(scene), reference), 2) << view;
    }
    scene.colour.reset();
    // Exactly 0, unlike the tolerances above: the same renderer draws the same scene as at the
    // start, so any difference would be left over from the colour chains.
    EXPECT_EQ(largestDifference(drawn(scene), graded), 0) << "unmanaged again";
}

TEST_F(GlPictureRendererTest, YuvFramesAreColourManagedInTheConversionShader)
{
    QTemporaryDir dir;
    const auto configuration = glTestColourConfiguration(dir);
    ASSERT_TRUE(configuration);
    QString error;
    const auto grabber = FrameGrabber::open(GeneratedMedia::path(GeneratedMedia::Kind::H264BFrames), &error, 0);
    ASSERT_TRUE(grabber) << error.toStdString();
    const VideoFramePtr frame = grabber->frame(10);
    ASSERT_TRUE(frame);
    m_renderer.setFrame(frame);
    PictureScene scene;
    scene.placement = PicturePlacement(frame->size(), QRectF(QPointF(0, 0), frame->size()), frame->size());
    // Taken while the scene has no colour transform; it is the input of the reference below.
    const QImage decoded = drawn(scene);
    scene.colour = configuration->transform("log", {"Monitor", "Raw", "Cube"}, nullptr);
    ASSERT_TRUE(scene.colour);
    // Log values are steep in linear light: one level of the 8-bit decode
    // before the reference becomes a few after it.
    EXPECT_LE(largestDifference(drawn(scene), scene.colour->applied(decoded, {})), 4);
}
