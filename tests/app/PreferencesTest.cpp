/*
 * Plays through application launches and the preference commands against stored settings, checking
 * which values are corrected, forced, copied or left alone. Tests store values first and then call
 * startUp, as a launch finds what an earlier session left. Folder and file choices go through a
 * scripted interaction that records each request and answers from a queue, so a call with nothing
 * queued acts as a cancelled dialog.
 */
#include "app/Preferences.h"
#include "platform/settings/Settings.h"
#include "support/ScriptedInteraction.h"
#include "support/TestEnvironment.h"

class PreferencesTest : public TestEnvironment {
protected:
    // Can be called repeatedly in one test: each call stands for another launch that meets
    // whatever the settings hold at that moment.
    void startUp() { preferences.registerDefaultsAndApplyCorrections(); }

    ScriptedInteraction interaction;
    Preferences preferences {interaction};
};

TEST_F(PreferencesTest, StoredLoadFrameIsCorrected)
{
    // The first three stored choices fall back to "First Frame"; the last two are still valid and
    // must come through unchanged, which shows that the correction is selective.
    const struct {
        const char* stored;
        const char* afterStart;
    } cases[] = {
        {"Ganged To Previous", "First Frame"},
        {"Current Frame", "First Frame"},
        {"Middle Frame", "First Frame"},
        {"Second Frame", "Second Frame"},
        {"Last Visited Frame", "Last Visited Frame"},
    };
    for (const auto& c : cases) {
        Settings::loadFrame.set(c.stored);
        startUp();
        EXPECT_EQ(Settings::loadFrame.value(), c.afterStart) << c.stored;
    }
}

TEST_F(PreferencesTest, OldSnapshotNameTemplatesAreReplaced)
{
    // Both templates with #### end up as the same frameNumber form, wherever the marks stood. The
    // third already uses a named field and has to stay as it is.
    const struct {
        const char* stored;
        const char* afterStart;
    } cases[] = {
        {"####.filename.ext", "filename.frameNumber.ext"},
        {"filename.####.ext", "filename.frameNumber.ext"},
        {"filename.snapshotNumber.ext", "filename.snapshotNumber.ext"},
    };
    for (const auto& c : cases) {
        Settings::snapshotFilenameFormat.set(c.stored);
        startUp();
        EXPECT_EQ(Settings::snapshotFilenameFormat.value(), c.afterStart) << c.stored;
    }
}

TEST_F(PreferencesTest, ForcedValuesReplaceStoredOnesButBrightnessSurvives)
{
    // Each of these values differs from what is expected after the launch, so a check can pass
    // only if the launch really replaced it. Brightness is the exception that has to keep its 0.4.
    Settings::repeatType.set("Play Playlist Once");
    Settings::rateMultiplier.set(2.0);
    Settings::mirrorX.set(true);
    Settings::trimHandles.set(true);
    Settings::displayDrawings.set(false);
    Settings::hideMainWindowWhenPlayerLaunches.set(false);
    Settings::brightness.set(0.4);
    startUp();
    EXPECT_EQ(Settings::repeatType.value(), "Loop Movie");
    EXPECT_DOUBLE_EQ(Settings::rateMultiplier.value(), 1.0);
    EXPECT_FALSE(Settings::mirrorX.value());
    EXPECT_FALSE(Settings::trimHandles.value());
    EXPECT_TRUE(Settings::displayDrawings.value());
    EXPECT_TRUE(Settings::hideMainWindowWhenPlayerLaunches.value());
    // Nothing in this test sets viewDualNotes, so the launch itself must write it; isStored tells
    // a written value from one that merely comes from a default.
    EXPECT_TRUE(Settings::viewDualNotes.isStored());
    EXPECT_TRUE(Settings::viewDualNotes.value());
    EXPECT_DOUBLE_EQ(Settings::brightness.value(), 0.4);
}

