/*
 * Checks the viewer's transport: single steps, jumps, speeds, the slider position and the keys
 * that trigger them. Commands are given directly, through the key handler or as key events to the
 * main window's tables, and the tests read back the frame and the movie's rate. Where a test needs
 * playback to stand on a known frame, it sets a very small rate multiplier first.
 */
#include "ViewerFixture.h"

#include "app/MainWindow.h"
#include "viewer/MoviePlayerWindow.h"
#include "viewer/Transport.h"
#include "viewer/ViewerKeys.h"

#include <QKeyEvent>
#include <QTableView>

class TransportTest : public ViewerFixture {
protected:
    void SetUp() override
    {
        ViewerFixture::SetUp();
        addPlaylist(numbered(1));
        open();
    }
    Transport& transport() { return viewer().transport(); }
};

TEST_F(TransportTest, OpeningShowsTheFirstFrameOfTheItem)
{
    ASSERT_NE(viewer().state().movie(), nullptr);
    EXPECT_NE(viewer().window(), nullptr);
    EXPECT_EQ(frame(), 1);
    EXPECT_EQ(viewer().state().mCurrentMovie()->mMovieDurationFrames(), 100);
    EXPECT_FALSE(viewer().state().isPlaying());
}

TEST_F(TransportTest, StepsAndJumpsLandOnTheirFramesWithAndWithoutHandles)
{
    enum Op { Next, Previous, First, Last };
    struct Case {
        bool handles;
        qint64 from;
        Op op;
        qint64 expected;
    };
    // Steps wrap at the ends of the item, not at the handles. With handles of 10, a step on from
    // 100 lands on 11 and a step back from 1 lands on 90, but a step on from 90 simply goes to 91.
    const Case cases[] = {
        {false, 1, Next, 2},      {false, 50, Previous, 49}, {false, 100, Next, 1}, {false, 1, Previous, 100},
        {false, 50, First, 1},    {false, 50, Last, 100},    {true, 100, Next, 11}, {true, 1, Previous, 90},
        {true, 50, First, 11},    {true, 50, Last, 90},      {true, 90, Next, 91},
    };
    Settings::handleHead.set(10);
    Settings::handleTail.set(10);
    for (const Case& c : cases) {
        // Only the switch changes between cases: the lengths stay stored, and must have no effect
        // while it is off.
        Settings::trimHandles.set(c.handles);
        seek(c.from);
        switch (c.op) {
        case Next: transport().jumpToNextFrame(Sender::none()); break;
        case Previous: transport().jumpToPreviousFrame(Sender::none()); break;
        case First: transport().jumpToFirstFrame(Sender::none()); break;
        case Last: transport().jumpToLastFrame(Sender::none()); break;
        }
        EXPECT_EQ(frame(), c.expected) << "handles " << c.handles << " from " << c.from << " op " << c.op;
    }
}

TEST_F(TransportTest, RepeatedPressesSpeedUpAndTheOtherDirectionStartsAtBaseSpeed)
{
    const struct {
        double multiplier;
        bool forwards;
        double rates[3];
    } cases[] = {
        {1.0, true, {1, 3, 5}}, {0.5, true, {0.5, 1.25, 1.625}}, {1.0, false, {-1, -3, -5}},
    };
    for (const auto& c : cases) {
        // Pausing resets the speed, so each case starts counting its presses from the base speed.
        transport().pauseMovie(Sender::none());
        Settings::rateMultiplier.set(c.multiplier);
        // The expected rates follow multiplier * (rate + 2) for each further press: at 0.5 that
        // gives 0.5 * 2.5 = 1.25, then 0.5 * 3.25 = 1.625. Backwards uses the same steps with a
        // minus sign.
        for (double expected : c.rates) {
            c.forwards ? transport().playMovieForwards(Sender::none()) : transport().playMovieBackwards(Sender::none());
            EXPECT_DOUBLE_EQ(viewer().state().movie()->rate(), expected);
        }
        EXPECT_EQ(viewer().state().movieIsPlayingForwards(), c.forwards);
        EXPECT_EQ(viewer().state().movieIsPlayingBackwards(), !c.forwards);
        EXPECT_TRUE(viewer().window()->playButtonsOn());
    }
    // The last case left the movie running at -5. Turning round gives the plain base speed and
    // does not build on the old one.
    transport().playMovieForwards(Sender::none());
    EXPECT_DOUBLE_EQ(viewer().state().movie()->rate(), 1.0);
    transport().pauseMovie(Sender::none());
    EXPECT_DOUBLE_EQ(viewer().state().movie()->rate(), 0.0);
    EXPECT_FALSE(viewer().window()->playButtonsOn());
}

TEST_F(TransportTest, StepWhilePlayingOnlyStops)
{
    Settings::rateMultiplier.set(0.01);
    seek(40);
    transport().playMovieForwards(Sender::none());
    // A step during playback only stops it. The playhead stays on 40 instead of moving to 41.
    transport().jumpToNextFrame(Sender::none());
    EXPECT_FALSE(viewer().state().isPlaying());
    EXPECT_DOUBLE_EQ(viewer().state().movie()->rate(), 0.0);
    EXPECT_EQ(frame(), 40);
}

