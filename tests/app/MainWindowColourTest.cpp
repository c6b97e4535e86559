/*
 * Runs the controller with a small colour configuration written by the test and watches two places
 * where colour management surfaces: the thumbnail handed out for display and the colour space row
 * of the information box. One plate named as a log file serves both tests, so the configuration's
 * file rule for log applies to it. Settings have to be stored before the player window loads the
 * configuration, and the row has to be shown again after a change to reflect it.
 */
#include "app/MainWindowViews.h"
#include "library/ItemInfoBox.h"
#include "library/ThumbnailColour.h"
#include "platform/settings/Settings.h"
#include "support/ColourTestConfiguration.h"
#include "support/ControllerFixture.h"
#include "tools/PictureColour.h"
#include "viewer/MoviePlayerController.h"

#include <QComboBox>

// The main window under the test's colour configuration: a log plate's
// thumbnail and its colour space in the information box.
class MainWindowColourTest : public ControllerFixture {
protected:
    void SetUp() override
    {
        ControllerFixture::SetUp();
        plate = Movie::initWithString(makeFile("plate_log.mov", 1));
        QImage thumbnail(100, 56, QImage::Format_RGB32);
        // Red climbs from 0 to 198 while blue falls from 255 to 57, so the thumbnail covers many
        // levels and a colour transform cannot leave it unchanged by accident.
        for (int x = 0; x < 100; ++x)
            for (int y = 0; y < 56; ++y)
                thumbnail.setPixel(x, y, qRgb(x * 2, 128, 255 - x * 2));
        plate->setThumbnail(thumbnail);
    }
    void useConfiguration()
    {
        // Both settings are stored before loadConfiguration, so that the load already finds the
        // file and the view.
        Settings::colourConfiguration.set(ColourTestConfiguration::write(path("colour")));
        Settings::colourView.set("Raw");
        controller->playerWindow()->pictureColour().loadConfiguration();
    }
    ColourManagement& management() { return controller->playerWindow()->colourManagement(); }
    ItemColourSpaceField& field() { return controller->views().itemInfoBox().colourSpaceField(); }

    MoviePtr plate;
};

TEST_F(MainWindowColourTest, ThumbnailsAreManagedOnlyWhenTheSettingAsks)
{
    useConfiguration();
    const QImage made = plate->thumbnail();
    EXPECT_EQ(ThumbnailColour::shown(*plate), made) << "off by default: as made";

    Settings::colourManageThumbnails.set(true);
    const auto chain = management().transformFor("log");
    ASSERT_TRUE(chain);
    const QImage shown = ThumbnailColour::shown(*plate);
    EXPECT_EQ(shown, chain->applied(made, {})) << "the file rule's log space, through Raw, ungraded";
    EXPECT_NE(shown, made);
    EXPECT_EQ(plate->thumbnail(), made) << "the session keeps the thumbnail as made";

    management().setOn(false);
    EXPECT_EQ(ThumbnailColour::shown(*plate), made) << "colour management switched off";
}

TEST_F(MainWindowColourTest, TheInformationBoxChoosesTheItemsColourSpace)
{
    field().show(plate);
    EXPECT_FALSE(field().box()->isVisibleTo(field().box()->parentWidget())) << "no configuration, no row";

    useConfiguration();
    field().show(plate);
    QComboBox* box = field().box();
    ASSERT_EQ(box->count(), 3);
    EXPECT_EQ(box->itemText(0), "From File Rules (log)");
    EXPECT_EQ(box->currentIndex(), 0);

    // Clearing the flag first ties the later check to the choice in the box, not to the setup.
    controller->session().setSessionIsModified(false);
    // QComboBox emits activated only for a user's choice, not when code changes the index, so the
    // test emits it by hand.
    emit box->activated(1);
    EXPECT_EQ(plate->colourSpace(), "linear");
    EXPECT_TRUE(controller->session().sessionIsModified());
    field().show(plate);
    EXPECT_EQ(box->currentText(), "linear");
    emit box->activated(0);
    EXPECT_TRUE(plate->colourSpace().isEmpty()) << "back to the file rules";
}
