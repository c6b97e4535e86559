/*
 * Checks the statistics line twice: first the text made from fixed figures, with no viewer
 * involved, then the label of an open viewer. The second test follows one menu item through on,
 * playing, stopped and off. Its steps depend on each other, since each trigger flips the state
 * left by the one before.
 */
#include "ViewerFixture.h"

#include "viewer/MoviePlayerWindow.h"
#include "viewer/PlaybackStatistics.h"
#include "viewer/ViewerMenus.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QTest>

TEST(PlaybackStatisticsText, NamesRateDropsAndCacheFill)
{
    // The cases fix the rounding and the edges: 23.96 reads as 24.0, 128 of 512 is 25%, the
    // skipped part is left out when it is zero, and a cache size of zero gives 0% instead of a
    // division by zero.
    constexpr qint64 mib = 1024 * 1024;
    const struct {
        MediaMovie::PlaybackStatistics figures;
        bool playing;
        const char* text;
    } cases[] = {
        {{23.96, 0, 0, 128 * mib, 512 * mib}, true, "24.0 fps · 0 dropped · cache 25% (128 of 512 MB)"},
        {{12.0, 30, 24, 512 * mib, 512 * mib}, true, "12.0 fps · 30 dropped (24 skipped) · cache 100% (512 of 512 MB)"},
        {{0, 3, 0, 0, 512 * mib}, false, "Stopped · 3 dropped · cache 0% (0 of 512 MB)"},
        {{0, 0, 0, 0, 0}, false, "Stopped · 0 dropped · cache 0% (0 of 0 MB)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PlaybackStatistics::statisticsText(c.figures, c.playing), QString::fromUtf8(c.text)) << c.text;
}

// The line over the picture comes and goes with the Picture menu's item, which
// shows whether it is on, and follows the engine while the movie plays.
TEST_F(ViewerFixture, PlaybackStatisticsToggleFromThePictureMenu)
{
    addPlaylist({GeneratedMedia::path(Kind::Numbered100)});
    open();
    MoviePlayerWindow& window = *viewer().window();
    QMenu* picture = window.menus().menu(QStringLiteral("Picture"));
    ASSERT_TRUE(picture);
    QAction* item = nullptr;
    for (QAction* action : picture->actions())
        if (action->text() == PlaybackStatistics::menuTitle())
            item = action;
    ASSERT_TRUE(item);
    QLabel& line = *window.hudViewPlaybackStatistics();
    EXPECT_FALSE(line.isVisibleTo(&window));

    item->trigger();
    // The menu never pops up here, so its signal is sent by hand before the check mark is read.
    emit picture->aboutToShow();
    EXPECT_TRUE(item->isChecked());
    EXPECT_TRUE(line.isVisibleTo(&window));
    EXPECT_TRUE(line.text().startsWith(QStringLiteral("Stopped · 0 dropped · cache "))) << line.text().toStdString();

    viewer().state().movie()->setRate(1.0);
    // Each poll refreshes the display itself, for up to ten seconds, until a rate replaces
    // "Stopped".
    EXPECT_TRUE(QTest::qWaitFor([&] {
        viewer().updateGUI();
        return line.text().contains(QStringLiteral(" fps · "));
    }, 10000)) << line.text().toStdString();
    viewer().state().movie()->setRate(0);

    item->trigger();
    emit picture->aboutToShow();
    EXPECT_FALSE(item->isChecked());
    EXPECT_FALSE(line.isVisibleTo(&window));
}
