/*
 * Checks the colour chain from configuration file to picture: loading, choosing an input space,
 * building a transform, and applying it with a grade to single colours and whole images. The
 * fixture writes a small test configuration for each test, and chain() builds transforms from it.
 * Expected colours are worked out by hand from simple curves, and the image path is then held to
 * the single-colour path. The last tests cover ColourManagement, which keeps the current view and
 * hands out the transforms built for it.
 */
#include "platform/picture/ColourManagement.h"
#include "platform/picture/PictureCompositor.h"
#include "support/ColourTestConfiguration.h"
#include "EveryLevelFrame.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

class ColourTransformTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        QString error;
        m_configuration = ColourConfiguration::load(ColourTestConfiguration::write(m_dir.path()), &error);
        ASSERT_TRUE(m_configuration) << error.toStdString();
    }

    // A function that returns a value cannot use ASSERT, so a failure is recorded and null is
    // returned; callers must check before using the transform.
    std::shared_ptr<const ColourTransform> chain(const QString& input, const QString& view, const QString& look = {})
    {
        QString error;
        auto transform = m_configuration->transform(input, {"Monitor", view, look}, &error);
        EXPECT_TRUE(transform) << error.toStdString();
        return transform;
    }

    // Declared before the configuration, so it is destroyed after it and the folder outlasts the
    // fixture's hold on what was loaded.
    QTemporaryDir m_dir;
    std::shared_ptr<const ColourConfiguration> m_configuration;
};

TEST_F(ColourTransformTest, TheConfigurationListsItsSpacesDisplaysViewsAndLooks)
{
    // Lists compare in order too, so a change in the order of the names fails as well.
    EXPECT_EQ(m_configuration->colourSpaces(), QStringList({"linear", "log"}));
    EXPECT_EQ(m_configuration->displays(), QStringList({"Monitor"}));
    EXPECT_EQ(m_configuration->views("Monitor"), QStringList({"Film", "Raw"}));
    EXPECT_EQ(m_configuration->defaultView("Monitor"), "Film");
    EXPECT_EQ(m_configuration->looks(), QStringList({"Warm", "Cube", "Curve"}));
}

