/*
 * Builds the preferences dialog from a table of rows and keeps its editors in step with the
 * settings store. For each row, build() makes an editor whose signal writes the edit to the store
 * at once, and adds a closure to m_reloaders that copies the stored value back into the editor.
 * The path field is the exception: it is read-only and changes through buttons. Editors do not
 * watch the store, so code that changes settings behind them must call reloadValues(). That call
 * also updates which snapshot fields are enabled.
 */
#include "PreferencesWindow.h"

#include "app/Appearance.h"
#include "app/Preferences.h"
#include "platform/settings/Settings.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
// One row of the window: a setting, its title and how it is edited.
struct Row {
    // Selects both the editor and the type used with the store: Check is a bool, Integer a 64-bit
    // integer, Real a double, Colour a colour, and Choice, Text and Path are strings. A new kind
    // needs its own case in build(), because the editor pointer starts as null and is used after
    // the switch.
    enum class Kind { Check, Integer, Real, Choice, Text, Colour, Path };
    // A reference, so it must name a setting that outlives the row. build() takes just the key
    // from it.
    const SettingBase& setting;
    QString title;
    Kind kind;
    // Used by Choice alone. The shown text is also the stored value, so rewording a choice changes
    // what is saved and what other code must compare against.
    QStringList choices = {};
    // The range applies to Integer and Real rows and is ignored by the others. Since it follows
    // the choices, a numeric row passes {} first, as in {}, 1, 240 for the sequence frame rate.
    double minimum = 0;
    double maximum = 100000;
};

using Kind = Row::Kind;

struct Tab {
    // Also a lookup key: build() adds extra buttons to the tabs titled "Colour" and "Snapshots",
    // so renaming either tab here alone would lose its buttons.
    QString title;
    QList<Row> rows;
};

