/*
 * Checks where windows open. A pure calculation that fits a frame to a screen is tested with fixed
 * numbers, then real widgets sharing one key are shown and hidden in turn, each opening where the
 * one before was left.
 */
#include "platform/ui/widgets/WindowPlacement.h"
#include "support/TestEnvironment.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

class WindowPlacementTest : public TestEnvironment {};

TEST_F(WindowPlacementTest, AFrameIsMovedAndShrunkOntoTheScreen)
{
    const QRect screen(0, 0, 1600, 1000);
    const struct {
        const char* what;
        QRect frame;
        QRect expected;
    } cases[] = {
        {"inside", {100, 100, 800, 500}, {100, 100, 800, 500}},
        {"off the bottom", {0, 800, 800, 500}, {0, 500, 800, 500}},
        {"off the right and top", {1200, -50, 800, 500}, {800, 0, 800, 500}},
        {"larger than the screen", {-10, -10, 2000, 1200}, {0, 0, 1600, 1000}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WindowPlacement::onScreen(c.frame, screen), c.expected) << c.what;
}

TEST_F(WindowPlacementTest, AWindowOpensCentredThenWhereItWasLeftAlwaysOnScreen)
{
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    {
        QWidget first;
        first.resize(300, 200);
        WindowPlacement::keep(&first, "test");
        first.show();
        EXPECT_EQ(first.geometry().center(), available.center()) << "the first time, in the middle";
        first.setGeometry(available.left() + 20, available.top() + 30, 320, 210);
        first.hide();
    }
    QWidget again;
    WindowPlacement::keep(&again, "test");
    again.show();
    EXPECT_EQ(again.geometry(), QRect(available.left() + 20, available.top() + 30, 320, 210));
    // Only 11 of the 320 columns remain on the screen.
    again.setGeometry(available.right() - 10, available.top(), 320, 210);
    again.hide();

    QWidget third;
    WindowPlacement::keep(&third, "test");
    third.show();
    EXPECT_TRUE(available.contains(third.geometry())) << "a window left half off the screen comes back whole";
}
