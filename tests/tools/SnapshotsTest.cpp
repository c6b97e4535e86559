/*
 * Takes snapshots in an open viewer and checks the suggested name, the file written, the running
 * number and the flash over the picture. The save dialog is scripted: snap queues an answer in
 * `interaction`, calls takeSnapshot and reads the suggested name from the request recorded there.
 * Size, format, folder and name template come from Settings, so a test sets those before it calls
 * snap. The running number is kept by the viewer's Snapshots object from one call to the next.
 */
#include "tools/Snapshots.h"
#include "viewer/MoviePlayerWindow.h"
#include "viewer/TRPlayerView.h"
#include "viewer/ViewerBookmarks.h"
#include "viewer/ViewerFixture.h"
#include "viewer/ViewerKeys.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>

// Snapshots of the open viewer's 800 x 450 picture area, through the scripted save dialog.
class SnapshotsTest : public ViewerFixture {
protected:
    void openOn(const QStringList& files, qint64 frameNumber = 10)
    {
        addPlaylist(files);
        open();
        seek(frameNumber);
        QCoreApplication::processEvents();
        viewer().bookmarks().loadActiveBookmarks();
        ASSERT_EQ(picture().size(), QSize(800, 450));
    }
    TRPlayerView& picture() { return *viewer().window()->playerView(); }
    Snapshots& snapshots() { return viewer().snapshots(); }
    // Takes a snapshot saved as `name` in the folder (or cancelled for an empty name); the name suggested.
    QString snap(const QString& name)
    {
        // The answer must be queued before the call, since the dialog is answered while
        // takeSnapshot runs; an empty optional stands for a cancel.
        interaction.saveAnswers.enqueue(name.isEmpty() ? std::nullopt
                                                       : std::optional(Interaction::SaveResult {dir.filePath(name)}));
        const qsizetype before = interaction.saveRequests.size();
        snapshots().takeSnapshot(Sender::none());
        // The count taken before tells a new request from an old one, so a call that asked nothing
        // returns an empty string and not the previous name.
        return interaction.saveRequests.size() > before ? interaction.saveRequests.last().fileName : QString();
    }
    bool key(int qtKey)
    {
        QKeyEvent event(QEvent::KeyPress, qtKey, Qt::NoModifier);
        return viewer().keys().keyDown(&event);
    }
    void mouse(QEvent::Type type, QPointF at, Qt::MouseButtons buttons)
    {
        QMouseEvent event(type, at, picture().mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(&picture(), &event);
    }

    // Each test has its own folder, removed with its contents when the fixture is destroyed.
    QTemporaryDir dir;
};

TEST_F(SnapshotsTest, TheDialogSuggestsTheNameAndTheFileIsWrittenAtTheChosenSize)
{
    const QString shot = dir.filePath("Shot 12 take 3.mov");
    ASSERT_TRUE(QFile::copy(GeneratedMedia::path(Kind::Numbered100), shot));
    openOn({shot}, 7);

    EXPECT_EQ(snap("first.jpg"), "Shot_12_take_3.0007.jpg");
    const Interaction::SaveRequest& request = interaction.saveRequests.last();
    EXPECT_EQ(request.title, "Save Snapshot As...");
    EXPECT_EQ(request.prompt, "Save Snapshot");
    EXPECT_TRUE(request.canCreateDirectories);
    EXPECT_TRUE(request.directory.isEmpty());
    QImageReader jpeg(dir.filePath("first.jpg"));
    EXPECT_EQ(jpeg.format(), "jpeg");
    EXPECT_EQ(jpeg.size(), QSize(800, 450));

    // Rendered at the asked width even when it is wider than the window.
    const struct {
        // The window is 800 x 450: a quarter of the height is 112.5, cut to 112, and a width of
        // 1600 gives 1600 x 450 / 800 = 900.
        const char* scale;
        qint64 width;
        const char* format;
        QSize expected;
        QByteArray type;
    } cases[] = {
        {"Half Window Size", 0, "PNG", {400, 225}, "png"},
        {"Quarter Window Size", 0, "TIFF", {200, 112}, "tiff"},
        {"Set Width (maintains window ratio)", 1600, "PNG", {1600, 900}, "png"},
        {"Set Width (maintains window ratio)", 256, "an older format", {256, 144}, "jpeg"},
    };
    // The first request named no folder; from here on the dialog has to start in this one.
    Settings::snapshotLocation.set(QUrl::fromLocalFile(dir.path()));
    int n = 0;
    for (const auto& c : cases) {
        Settings::snapshotImageScale.set(c.scale);
        Settings::snapshotWidth.set(c.width);
        Settings::snapshotFileFormat.set(c.format);
        // The name has no extension, so the reader has to tell the type from the file's contents.
        const QString name = QStringLiteral("case%1").arg(++n);
        snap(name);
        EXPECT_EQ(interaction.saveRequests.last().directory, dir.path());
        QImageReader written(dir.filePath(name));
        EXPECT_EQ(written.format(), c.type) << c.scale << " " << c.format;
        EXPECT_EQ(written.size(), c.expected) << c.scale << " " << c.format;
    }
    EXPECT_TRUE(interaction.saveRequests.last().fileName.endsWith(".jpg")) << "an unknown format writes JPEG";
    EXPECT_TRUE(interaction.alerts.isEmpty());
}

TEST_F(SnapshotsTest, OnlySavedSnapshotsUseARunningNumber)
{
    openOn(numbered(1));
    Settings::snapshotFilenameFormat.set("filename.snapshotNumber.ext");
    Settings::snapshotNameSource.set("User Defined");
    Settings::snapshotName.set("my take");
    EXPECT_EQ(snap("a.jpg"), "my_take.0001.jpg");
    // Cancelled, yet 0002 is suggested, since a.jpg has used 0001; the number moves on only when a
    // file has been saved.
    EXPECT_EQ(snap(""), "my_take.0002.jpg");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList {"a.jpg"}) << "a cancel writes nothing";
    EXPECT_EQ(snap("b.jpg"), "my_take.0002.jpg") << "the cancelled one used no number";
    EXPECT_EQ(snap("c.jpg"), "my_take.0003.jpg");