QList<Tab> tabs()
{
    using namespace Settings;
    // Tabs and rows appear in the order listed, and adding a row is enough to get an editor that
    // loads and saves. The choices for loadFrame must agree with the accepted list in
    // Preferences::registerDefaultsAndApplyCorrections, which replaces other values with "First
    // Frame" at the next start.
    return {
        {"General", {
             {appearance, "Appearance", Kind::Choice, Appearance::choices},
             {loadPreviousSessionOnStartup, "Load previous session on start-up", Kind::Check},
             {openWithLaunchesViewer, "Opening a movie from the desktop opens the viewer", Kind::Check},
             {showDropText, "Show drop hints", Kind::Check},
             {allowImageFiles, "Accept still images and PDF documents", Kind::Check},
             {treatNumberedStillsAsSequences, "Treat numbered stills as sequences", Kind::Check},
             {sequenceFrameRate, "Sequence frame rate", Kind::Real, {}, 1, 240},
             {networkMode, "Network mode (locate media by path)", Kind::Check},
             {thumbnailFrame, "Thumbnail frame", Kind::Choice, {"First Frame", "Second Frame", "Middle Frame", "Last Frame"}},
             {findInputScope, "Find searches", Kind::Choice, {"Search Filepaths & Names", "Search Filenames"}},
             {autoSearchForMissingMedia, "Search for missing media after loading a session", Kind::Check},
             {autoSearchPath, "Missing media search folder", Kind::Text},
         }},
        {"Viewer", {
             {loadFrame, "Frame shown when an item loads", Kind::Choice, {"First Frame", "Second Frame", "Last Visited Frame"}},
             {playMovieWhenViewerLaunches, "Play when the viewer opens", Kind::Check},
             {hideMainWindowWhenPlayerLaunches, "Hide the main window when the viewer opens", Kind::Check},
             {constrainViewerToMovieProportions, "Keep the viewer in the movie's proportions", Kind::Check},
             {restorePreviousWindows, "Reopen the viewer's panels", Kind::Check},
             {displayTimecode, "Show timecode", Kind::Check},
             {timecodeDisplayType, "Timecode display", Kind::Choice, {"Fixed", "Floating"}},
             {displayFrameCounter, "Show frame counter", Kind::Check},
             {counterStartFrame, "Frame counter starts at", Kind::Integer, {}, 0, 1000000},
             {displayFilename, "Show file name", Kind::Check},
             {onscreenTextColour, "On-screen text colour", Kind::Colour},
             {volume, "Volume", Kind::Real, {}, 0, 1},
             {movieMaskOpacity, "Mask opacity", Kind::Real, {}, 0, 1},
             {bookmarkDuration, "New bookmark length (frames)", Kind::Integer, {}, 1, 100000},
             {clickToHidePlaybackControls, "A click hides the playback controls", Kind::Check},
             {disableHotkeysInFullScreenMode, "No keyboard shortcuts in full screen", Kind::Check},
             {disableLowerMouseZone, "Turn off the lower mouse zone", Kind::Check},
             {disableRightMouseZone, "Turn off the right mouse zone", Kind::Check},
             {scrollStep, "Scroll wheel steps by", Kind::Choice, {"Frames", "Seconds", "30 Seconds", "60 Seconds"}},
             {reverseScrollDirection, "Reverse scroll direction", Kind::Check},
         }},
        {"Snapshots", {
             {snapshotFileFormat, "File format", Kind::Choice, {"JPEG", "PNG", "TIFF"}},
             {snapshotImageScale, "Size", Kind::Choice,
              {"Same As Window", "Half Window Size", "Quarter Window Size", "Set Width (maintains window ratio)"}},
             {snapshotWidth, "Width", Kind::Integer, {}, 16, 16384},
             {snapshotNameSource, "Name", Kind::Choice, {"Same As Source", "User Defined"}},
             {snapshotName, "User-defined name", Kind::Text},
             {snapshotFilenameFormat, "File name", Kind::Choice, {"filename.frameNumber.ext", "filename.snapshotNumber.ext"}},
             {compressionQuality, "JPEG quality", Kind::Real, {}, 0, 1},
         }},
        {"Notes Export", {
             {notesExportFormat, "Format", Kind::Choice, {"CSV (Comma Separated Values)", "RTF (Rich Text)"}},
             {printBookmarksInNotes, "Include bookmarks", Kind::Check},
             {hideFileExtensionInNotes, "File names without extension", Kind::Check},
             {notes1Title, "Title of the first notes field", Kind::Text},
             {notes2Title, "Title of the second notes field", Kind::Text},
         }},
        {"Flags And Labels", {
             {flagLabel901, "Green flag (901)", Kind::Text},
             {flagLabel902, "Yellow flag (902)", Kind::Text},
             {flagLabel903, "Orange flag (903)", Kind::Text},
             {flagLabel904, "Red flag (904)", Kind::Text},
             {flagLabel905, "Purple flag (905)", Kind::Text},
             {flagLabel906, "Blue flag (906)", Kind::Text},
             {flagLabel907, "Grey flag (907)", Kind::Text},
         }},
        {"Drawing", {
             {brushColour, "Brush colour", Kind::Colour},
             {brushWidth, "Brush width", Kind::Real, {}, 1, 500},
             {brushOpacity, "Brush opacity", Kind::Real, {}, 0, 1},
             {eraserWidth, "Eraser width", Kind::Real, {}, 1, 500},
             {eraserOpacity, "Eraser opacity", Kind::Real, {}, 0, 1},
             {displayDrawingsOptions, "Show drawings", Kind::Choice, {"Always", "With Drawing Tools", "Only When Paused"}},
             {autoSwitchToDrawingMode, "Enter drawing mode automatically", Kind::Check},
         }},
        {"Colour", {
             {colourConfiguration, "Colour configuration", Kind::Path},
             {colourManageThumbnails, "Colour-manage thumbnails", Kind::Check},
         }},
        {"Handles", {
             {applyDefaultHandles, "Apply default handles at start", Kind::Check},
             {defaultHandleHead, "Default head handle (frames)", Kind::Integer, {}, 0, 100000},
             {defaultHandleTail, "Default tail handle (frames)", Kind::Integer, {}, 0, 100000},
             {handleHead, "Head handle (frames)", Kind::Integer, {}, 0, 100000},
             {handleTail, "Tail handle (frames)", Kind::Integer, {}, 0, 100000},
         }},
    };
}

DefaultsStore& store()
{
    return DefaultsStore::standard();
}

void setColourButton(QPushButton* button, const QColor& colour)
{
    // The text includes the alpha and the background does not: red with alpha 128 is labelled
    // "#80ff0000" on a "#ff0000" background.
    button->setText(colour.name(QColor::HexArgb));
    button->setStyleSheet(QString("background-color: %1;").arg(colour.name()));
}
}

PreferencesWindow::PreferencesWindow(Preferences& preferences, QWidget* parent)
    : QDialog(parent)
    , m_preferences(preferences)
{
    setWindowTitle(tr("Preferences"));
    build();
}

