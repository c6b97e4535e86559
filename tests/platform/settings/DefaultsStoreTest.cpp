/*
 * Checks how settings are looked up, converted and saved. Typed settings and direct reads by key
 * go through the same standard store, where a registered default answers until a value is stored.
 * The saving tests set values, synchronize, and then open a second store on the same file, so that
 * they compare what reached the disk and not what the first store holds in memory.
 */
#include "platform/settings/Settings.h"
#include "support/TestEnvironment.h"

#include <QFile>
#include <QSettings>

#include <sys/stat.h>

class DefaultsStoreTest : public TestEnvironment {};

TEST_F(DefaultsStoreTest, RegisteredDefaultsApplyWhileNothingIsStored)
{
    DefaultsStore::standard().registerDefaults(Settings::registeredDefaults());
    EXPECT_EQ(Settings::loadFrame.value(), "First Frame");
    EXPECT_EQ(Settings::initialTabItem.value(), 1);
    EXPECT_TRUE(Settings::networkMode.value());
    EXPECT_FLOAT_EQ(Settings::movieMaskOpacity.value(), 0.75f);
    EXPECT_EQ(Settings::sessionTitle.value(), "Untitled Session");
    EXPECT_EQ(Settings::flagLabel("906"), "For Review");
    // A flag with no registered label gives an empty text.
    EXPECT_EQ(Settings::flagLabel("900"), "");
    EXPECT_EQ(Settings::brushColour.value(), QColor(255, 255, 0));
    // A setting without a stored value or a default reads as a null string, which is stricter than
    // an empty one.
    EXPECT_FALSE(Settings::sessionPath.isStored());
    EXPECT_TRUE(Settings::sessionPath.value().isNull());
    EXPECT_FALSE(Settings::openWithLaunchesViewer.value());
}

TEST_F(DefaultsStoreTest, TypedReadsConvertStoredText)
{
    DefaultsStore::standard().registerDefaults(Settings::registeredDefaults());
    // The mask ratio is registered as the text "2.35" and read as a number.
    EXPECT_DOUBLE_EQ(DefaultsStore::standard().doubleValue("movieMaskRatio"), 2.35);
    Settings::volume.set(0.25f);
    Settings::trimHandles.set(true);
    Settings::handleHead.set(12);
    // The second store reads the file, so the values must be written out before it is opened.
    DefaultsStore::standard().synchronize();

    // A fresh store over the same file reads what QSettings wrote as text.
    DefaultsStore reread(DefaultsStore::standard().fileName());
    EXPECT_FLOAT_EQ(reread.floatValue("volume"), 0.25f);
    EXPECT_TRUE(reread.boolValue("trimHandles"));
    EXPECT_EQ(reread.integerValue("handleHead"), 12);
    // The same entry can be read as a number or as text.
    EXPECT_EQ(reread.stringValue("handleHead"), "12");
}

TEST_F(DefaultsStoreTest, ColoursSurviveLosslessly)
{
    // The alpha of 78 matters: a colour saved as plain red, green and blue would come back opaque
    // and fail the comparison.
    const QColor translucent = QColor::fromRgb(12, 34, 56, 78);
    Settings::onscreenTextColour.set(translucent);
    DefaultsStore::standard().synchronize();
    DefaultsStore reread(DefaultsStore::standard().fileName());
    EXPECT_EQ(reread.colourValue("onscreenTextColour"), translucent);
}

TEST_F(DefaultsStoreTest, KeysWithSpacesAndDigitsAreKeptExactly)
{
    Settings::sessionTitle.set("Dailies 0412");
    Settings::flagLabel901.set("Final");
    DefaultsStore::standard().synchronize();
    DefaultsStore reread(DefaultsStore::standard().fileName());
    EXPECT_EQ(reread.stringValue("Session Title"), "Dailies 0412");
    // A key made only of digits must stay a plain text key.
    EXPECT_EQ(reread.stringValue("901"), "Final");
    EXPECT_TRUE(reread.dictionaryRepresentation().contains("Session Title"));
}

// A settings path that is not a regular file is neither read nor written: the store keeps
// what is set for the run, and says why.
TEST_F(DefaultsStoreTest, SettingsPathsThatAreNotRegularFilesAreLeftAlone)
{
    const QString fifo = path("settings.fifo");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // Opening a FIFO for reading normally waits for a writer, and /dev/zero has no end, so a store
    // that tried to read either could hang here.
    for (const QString& file : {fifo, QStringLiteral("/dev/zero")}) {
        // Only the constructor runs under the capture, so the message has to appear when the store
        // is opened, and it has to name the path.
        testing::internal::CaptureStderr();
        DefaultsStore store(file);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(store.fileProblem().isEmpty()) << file.toStdString();
        EXPECT_NE(said.find(file.toStdString()), std::string::npos) << said;
        store.registerDefaults({{"volume", 1.0}});
        store.setValue("Session Title", "Dailies");
        store.synchronize();
        EXPECT_EQ(store.stringValue("Session Title"), "Dailies");
        EXPECT_DOUBLE_EQ(store.doubleValue("volume"), 1.0);
        EXPECT_TRUE(store.dictionaryRepresentation().contains("Session Title"));
    }
    // Replacing the path with a newly written file would also break the rule, so the FIFO must
    // still be one after synchronize.
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(fifo).constData(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
}
