/*
 * Compares the picture the viewer renders with the same scene rendered without its colour
 * transform, and checks that menu items, the V key, settings and the movie's own input space agree
 * with it. Each test loads a configuration first, then opens one movie and waits for its frame.
 * Menu items are looked up again after each change, since their state is brought up to date when
 * the menu opens.
 */
#include "platform/settings/Settings.h"
#include "support/ColourTestConfiguration.h"
#include "tools/ColourCorrection.h"
#include "tools/PictureColour.h"
#include "viewer/ColourMenus.h"
#include "viewer/MoviePlayerWindow.h"
#include "viewer/TRPlayerView.h"
#include "viewer/ViewerFixture.h"
#include "viewer/ViewerKeys.h"
#include "viewer/ViewerLoader.h"
#include "viewer/ViewerMenus.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QMenu>

// Colour management in the open viewer with the test's configuration: the
// generated movies fall to the default role ("linear"), which the default
// view ("Film") shows log-encoded.
class PictureColourInViewerTest : public ViewerFixture {
protected:
    // The configuration is loaded before the movie opens, so the first picture is already built
    // with it, or without any if loading failed.
    void openWith(const QString& configuration)
    {
        Settings::colourConfiguration.set(configuration);
        viewer().pictureColour().loadConfiguration();
        addPlaylist({GeneratedMedia::path(Kind::H264BFrames)});
        open();
        viewer().state().movie()->setCurrentFrame(10);
        // Waits for the frame that was asked for; the event loop then runs once so that queued
        // updates reach the view before a test reads its scene.
        viewer().state().movie()->waitUntilIdle();
        QCoreApplication::processEvents();
    }
    TRPlayerView& picture() { return *viewer().window()->playerView(); }
    // The reference picture: a copy of the current scene with the colour transform taken out and
    // everything else kept, so a difference from render comes from colour management alone.
    QImage unmanaged()
    {
        PictureScene scene = picture().scene();
        scene.colour.reset();
        // A scene may come without an image of its own; the view's current frame is then converted
        // to one.
        if (scene.picture.isNull())
            scene.picture = picture().frame()->toImage();
        return PictureCompositor::render(scene);
    }
    // Hands the event straight to the key handler, with no need for focus, and returns whether the
    // handler took it.
    bool key(int qtKey)
    {
        QKeyEvent event(QEvent::KeyPress, qtKey, Qt::NoModifier);
        return viewer().keys().keyDown(&event);
    }
    // The Picture menu's item of that title, at the top or in a submenu, after the menu opened.
    QAction* item(const QString& title)
    {
        QMenu* menu = viewer().window()->menus().menu("Picture");
        // The menu is never shown, so its opening is announced by hand to refresh check marks and
        // titles before the search.
        emit menu->aboutToShow();
        for (QAction* action : menu->actions()) {
            if (action->text() == title)
                return action;
            // Goes one level down only; a title that is not found gives nullptr, which the tests
            // assert against before the first use of some items.
            if (action->menu())
                for (QAction* inner : action->menu()->actions())
                    if (inner->text() == title)
                        return inner;
        }
        return nullptr;
    }
    MoviePtr current() { return viewer().state().mCurrentMovie(); }
};