TEST_F(TransportTest, PlaybackFramesPerSecondSetsTheRate)
{
    Settings::playbackFPS.set(12.0f);
    transport().playMovieForwards(Sender::none());
    // The rate is the wanted speed divided by the item's own: 12 / 24 = 0.5. It is also stored as
    // the multiplier, so later play commands start from it.
    transport().setPlaybackFPS(Sender::none());
    EXPECT_DOUBLE_EQ(viewer().state().movie()->rate(), 0.5);
    EXPECT_DOUBLE_EQ(Settings::rateMultiplier.value(), 0.5);
    transport().playMovieBackwards(Sender::none());
    // The direction is kept, so the same setting gives -0.5 when playing backwards.
    transport().setPlaybackFPS(Sender::none());
    EXPECT_DOUBLE_EQ(viewer().state().movie()->rate(), -0.5);

    transport().pauseMovie(Sender::none());
    // Resetting restores the multiplier and the item's 24 frames a second, but must not start a
    // paused movie.
    transport().resetPlaybackRate(Sender::none());
    EXPECT_DOUBLE_EQ(viewer().state().movie()->rate(), 0.0);
    EXPECT_DOUBLE_EQ(Settings::rateMultiplier.value(), 1.0);
    EXPECT_FLOAT_EQ(Settings::playbackFPS.value(), 24.0f);
}

TEST_F(TransportTest, SliderOnAFramesStartShowsThatFrame)
{
    const MediaTime duration = viewer().state().movie()->duration();
    // The duration is counted in units of its time scale, so a hundredth of it is the length of
    // one frame in this 100 frame item.
    const qint64 perFrame = duration.value / 100;
    for (qint64 k : {1, 2, 37, 100}) {
        // Frame k starts after k - 1 whole frames. A time exactly on that boundary has to show
        // frame k, not the one before it.
        viewer().transport().setCurrentTime(static_cast<double>((k - 1) * perFrame));
        EXPECT_EQ(frame(), k);
    }
    // The largest position is at most the start of frame 100, so the end of the range still shows
    // a picture.
    EXPECT_LE(viewer().state().durationDouble(), static_cast<double>(duration.value - perFrame));
}

TEST_F(TransportTest, KeysByPositionDriveTheTransport)
{
    // Calls the key handler directly and returns whether it took the key. Without a scan code the
    // Qt key decides.
    auto press = [this](int key, quint32 scanCode = 0) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, scanCode, 0, 0);
        return viewer().keys().keyDown(&event);
    };
    EXPECT_TRUE(press(Qt::Key_Period));
    EXPECT_EQ(frame(), 100);
    EXPECT_TRUE(press(Qt::Key_Comma));
    EXPECT_EQ(frame(), 1);
    // The slow rate is set before the play keys, so the movie does not run to its end between the
    // presses.
    Settings::rateMultiplier.set(0.01);
    EXPECT_TRUE(press(Qt::Key_Space));
    EXPECT_TRUE(viewer().state().movieIsPlayingForwards());
    EXPECT_TRUE(press(Qt::Key_Space));
    EXPECT_FALSE(viewer().state().isPlaying());
    EXPECT_TRUE(press(Qt::Key_J));
    EXPECT_TRUE(viewer().state().movieIsPlayingBackwards());
    EXPECT_TRUE(press(Qt::Key_K));
    EXPECT_FALSE(viewer().state().isPlaying());
    // An AZERTY layout reports another key at the L position; the position counts.
    EXPECT_TRUE(press(Qt::Key_unknown, 46));
    EXPECT_TRUE(viewer().state().movieIsPlayingForwards());
    // The position also wins the other way round: the letter L reported from another position is
    // not taken.
    EXPECT_FALSE(press(Qt::Key_L, 30));
}

TEST_F(TransportTest, PlayOnASingleFrameItemNeverStarts)
{
    // Still images are allowed before the playlist with the PNG is made and opened, so the viewer
    // has a one-frame item.
    Settings::allowImageFiles.set(true);
    addPlaylist({GeneratedMedia::path(Kind::Png)}, "Stills");
    open();
    ASSERT_TRUE(viewer().state().mCurrentMovie()->isOneFrame());
    transport().playMovieForwards(Sender::none());
    transport().playMovieBackwards(Sender::none());
    EXPECT_FALSE(viewer().state().isPlaying());
    EXPECT_DOUBLE_EQ(viewer().state().movie()->rate(), 0.0);
}

TEST_F(TransportTest, TheMainWindowTablesHandTheViewerItsKeysWhileItIsOpen)
{
    QKeyEvent period(QEvent::KeyPress, Qt::Key_Period, Qt::NoModifier);
    // sendEvent delivers the key before it returns, so the frame can be checked straight away. The
    // key goes to a table of the main window, yet the viewer has to act on it.
    QCoreApplication::sendEvent(controller->window()->movieDropZone(), &period);
    EXPECT_EQ(frame(), 100);

    QKeyEvent comma(QEvent::KeyPress, Qt::Key_Comma, Qt::NoModifier);
    QCoreApplication::sendEvent(controller->window()->playlistDropZone(), &comma);
    EXPECT_EQ(frame(), 1);
}