TEST_F(PreferencesTest, DefaultHandlesAreCopiedOnlyWhenAsked)
{
    // The default head of 12 overwrites the working head of 3. The tail is not set here, so its 8
    // comes from the default tail.
    Settings::defaultHandleHead.set(12);
    Settings::handleHead.set(3);
    startUp();
    EXPECT_EQ(Settings::handleHead.value(), 12);
    EXPECT_EQ(Settings::handleTail.value(), 8);

    // With the copying switched off, the head stays at 3 even though the default head is still 12.
    Settings::applyDefaultHandles.set(false);
    Settings::handleHead.set(3);
    startUp();
    EXPECT_EQ(Settings::handleHead.value(), 3);
}

TEST_F(PreferencesTest, ResetReturnsEverySettingToItsDefault)
{
    startUp();
    Settings::flagLabel901.set("Final");
    Settings::sessionPath.set("/tmp/review.trs");
    Settings::loadFrame.set("Second Frame");
    preferences.resetPreferences(Sender::none());
    EXPECT_EQ(Settings::flagLabel("901"), "Approved");
    // Reset removes the stored path instead of writing a default over it, hence isStored and not a
    // comparison of values.
    EXPECT_FALSE(Settings::sessionPath.isStored());
    EXPECT_EQ(Settings::loadFrame.value(), "First Frame");
    EXPECT_TRUE(interaction.alerts.isEmpty());
}

TEST_F(PreferencesTest, ChooseSnapshotLocationStoresTheFolderOnlyWhenConfirmed)
{
    startUp();
    // No answer is queued, so this call is the cancelled case: the request is recorded but no
    // folder may be stored.
    preferences.chooseSnapshotLocation(Sender::none());
    ASSERT_EQ(interaction.openRequests.size(), 1);
    // The reference is used only before the next call, which could add a request and move the
    // list's contents.
    const auto& request = interaction.openRequests.first();
    EXPECT_EQ(request.title, "Choose A Directory To Save To");
    EXPECT_EQ(request.prompt, "Select");
    EXPECT_FALSE(request.canChooseFiles);
    EXPECT_TRUE(request.canChooseDirectories);
    EXPECT_TRUE(request.canCreateDirectories);
    EXPECT_FALSE(Settings::snapshotLocation.isStored());

    interaction.openAnswers.enqueue({path("stills")});
    preferences.chooseSnapshotLocation(Sender::none());
    EXPECT_EQ(Settings::snapshotLocation.value(), QUrl::fromLocalFile(path("stills")));
}

TEST_F(PreferencesTest, TheColourConfigurationIsChosenOrClearedAndReadAgainEachTime)
{
    startUp();
    QList<bool> reloads;
    // The flag tells listeners whether the configuration itself has to be read again (true) or
    // only the thumbnails are affected (false).
    preferences.onColourSettingsChanged([&reloads](bool configuration) { reloads << configuration; });
    preferences.chooseColourConfiguration(Sender::none());
    ASSERT_EQ(interaction.openRequests.size(), 1);
    EXPECT_TRUE(interaction.openRequests.first().canChooseFiles);
    EXPECT_FALSE(interaction.openRequests.first().allowsMultipleSelection);
    // A cancelled choice must neither store a value nor notify, as a notification would cause a
    // needless reload.
    EXPECT_FALSE(Settings::colourConfiguration.isStored()) << "cancelled";
    EXPECT_TRUE(reloads.isEmpty());

    interaction.openAnswers.enqueue({path("studio/config.ocio")});
    preferences.chooseColourConfiguration(Sender::none());
    EXPECT_EQ(Settings::colourConfiguration.value(), path("studio/config.ocio"));
    preferences.thumbnailColourChanged();
    preferences.clearColourConfiguration(Sender::none());
    EXPECT_FALSE(Settings::colourConfiguration.isStored());
    // In order: true from choosing the file, false from thumbnailColourChanged, true from
    // clearing.
    EXPECT_EQ(reloads, QList<bool>({true, false, true}));
    preferences.resetPreferences(Sender::none());
    EXPECT_EQ(reloads.size(), 4) << "a reset reads the configuration again";
}
