/*
 * Defines the application's settings as typed constants, each tying a store key to a C++ type and,
 * for the first group, a default. The constants hold no current value: a read or write through one
 * goes to DefaultsStore::standard() under its key, which gives the stored value, else the
 * registered one. The defaults take effect only after the map built by registeredDefaults() has
 * been handed to the store; before that, volume reads 0 and not 0.5. Removing a stored value
 * brings its default back into view.
 */
#include "Settings.h"

namespace Settings {

// These two and the defaultHandle pair below are separate keys that start from the same numbers,
// so changing one pair's defaults leaves the other's as they are.
const Setting<qint64> handleHead{"handleHead", 9};
const Setting<qint64> handleTail{"handleTail", 8};
const Setting<bool> trimHandles{"trimHandles", false};
const Setting<qint64> defaultHandleHead{"defaultHandleHead", 9};
const Setting<qint64> defaultHandleTail{"defaultHandleTail", 8};
const Setting<bool> applyDefaultHandles{"applyDefaultHandles", true};
const Setting<bool> displayTimecode{"displayTimecode", false};
const Setting<bool> displayFrameCounter{"displayFrameCounter", false};
const Setting<bool> displayFilename{"displayFilename", false};
// For the settings with text choices the stored value is the wording itself. Rewording a default
// here does not change what is already stored in a user's file.
const Setting<QString> repeatType{"repeatType", "Loop Movie"};
const Setting<QString> loadFrame{"loadFrame", "First Frame"};
const Setting<qint64> initialTabItem{"initialTabItem", 1};
const Setting<qint64> counterStartFrame{"counterStartFrame", 1};
const Setting<QString> thumbnailFrame{"thumbnailFrame", "Middle Frame"};
// The QString argument selects the constructor for a default given as text, so the registered
// variant holds the string "2.35" and value() converts it to the double 2.35 on each read. Code
// that takes the default straight from the map gets a string.
const Setting<double> movieMaskRatio{"movieMaskRatio", QStringLiteral("2.35")};
const Setting<bool> showMask{"showMask", false};
// An opacity from 0 to 1: 0.75 of 255 is 191.25, which matches the alpha of 191 in PictureScene's
// default mask colour.
const Setting<float> movieMaskOpacity{"movieMaskOpacity", 0.75f};
const Setting<float> volume{"volume", 0.5f};
const Setting<double> rateMultiplier{"rateMultiplier", 1.0};
const Setting<QString> snapshotFileFormat{"snapshotFileFormat", "JPEG"};
const Setting<QString> snapshotImageScale{"snapshotImageScale", "Same As Window"};
const Setting<QString> snapshotNameSource{"snapshotNameSource", "Same As Source"};
const Setting<QString> snapshotFilenameFormat{"snapshotFilenameFormat", "filename.frameNumber.ext"};
const Setting<QString> snapshotName{"snapshotName", "snapshot"};
const Setting<QString> notes1Title{"notes1Title", "Notes 1"};
const Setting<QString> notes2Title{"notes2Title", "Notes 2"};
const Setting<QString> findInputScope{"findInputScope", "Search Filepaths & Names"};
const Setting<QString> findSearchScope{"findSearchScope", "All Playlists"};
const Setting<bool> loadPreviousSessionOnStartup{"loadPreviousSessionOnStartup", true};
const Setting<bool> mirrorX{"mirrorX", false};
const Setting<bool> mirrorY{"mirrorY", false};
const Setting<qint64> snapshotWidth{"snapshotWidth", 256};
// Counted in stops, so the neutral value is 0: 2 to the power 0 is a factor of 1.
const Setting<double> exposure{"exposure", 0.0};
const Setting<double> contrast{"contrast", 1.0};
const Setting<double> saturation{"saturation", 1.0};
const Setting<double> gamma{"gamma", 1.0};
const Setting<double> brightness{"brightness", 1.0};
const Setting<double> redChannel{"redChannel", 1.0};
const Setting<double> greenChannel{"greenChannel", 1.0};
const Setting<double> blueChannel{"blueChannel", 1.0};
const Setting<bool> hideMainWindowWhenPlayerLaunches{"hideMainWindowWhenPlayerLaunches", true};
const Setting<bool> constrainViewerToMovieProportions{"constrainViewerToMovieProportions", true};
const Setting<bool> restorePreviousWindows{"restorePreviousWindows", true};
const Setting<QString> displayDrawingsOptions{"displayDrawingsOptions", "Always"};
const Setting<bool> showDropText{"showDropText", true};
const Setting<bool> displayDrawings{"displayDrawings", true};
// Opaque yellow, as QColor takes an alpha of 255 when none is given. The stroke's transparency is
// kept apart, in brushOpacity.
const Setting<QColor> brushColour{"brushColour", QColor(255, 255, 0)};
const Setting<QColor> onscreenTextColour{"onscreenTextColour", QColor(255, 255, 0)};
const Setting<float> brushWidth{"brushWidth", 10.0f};
const Setting<float> brushOpacity{"brushOpacity", 1.0f};
const Setting<float> eraserWidth{"eraserWidth", 40.0f};
const Setting<float> eraserOpacity{"eraserOpacity", 1.0f};
const Setting<qint64> restoreOptionsWindow{"restoreOptionsWindow", 0};
const Setting<qint64> restoreNotesWindow{"restoreNotesWindow", 0};
const Setting<qint64> restoreGradingWindow{"restoreGradingWindow", 0};
const Setting<qint64> restorePlaylistDrawer{"restorePlaylistDrawer", 0};
const Setting<qint64> restoreDrawingWindow{"restoreDrawingWindow", 0};
const Setting<qint64> restoreBookmarkWindow{"restoreBookmarkWindow", 0};
const Setting<bool> disableHotkeysInFullScreenMode{"disableHotkeysInFullScreenMode", false};
const Setting<bool> disableLowerMouseZone{"disableLowerMouseZone", false};
const Setting<bool> disableRightMouseZone{"disableRightMouseZone", false};
const Setting<float> compressionQuality{"compressionQuality", 0.9f};
// The key has a space and differs from the constant's name. The key is what finds the stored
// value, so the constant can be renamed freely, but a changed key would leave earlier values
// unread.
const Setting<QString> sessionTitle{"Session Title", "Untitled Session"};
const Setting<qint64> playlistViewWidth{"playlistViewWidth", 250};
const Setting<bool> displayBookmarkText{"displayBookmarkText", true};
const Setting<qint64> bookmarkDuration{"bookmarkDuration", 1};
// The key of each label is the flag code itself, which lets flagLabel() look it up without a
// table. A new code needs both a constant here and a wider range there.
const Setting<QString> flagLabel901{"901", "Approved"};
const Setting<QString> flagLabel902{"902", "Temp Approved"};
const Setting<QString> flagLabel903{"903", "CBB Approved"};
const Setting<QString> flagLabel904{"904", "Not Approved"};
const Setting<QString> flagLabel905{"905", "Send To Editorial"};
const Setting<QString> flagLabel906{"906", "For Review"};
const Setting<QString> flagLabel907{"907", "Skip"};
const Setting<bool> networkMode{"networkMode", true};
const Setting<bool> allowImageFiles{"allowImageFiles", false};
const Setting<bool> autoSwitchToDrawingMode{"autoSwitchToDrawingMode", false};
const Setting<QString> timecodeDisplayType{"timecodeDisplayType", "Fixed"};
const Setting<QString> notesExportFormat{"notesExportFormat", "CSV (Comma Separated Values)"};
const Setting<bool> printBookmarksInNotes{"printBookmarksInNotes", true};
const Setting<bool> hideFileExtensionInNotes{"hideFileExtensionInNotes", true};
const Setting<bool> clickToHidePlaybackControls{"clickToHidePlaybackControls", true};
const Setting<bool> reverseScrollDirection{"reverseScrollDirection", false};
const Setting<QString> scrollStep{"scrollStep", "Frames"};
const Setting<QString> appearance{"appearance", "Dark"};
const Setting<bool> reportStills{"reportStills", true};
const Setting<qint64> reportStillWidth{"reportStillWidth", 1280};
const Setting<bool> reportGradedStills{"reportGradedStills", true};
const Setting<bool> reportItemsWithoutBookmarks{"reportItemsWithoutBookmarks", true};
const Setting<QString> reportBookmarkFrame{"reportBookmarkFrame", "First Frame"};
const Setting<QString> reportFormat{"reportFormat", "PDF"};
const Setting<bool> treatNumberedStillsAsSequences{"treatNumberedStillsAsSequences", true};
const Setting<double> sequenceFrameRate{"sequenceFrameRate", 24.0};

// From here on the constructor takes only a key and passes an invalid QVariant as the default, so
// these settings add nothing to the registered defaults and isStored() is what tells an absent
// value from a stored false, 0 or empty one.
const Setting<QString> sessionPath{"Session Path"};
const Setting<bool> viewDualNotes{"viewDualNotes"};
const Setting<bool> openWithLaunchesViewer{"openWithLaunchesViewer"};
const Setting<bool> playMovieWhenViewerLaunches{"playMovieWhenViewerLaunches"};
const Setting<bool> autoSearchForMissingMedia{"autoSearchForMissingMedia"};
const Setting<QString> autoSearchPath{"autoSearchPath"};
const Setting<QStringList> pathRemaps{"pathRemaps"};
const Setting<QUrl> snapshotLocation{"snapshotLocation"};
const Setting<QString> drawingBackgroundColour{"drawingBackgroundColour"};
const Setting<float> playbackFPS{"playbackFPS"};
// Read as the raw variant without conversion, so it is invalid while nothing is stored and the
// reader has to check its type.
const Setting<QVariant> panelsToRestore{"panelsToRestore"};
const Setting<QVariant> panelsToRestore2{"panelsToRestore2"};
const Setting<QStringList> recentSessionFiles{"recentSessionFiles"};

const Setting<QString> colourConfiguration{"colourConfiguration"};
const Setting<QString> colourDisplay{"colourDisplay"};
const Setting<QString> colourView{"colourView"};
const Setting<QString> colourLook{"colourLook"};
// Phrased as a negative because an absent key reads as false: with nothing stored, colour
// management is not switched off.
const Setting<bool> colourManagementOff{"colourManagementOff"};
const Setting<bool> colourManageThumbnails{"colourManageThumbnails"};

// Must run after the constants above are constructed; a call from another file's static
// initialiser could find the list incomplete. The map is ordered by key, not by declaration, and
// if two settings shared a key the later one would replace the earlier.
QVariantMap registeredDefaults()
{
    QVariantMap defaults;
    for (const SettingBase* setting : SettingBase::registered())
        defaults.insert(setting->key(), setting->registeredDefault());
    return defaults;
}

QString flagLabel(const QString& code)
{
    // The comparison is by text, so the length test matters: "9011" sorts between "901" and "907"
    // and would pass without it. With three characters only a last digit from 1 to 7 after "90"
    // gets through; "900" and "90a" give an empty string.
    if (code.size() != 3 || code < "901" || code > "907")
        return {};
    // Gives the user's own label when one is stored, else the registered wording, such as
    // "Approved" for "901".
    return DefaultsStore::standard().stringValue(code);
}

}
