/*
 * Triggers the media file commands from their menus and checks, by the dialogs, alerts and
 * clipboard recorded, that each one reached its feature.
 */
#include "support/ControllerFixture.h"

#include "app/MainWindow.h"

#include <QMenu>
#include <QMenuBar>

// The relinking, gathering and link commands reach their features from the menus.
class MediaFileMenusTest : public ControllerFixture {
protected:
    // Looks only at the direct items of the named menu, whose title includes its &. An unknown
    // title fails the test instead of passing silently.
    void trigger(const QString& menuTitle, const QString& title)
    {
        for (QAction* top : controller->window()->menuBar()->actions()) {
            if (top->text() != menuTitle)
                continue;
            for (QAction* action : top->menu()->actions()) {
                if (action->text() == title) {
                    action->trigger();
                    return;
                }
            }
        }
        ADD_FAILURE() << "no command " << title.toStdString();
    }
};

TEST_F(MediaFileMenusTest, CommandsReachTheirFeatures)
{
    controller->applicationWillFinishLaunching();
    // Opening a link puts one existing file in the session, so there is media to gather, nothing
    // to relink and a path to copy.
    controller->openArguments({"tellreel://link" + makeFile("a.mov", 1)});

    trigger("&File", "Gather Selected Media...");
    trigger("&File", "Gather Media In Selected Playlists...");
    trigger("&Items", "Relink Missing Media In Session...");
    trigger("&Items", "Remap Paths...");
    trigger("&Items", "Copy Path");
    // One request from each of the two gather commands.
    ASSERT_EQ(interaction.openRequests.size(), 2);
    EXPECT_EQ(interaction.openRequests.at(0).title, "Copy Media To New Destination");
    EXPECT_EQ(interaction.openRequests.at(1).title, "Copy Media To New Destination");
    EXPECT_EQ(interaction.alertMessages(), QStringList {"There Are No Missing Files"});
    EXPECT_EQ(interaction.fieldsRequests.size(), 1);
    EXPECT_EQ(interaction.clipboardText, path("a.mov"));
}
