#pragma once

#include "Setting.h"

// Every setting of the application, by the key it is stored under. The ones
// with a default are registered at start-up; the rest read as false, 0 or
// empty while nothing is stored. Computed keys (panel positions and layouts)
// are read through DefaultsStore directly by the code that composes them.
namespace Settings {

extern const Setting<qint64> handleHead;
extern const Setting<qint64> handleTail;
extern const Setting<bool> trimHandles;
extern const Setting<qint64> defaultHandleHead;
extern const Setting<qint64> defaultHandleTail;
extern const Setting<bool> applyDefaultHandles;
extern const Setting<bool> displayTimecode;
extern const Setting<bool> displayFrameCounter;
extern const Setting<bool> displayFilename;
extern const Setting<QString> repeatType;
extern const Setting<QString> loadFrame;
extern const Setting<qint64> initialTabItem;
extern const Setting<qint64> counterStartFrame;
extern const Setting<QString> thumbnailFrame;
extern const Setting<double> movieMaskRatio;
extern const Setting<bool> showMask;
extern const Setting<float> movieMaskOpacity;
extern const Setting<float> volume;
extern const Setting<double> rateMultiplier;
extern const Setting<QString> snapshotFileFormat;
extern const Setting<QString> snapshotImageScale;
extern const Setting<QString> snapshotNameSource;
extern const Setting<QString> snapshotFilenameFormat;
extern const Setting<QString> snapshotName;
extern const Setting<QString> notes1Title;
extern const Setting<QString> notes2Title;
extern const Setting<QString> findInputScope;
extern const Setting<QString> findSearchScope;
extern const Setting<bool> loadPreviousSessionOnStartup;
extern const Setting<bool> mirrorX;
extern const Setting<bool> mirrorY;
extern const Setting<qint64> snapshotWidth;
extern const Setting<double> exposure;
extern const Setting<double> contrast;
extern const Setting<double> saturation;
extern const Setting<double> gamma;
extern const Setting<double> brightness;
extern const Setting<double> redChannel;
extern const Setting<double> greenChannel;
extern const Setting<double> blueChannel;
extern const Setting<bool> hideMainWindowWhenPlayerLaunches;
extern const Setting<bool> constrainViewerToMovieProportions;
extern const Setting<bool> restorePreviousWindows;
extern const Setting<QString> displayDrawingsOptions;
extern const Setting<bool> showDropText;
extern const Setting<bool> displayDrawings;
extern const Setting<QColor> brushColour;
extern const Setting<QColor> onscreenTextColour;
extern const Setting<float> brushWidth;
extern const Setting<float> brushOpacity;
extern const Setting<float> eraserWidth;
extern const Setting<float> eraserOpacity;
extern const Setting<qint64> restoreOptionsWindow;
extern const Setting<qint64> restoreNotesWindow;
extern const Setting<qint64> restoreGradingWindow;
extern const Setting<qint64> restorePlaylistDrawer;
extern const Setting<qint64> restoreDrawingWindow;
extern const Setting<qint64> restoreBookmarkWindow;
extern const Setting<bool> disableHotkeysInFullScreenMode;
extern const Setting<bool> disableLowerMouseZone;
extern const Setting<bool> disableRightMouseZone;
extern const Setting<float> compressionQuality;
extern const Setting<QString> sessionTitle;
extern const Setting<qint64> playlistViewWidth;
extern const Setting<bool> displayBookmarkText;
extern const Setting<qint64> bookmarkDuration;
extern const Setting<QString> flagLabel901;
extern const Setting<QString> flagLabel902;
extern const Setting<QString> flagLabel903;
extern const Setting<QString> flagLabel904;
extern const Setting<QString> flagLabel905;
extern const Setting<QString> flagLabel906;
extern const Setting<QString> flagLabel907;
extern const Setting<bool> networkMode;
extern const Setting<bool> allowImageFiles;
extern const Setting<bool> autoSwitchToDrawingMode;
extern const Setting<QString> timecodeDisplayType;
extern const Setting<QString> notesExportFormat;
extern const Setting<bool> printBookmarksInNotes;
extern const Setting<bool> hideFileExtensionInNotes;
extern const Setting<bool> clickToHidePlaybackControls;
extern const Setting<bool> reverseScrollDirection;
extern const Setting<QString> scrollStep;
// "Dark", "Light" or "System": the look of every window, applied at start-up.
extern const Setting<QString> appearance;
// The review report's options: stills, their width in pixels, graded or not,
// items without bookmarks, "First Frame" or "Middle Frame" of a bookmark, "PDF" or "HTML".
extern const Setting<bool> reportStills;
extern const Setting<qint64> reportStillWidth;
extern const Setting<bool> reportGradedStills;
extern const Setting<bool> reportItemsWithoutBookmarks;
extern const Setting<QString> reportBookmarkFrame;
extern const Setting<QString> reportFormat;
// Numbered stills of a folder as one item playing every frame, and its rate
// when the files carry none.
extern const Setting<bool> treatNumberedStillsAsSequences;
extern const Setting<double> sequenceFrameRate;

// Settings used without a registered default.
extern const Setting<QString> sessionPath;
extern const Setting<bool> viewDualNotes;
extern const Setting<bool> openWithLaunchesViewer;
extern const Setting<bool> playMovieWhenViewerLaunches;
extern const Setting<bool> autoSearchForMissingMedia;
extern const Setting<QString> autoSearchPath;
// Path remaps applied to missing items, as (from, to, from, to, ...), most recent first.
extern const Setting<QStringList> pathRemaps;
extern const Setting<QUrl> snapshotLocation;
extern const Setting<QString> drawingBackgroundColour;
extern const Setting<float> playbackFPS;
extern const Setting<QVariant> panelsToRestore;
extern const Setting<QVariant> panelsToRestore2;
// The session files last saved or imported, most recent first, at most ten.
extern const Setting<QStringList> recentSessionFiles;

// Colour management: the configuration file (else $OCIO), the display, view and
// look the viewer shows, whether it is on, and whether thumbnails are managed too.
extern const Setting<QString> colourConfiguration;
extern const Setting<QString> colourDisplay;
extern const Setting<QString> colourView;
extern const Setting<QString> colourLook;
extern const Setting<bool> colourManagementOff;
extern const Setting<bool> colourManageThumbnails;

// The registered defaults dictionary, key to value.
QVariantMap registeredDefaults();

// The display name of a flag code ("901" to "907"); empty for "900" or an unknown code.
QString flagLabel(const QString& code);

}