// Called once, from the constructor. Widgets are given a parent directly or through their layout,
// so Qt deletes them with the dialog and the raw pointers captured in the closures stay valid as
// long as it does.
void PreferencesWindow::build()
{
    auto* layout = new QVBoxLayout(this);
    m_tabs = new QTabWidget(this);
    layout->addWidget(m_tabs);

    for (const Tab& tab : tabs()) {
        auto* page = new QWidget(m_tabs);
        auto* form = new QFormLayout(page);
        for (const Row& row : tab.rows) {
            // Copied into the closures below because the rows belong to the temporary list from
            // tabs(), which is gone once the loop ends, while the closures run later.
            const QString key = row.setting.key();
            QWidget* editor = nullptr;
            switch (row.kind) {
            case Kind::Check: {
                auto* box = new QCheckBox(page);
                connect(box, &QCheckBox::toggled, this, [this, key](bool on) {
                    store().setValue(key, on);
                    // Tells the owner after the value is stored, so that the redraw sees the new
                    // setting.
                    if (key == Settings::colourManageThumbnails.key())
                        m_preferences.thumbnailColourChanged();
                });
                // The blocker stops setChecked from emitting toggled. Without it, loading a value
                // would write it straight back to the store and, for the thumbnail switch, set off
                // a redraw. The numeric closures below need it for the same reason.
                m_reloaders << [box, key] { QSignalBlocker b(box); box->setChecked(store().boolValue(key)); };
                editor = box;
                break;
            }
            case Kind::Integer: {
                auto* spin = new QSpinBox(page);
                // The range must be in place before a value is loaded, since a new QSpinBox stops
                // at 99. A stored value outside the range is shown clamped but stays as it is in
                // the store until an edit: a snapshot width of 8 shows as 16.
                spin->setRange(static_cast<int>(row.minimum), static_cast<int>(row.maximum));
                connect(spin, &QSpinBox::valueChanged, this, [key](int v) { store().setValue(key, qint64(v)); });
                m_reloaders << [spin, key] { QSignalBlocker b(spin); spin->setValue(int(store().integerValue(key))); };
                // Remembered so that updateSnapshotFields can enable or disable this field.
                if (key == Settings::snapshotWidth.key())
                    m_snapshotWidth = spin;
                editor = spin;
                break;
            }
            case Kind::Real: {
                auto* spin = new QDoubleSpinBox(page);
                spin->setRange(row.minimum, row.maximum);
                spin->setDecimals(2);
                // Fractions such as volume, with a maximum of 1, move by 0.05; wider ranges such
                // as the brush width, 1 to 500, move by whole units.
                spin->setSingleStep(row.maximum <= 1 ? 0.05 : 1.0);
                connect(spin, &QDoubleSpinBox::valueChanged, this, [key](double v) { store().setValue(key, v); });
                m_reloaders << [spin, key] { QSignalBlocker b(spin); spin->setValue(store().doubleValue(key)); };
                editor = spin;
                break;
            }
            case Kind::Choice: {
                auto* combo = new QComboBox(page);
                combo->addItems(row.choices);
                // textActivated comes from a choice by the user and not from setCurrentText, so
                // filling the box never runs this. The value is stored first because
                // updateSnapshotFields reads the settings, not the boxes.
                connect(combo, &QComboBox::textActivated, this, [this, key](const QString& v) {
                    store().setValue(key, v);
                    if (key == Settings::appearance.key())
                        Appearance::apply(v);
                    updateSnapshotFields();
                });
                m_reloaders << [combo, key] {
                    QSignalBlocker b(combo);
                    const QString value = store().stringValue(key);
                    // A stored value outside the list is added as an extra item, because
                    // setCurrentText does nothing on a non-editable box when the text is not
                    // found. For a thumbnail frame of "Tenth Frame" the box gets a fifth entry;
                    // the next reload finds it and adds no second copy.
                    if (combo->findText(value) < 0)
                        combo->addItem(value);
                    combo->setCurrentText(value);
                };
                editor = combo;
                break;
            }
            case Kind::Text: {
                auto* line = new QLineEdit(page);
                // Stored when Enter is pressed or the field loses focus, so half-typed text does
                // not reach the store with every key.
                connect(line, &QLineEdit::editingFinished, this, [line, key] { store().setValue(key, line->text()); });
                m_reloaders << [line, key] { QSignalBlocker b(line); line->setText(store().stringValue(key)); };
                if (key == Settings::snapshotName.key())
                    m_snapshotName = line;
                editor = line;
                break;
            }
            case Kind::Path: {
                // Chosen with the buttons below, never typed: the path must name a file.
                auto* line = new QLineEdit(page);
                // No signal writes this field to the store. Its text changes just through the
                // closure below, which the two colour buttons trigger with reloadValues().
                line->setReadOnly(true);
                line->setPlaceholderText(tr("None ($OCIO when set)"));
                m_reloaders << [line, key] { QSignalBlocker b(line); line->setText(store().stringValue(key)); };
                editor = line;
                break;
            }
            case Kind::Colour: {
                auto* button = new QPushButton(page);
                // The dialog starts from the colour stored at the time of the click, not the one
                // stored when the button was made.
                connect(button, &QPushButton::clicked, this, [this, button, key] {
                    const QColor chosen = QColorDialog::getColor(store().colourValue(key), this, QString(),
                                                                 QColorDialog::ShowAlphaChannel);
                    // Cancelling the dialog returns an invalid colour; the stored colour and the
                    // button then stay as they are.
                    if (!chosen.isValid())
                        return;
                    store().setColour(key, chosen);
                    setColourButton(button, chosen);
                });
                // Needs no signal blocker, since changing a button's text and style does not emit
                // clicked.
                m_reloaders << [button, key] { setColourButton(button, store().colourValue(key)); };
                editor = button;
                break;
            }
            }
            // Naming the editor after its setting key lets findChild locate it by that key.
            editor->setObjectName(key);
            form->addRow(row.title, editor);
        }
        if (tab.title == QLatin1String("Colour")) {
            auto* buttons = new QHBoxLayout;
            auto* choose = new QPushButton(tr("Choose Colour Configuration..."), page);
            auto* clear = new QPushButton(tr("Clear"), page);
            choose->setObjectName("chooseColourConfiguration");
            clear->setObjectName("clearColourConfiguration");
            connect(choose, &QPushButton::clicked, this, [this] {
                m_preferences.chooseColourConfiguration(Sender::withTitle("Choose"));
                // Shows the newly chosen path, as the read-only field has no other way to learn of
                // it. After a cancelled dialog this just loads the same values again.
                reloadValues();
            });
            connect(clear, &QPushButton::clicked, this, [this] {
                m_preferences.clearColourConfiguration(Sender::withTitle("Clear"));
                reloadValues();
            });
            buttons->addWidget(choose);
            buttons->addWidget(clear);
            form->addRow(QString(), buttons);
        }
        if (tab.title == QLatin1String("Snapshots")) {
            auto* choose = new QPushButton(tr("Choose Snapshot Folder..."), page);
            // No row shows the snapshot folder, so there is nothing to reload after the choice.
            connect(choose, &QPushButton::clicked, this,
                    [this] { m_preferences.chooseSnapshotLocation(Sender::withTitle("Choose")); });
            form->addRow(QString(), choose);
        }
        m_tabs->addTab(page, tab.title);
    }

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    QPushButton* reset = buttons->addButton(tr("Reset All Preferences"), QDialogButtonBox::ResetRole);
    connect(reset, &QPushButton::clicked, this, [this] {
        m_preferences.resetPreferences(Sender::withTitle("Reset All Preferences"));
        // The reset removes keys directly from the store, so the editors must be filled again to
        // show the defaults.
        reloadValues();
    });
    // Close has nothing to confirm because edits are already stored. Hiding instead of destroying
    // lets the owner show the same window again.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::hide);
    layout->addWidget(buttons);
    // Comes last because it needs the complete list of closures and both snapshot field pointers.
    reloadValues();
}

void PreferencesWindow::reloadValues()
{
    for (const auto& reload : m_reloaders)
        reload();
    // Needed here because the closures load the choice boxes without running their textActivated
    // handlers, so the enabled states would otherwise stay as they were.
    updateSnapshotFields();
}

// Enables the width and name fields just when the matching choice makes use of them. With "Half
// Window Size" the width is greyed out, yet its stored value is kept for a later return to "Set
// Width (maintains window ratio)". Both compared strings must match the choices in tabs() exactly.
void PreferencesWindow::updateSnapshotFields()
{
    if (m_snapshotWidth)
        m_snapshotWidth->setEnabled(Settings::snapshotImageScale.value() == QLatin1String("Set Width (maintains window ratio)"));
    if (m_snapshotName)
        m_snapshotName->setEnabled(Settings::snapshotNameSource.value() == QLatin1String("User Defined"));
}