TEST_F(ColourTransformTest, FileRulesPickTheInputSpaceElseTheDefaultRole)
{
    // The log rule needs "_log" and an extension: the bare "/shots/plate_log" falls to the
    // default, while a frame number between the two still matches.
    const struct {
        const char* path;
        const char* space;
    } cases[] = {
        {"/shots/plate_log.mov", "log"},
        {"plate_log.exr", "log"},
        {"/shots/plate.mov", "linear"},
        {"/shots/plate_log", "linear"},
        {"/shots/plate_log.0001.exr", "log"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(m_configuration->inputSpaceForFile(c.path), c.space) << c.path;
}

TEST_F(ColourTransformTest, TheWholeChainMatchesValuesComputedByHand)
{
    using C = std::array<float, 3>;
    const PictureGrade none;
    // The first value is exposure in stops and the third is saturation, where 0 gives grey; the
    // others stay neutral here.
    const PictureGrade brighter = PictureGrade::fromValues(1, 1, 1, 1, 0, 1, 1, 1);
    const PictureGrade darker = PictureGrade::fromValues(-1, 1, 1, 1, 0, 1, 1, 1);
    const PictureGrade grey = PictureGrade::fromValues(0, 1, 0, 1, 0, 1, 1, 1);
    // Weighted sum of the linear values 1, 0.5 and 0.25, about 0.588. Mixing the log values
    // instead would give another grey.
    const float luma = 0.2126f * 1.0f + 0.7152f * 0.5f + 0.0722f * 0.25f;
    // In this log curve 0.5 is linear 1 and each 0.1 is one stop, so 0.6 is linear 2. One stop
    // down brings that to 1; had it been clipped first, the result would be 0.5. For the look, log
    // 0.4 is linear 0.5, which the slopes 1.1, 1 and 0.9 turn into 0.55, 0.5 and 0.45.
    const struct {
        const char* name;
        const char* input;
        const char* view;
        const char* look;
        PictureGrade grade;
        C in;
        C out;
    } cases[] = {
        // Log 0.5, 0.4, 0.3 is linear 1, 0.5, 0.25.
        {"log through the log view is unchanged", "log", "Film", "", none, {0.5f, 0.4f, 0.3f}, {0.5f, 0.4f, 0.3f}},
        {"one stop up is 0.1 of log", "log", "Film", "", brighter, {0.5f, 0.4f, 0.3f}, {0.6f, 0.5f, 0.4f}},
        {"log decoded to linear", "log", "Raw", "", none, {0.5f, 0.4f, 0.3f}, {1.0f, 0.5f, 0.25f}},
        {"exposure halves linear light", "log", "Raw", "", darker, {0.5f, 0.4f, 0.3f}, {0.5f, 0.25f, 0.125f}},
        {"above 1 is clipped only at the end", "log", "Raw", "", darker, {0.6f, 0.5f, 0.4f}, {1.0f, 0.5f, 0.25f}},
        {"saturation mixes linear light", "log", "Raw", "", grey, {0.5f, 0.4f, 0.3f}, {luma, luma, luma}},
        {"linear encoded as log", "linear", "Film", "", none, {0.25f, 0.5f, 1.0f}, {0.3f, 0.4f, 0.5f}},
        {"the look's slope", "log", "Raw", "Warm", none, {0.4f, 0.4f, 0.4f}, {0.55f, 0.5f, 0.45f}},
    };
    for (const auto& c : cases) {
        const auto transform = chain(c.input, c.view, c.look);
        ASSERT_TRUE(transform) << c.name;
        const C out = transform->apply(c.in, c.grade);
        for (size_t i = 0; i < 3; ++i)
            EXPECT_NEAR(out[i], c.out[i], 1e-4) << c.name << " channel " << i;
    }
}

TEST_F(ColourTransformTest, TheImagePathIsThePixelPathAndDrawingsStayUnmanaged)
{
    const auto transform = chain("log", "Raw", "Cube");
    ASSERT_TRUE(transform);
    const PictureGrade grade = PictureGrade::fromValues(0.5, 1.2, 0.8, 1.1, 0.02, 1.05, 1.0, 0.9);
    const QImage frame = everyLevelFrame();
    const QImage managed = transform->applied(frame, grade);
    // Samples every seventh row and third column, which keeps the slow one-colour path affordable.
    for (int y = 0; y < frame.height(); y += 7)
        for (int x = 0; x < frame.width(); x += 3) {
            const QRgb p = frame.pixel(x, y);
            const auto c = transform->apply({qRed(p) / 255.0f, qGreen(p) / 255.0f, qBlue(p) / 255.0f}, grade);
            const QRgb q = managed.pixel(x, y);
            // The match is exact, so the image path has to round to the nearest level as lround
            // does; cutting off the fraction would be one level out on many pixels.
            ASSERT_EQ(q, qRgb(int(std::lround(c[0] * 255)), int(std::lround(c[1] * 255)), int(std::lround(c[2] * 255))))
                << x << "," << y;
        }

    PictureScene scene;
    // Frame, rectangle and area have the same size, so a pixel of the output is the same pixel of
    // the frame and can be compared directly.
    scene.placement = PicturePlacement(frame.size(), QRectF(QPointF(0, 0), frame.size()), frame.size());
    scene.picture = frame;
    scene.grade = grade;
    scene.colour = transform;
    QImage layer(frame.size(), QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    layer.setPixel(10, 10, qRgb(255, 255, 0));
    // The scene holds a pointer, so the layer must live until render() returns.
    scene.drawings = &layer;
    const QImage drawn = PictureCompositor::render(scene).convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(drawn.pixel(20, 20), managed.pixel(20, 20) | 0xff000000);
    EXPECT_EQ(drawn.pixel(10, 10), qRgb(255, 255, 0)) << "a yellow stroke stays yellow";
}

TEST_F(ColourTransformTest, AnUnknownSpaceOrViewIsAnErrorNotAPicture)
{
    QString error;
    EXPECT_FALSE(m_configuration->transform("nowhere", {"Monitor", "Film", {}}, &error));
    EXPECT_TRUE(error.contains("nowhere")) << error.toStdString();
}

TEST(ColourConfigurationTest, AConfigurationThatCannotBeReadNamesTheFileAndTheReason)
{
    QTemporaryDir dir;
    // The file closes when the lambda returns, so the text is on disk before load() reads it.
    const auto writeConfig = [&](const char* name, const QByteArray& text) {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return file.fileName();
    };
    const struct {
        const char* name;
        QString path;
        const char* reason;
    } cases[] = {
        {"missing", dir.filePath("absent.ocio"), "no such file"},
        {"not YAML", writeConfig("broken.ocio", "ocio_profile_version: 2\ncolorspaces: [ {\n"), ""},
        {"no colour spaces", writeConfig("empty.ocio", "ocio_profile_version: 2\n"), ""},
    };
    for (const auto& c : cases) {
        ColourManagement management;
        QString error;
        EXPECT_FALSE(management.load(c.path, &error)) << c.name;
        EXPECT_TRUE(error.contains(QFileInfo(c.path).fileName())) << c.name << ": " << error.toStdString();
        EXPECT_TRUE(error.contains(c.reason)) << c.name << ": " << error.toStdString();
        // The file name replaces the two characters of "%1", hence the 2 taken off. Being longer
        // than that sum means at least one character of reason follows.
        EXPECT_GT(error.size(), QStringLiteral("The colour configuration \"%1\" could not be read: ").size()
                                    + QFileInfo(c.path).fileName().size() - 2)
            << c.name << ": the reason is given";
        EXPECT_FALSE(management.isActive()) << c.name;
        EXPECT_FALSE(management.transformFor("linear")) << c.name << ": the picture is unmanaged";
    }
}

TEST_F(ColourTransformTest, ManagementBuildsEachChainOnceUntilTheViewChanges)
{
    ColourManagement management;
    management.setConfiguration(m_configuration);
    EXPECT_EQ(management.view(), (ColourView {"Monitor", "Film", {}})) << "the defaults";
    // Names the configuration does not have must not leave a view that cannot be built.
    management.setView({"Elsewhere", "Nothing", "Nope"});
    EXPECT_EQ(management.view(), (ColourView {"Monitor", "Film", {}})) << "unknown names fall back";

    const auto first = management.transformFor("log");
    ASSERT_TRUE(first);
    // Shared pointers compare by address, so this asks for the very same object, not an equal one.
    EXPECT_EQ(management.transformFor("log"), first) << "built once";
    management.setView({"Monitor", "Raw", {}});
    const auto raw = management.transformFor("log");
    ASSERT_TRUE(raw);
    // The old transform is still held by first, so the new one cannot have been given its address.
    EXPECT_NE(raw, first);
    EXPECT_EQ(raw->view().view, "Raw");

    // The order is the item's own space if the configuration has it, then the file rules, then the
    // default.
    EXPECT_EQ(management.inputSpaceFor("log", "/a/plate.mov"), "log") << "the item's own space";
    EXPECT_EQ(management.inputSpaceFor("gone", "/a/plate_log.mov"), "log") << "else the file rule";
    EXPECT_EQ(management.inputSpaceFor("", "/a/plate.mov"), "linear");

    management.setOn(false);
    // No transform is given although the configuration is still set, so callers must take null as
    // "unmanaged".
    EXPECT_FALSE(management.transformFor("log")) << "switched off";
}