TEST_F(PictureColourInViewerTest, TheViewShowsOnThePictureAndTheKeyTakesItOff)
{
    const QString config = ColourTestConfiguration::write(path("colour"));
    openWith(config);
    // Taken while management is on, as unmanaged drops the transform from its own copy of the
    // scene.
    const QImage plain = unmanaged();
    const auto chain = viewer().colourManagement().transformFor("linear");
    ASSERT_TRUE(chain);
    EXPECT_EQ(picture().scene().colour, chain) << "the item by its default role, through Film";
    const QImage managed = picture().render();
    // Both sides are turned into the same pixel format, so one pixel's value can be compared
    // directly.
    EXPECT_EQ(managed.convertToFormat(QImage::Format_RGB32).pixel(400, 225),
              chain->applied(plain, {}).convertToFormat(QImage::Format_RGB32).pixel(400, 225));
    EXPECT_NE(managed, plain);
    const QImage snapshot = picture().render(QSize(400, 225)).convertToFormat(QImage::Format_RGB32);
    // Scaled to the snapshot's size so that pixel 200, 112, the middle of 400 x 225, shows the
    // same spot in both.
    const QImage halfPlain = plain.scaled(400, 225, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    EXPECT_NE(snapshot.pixel(200, 112), halfPlain.convertToFormat(QImage::Format_RGB32).pixel(200, 112))
        << "snapshots go through the chain too";

    ASSERT_TRUE(item(ColourMenus::switchTitle));
    EXPECT_TRUE(item(ColourMenus::switchTitle)->isChecked());
    EXPECT_TRUE(key(Qt::Key_V));
    EXPECT_FALSE(picture().scene().colour) << "switched off";
    EXPECT_EQ(picture().render(), plain);
    EXPECT_FALSE(item(ColourMenus::switchTitle)->isChecked());
    EXPECT_TRUE(Settings::colourManagementOff.value()) << "remembered";
    EXPECT_TRUE(key(Qt::Key_V));
    EXPECT_EQ(picture().scene().colour, chain);

    // The grade's bypass leaves the colour management on.
    viewer().state().mCurrentMovie()->setExposure(1.0);
    // The exposure set on the movie gives a grade that is not neutral, so the bypass below has
    // something to take away.
    viewer().colourCorrection().loadGrade(Sender::none());
    viewer().colourCorrection().setGrade(Sender::none());
    EXPECT_TRUE(key(Qt::Key_A));
    EXPECT_EQ(picture().scene().colour, chain);
    // Neutral only while bypassed, whereas the colour transform is still the same one.
    EXPECT_TRUE(picture().scene().grade.isIdentity());
}

TEST_F(PictureColourInViewerTest, TheMenuChoosesViewLookAndTheItemsInputSpace)
{
    openWith(ColourTestConfiguration::write(path("colour")));
    const QImage plain = unmanaged();
    ASSERT_TRUE(item("Monitor"));
    EXPECT_TRUE(item("Monitor")->isChecked());
    EXPECT_TRUE(item("Film")->isChecked());
    EXPECT_TRUE(item(ColourMenus::noLookTitle)->isChecked());

    item("Raw")->trigger();
    EXPECT_EQ(Settings::colourView.value(), "Raw");
    EXPECT_EQ(picture().render(), plain) << "linear shown raw is the picture as encoded";
    item("Warm")->trigger();
    EXPECT_EQ(Settings::colourLook.value(), "Warm");
    // The display was never chosen and keeps its default, while view and look carry the two
    // choices made above.
    EXPECT_EQ(picture().scene().colour->view(), (ColourView {"Monitor", "Raw", "Warm"}));

    // The title names in brackets the space the file rules give, so it changes with the
    // configuration.
    const QString byRule = QString(ColourMenus::fileRulesTitle) + " (linear)";
    ASSERT_TRUE(item(byRule));
    EXPECT_TRUE(item(byRule)->isChecked());
    // Cleared first, so the flag seen after the next choice comes from that choice. An input space
    // is stored with the item and so changes the session.
    controller->session().setSessionIsModified(false);
    item("log")->trigger();
    EXPECT_EQ(current()->colourSpace(), "log");
    EXPECT_TRUE(controller->session().sessionIsModified());
    EXPECT_EQ(picture().scene().colour->inputSpace(), "log");
    EXPECT_TRUE(item("log")->isChecked());
    // Still "(linear)" while the item is set to log: the title tells what the rules would give,
    // not what is in use.
    item(QString(ColourMenus::fileRulesTitle) + " (linear)")->trigger();
    // An empty name means the item follows the file rules again.
    EXPECT_TRUE(current()->colourSpace().isEmpty());
    EXPECT_EQ(picture().scene().colour->inputSpace(), "linear");
}

TEST_F(PictureColourInViewerTest, WithoutAConfigurationOrWithABrokenOneThePictureIsUnmanaged)
{
    QFile broken(path("broken.ocio"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // The list opened by the bracket is never closed, so the text cannot be parsed.
    broken.write("ocio_profile_version: 2\nroles: [\n");
    broken.close();
    // Counting from here keeps any alerts raised earlier out of the comparison.
    const qsizetype before = interaction.alerts.size();
    openWith(broken.fileName());
    ASSERT_EQ(interaction.alerts.size(), before + 1) << "reported once";
    EXPECT_TRUE(interaction.alerts.last().message.contains("broken.ocio")) << interaction.alerts.last().message.toStdString();
    EXPECT_EQ(interaction.alerts.last().file, broken.fileName());
    EXPECT_FALSE(picture().scene().colour);
    EXPECT_FALSE(item(ColourMenus::switchTitle)->isEnabled());
    EXPECT_FALSE(item(ColourMenus::displayTitle)->isVisible());
    // Passes when the key is not taken, and also when it is taken but leaves the scene without a
    // transform.
    EXPECT_FALSE(key(Qt::Key_V) && picture().scene().colour) << "nothing to switch on";
    viewer().loader().displayNextMovie(Sender::none());
    // The failure belongs to loading the configuration, not to each item, so moving on adds no
    // alert.
    EXPECT_EQ(interaction.alerts.size(), before + 1) << "not again for the next item";
}