    // A file that cannot be written is reported by name and uses no number either.
    const QString unwritable = dir.filePath("no such folder/d.jpg");
    interaction.saveAnswers.enqueue(Interaction::SaveResult {unwritable});
    snapshots().takeSnapshot(Sender::none());
    ASSERT_EQ(interaction.alerts.size(), 1);
    EXPECT_EQ(interaction.alerts.first().file, unwritable);
    EXPECT_TRUE(interaction.alerts.first().informativeText.contains("d.jpg"));
    // Three files were saved, a, b and c, so 4 is next, and the failed write left it there.
    EXPECT_EQ(snapshots().snapshotNumber(), 4);

    // The frame-number template counts nothing.
    Settings::snapshotFilenameFormat.set("filename.frameNumber.ext");
    // The number in this name is the frame, 10, which openOn goes to by default.
    EXPECT_EQ(snap("e.jpg"), "my_take.0010.jpg");
    EXPECT_EQ(snapshots().snapshotNumber(), 4);
}

TEST_F(SnapshotsTest, TheSnapshotHoldsTheStrokesAndTheMaskBarsAndFlashes)
{
    openOn(numbered(1));
    Settings::movieMaskOpacity.set(1.0f);
    viewer().pictureFraming().toggleMask(Sender::none());
    ASSERT_TRUE(Settings::showMask.value());
    key(Qt::Key_D);
    key(Qt::Key_T);
    mouse(QEvent::MouseButtonPress, {100, 200}, Qt::LeftButton);
    mouse(QEvent::MouseMove, {300, 200}, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, {300, 200}, Qt::NoButton);
    Settings::snapshotFileFormat.set("PNG");
    Settings::snapshotImageScale.set("Half Window Size");
    // Kept from before the snapshot, to compare with a render made while the flash is up.
    const QImage shown = picture().render();
    snap("drawn.png");
    const QImage image(dir.filePath("drawn.png"));
    ASSERT_EQ(image.size(), QSize(400, 225));
    EXPECT_EQ(image.pixel(200, 2), qRgb(0, 0, 0)) << "top bar";
    EXPECT_EQ(image.pixel(200, 222), qRgb(0, 0, 0)) << "bottom bar";
    // The stroke runs from (100, 200) to (300, 200), so at half size it covers x 50 to 150 at y
    // 100, and this is its middle.
    EXPECT_EQ(image.pixel(100, 100), qRgb(255, 255, 0)) << "the stroke, at half size";
    EXPECT_NE(image.pixel(100, 150), qRgb(255, 255, 0));

    // The flash shows over the picture after the capture and fades.
    EXPECT_FLOAT_EQ(picture().flash(), Snapshots::flashOpacity);
    // The flash was just seen to be up, so an equal render shows that it is not part of what is
    // captured.
    EXPECT_EQ(picture().render(), shown) << "capture leaves the flash out";
    // The wait runs the event loop, which lets the fade go on, and ends as soon as the value is
    // exactly 0.
    EXPECT_TRUE(QTest::qWaitFor([this] { return picture().flash() == 0.0f; }, 3000)) << "faded out after 0.2 s";
}
