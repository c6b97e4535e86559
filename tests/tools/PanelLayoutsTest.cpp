/*
 * Drives the panels of an open viewer through the same actions its menus use and checks three
 * things against each other: what is visible, what the settings store holds and what the alerts
 * said. The fixture opens a two-item playlist, so every test starts with a viewer window. Answers
 * to alerts are queued before the action that asks. Several actions switch a state on and off, so
 * the number of earlier calls in a test matters.
 */
#include "platform/settings/DefaultsStore.h"
#include "tools/PanelLayout.h"
#include "tools/PanelLayouts.h"
#include "viewer/BookmarkPanel.h"
#include "viewer/InfoPanel.h"
#include "viewer/MoviePlayerWindow.h"
#include "viewer/NotesPanel.h"
#include "viewer/ViewerControlsStrip.h"
#include "viewer/ViewerFixture.h"
#include "viewer/ViewerMenus.h"
#include "viewer/ViewerOptionsWindow.h"
#include "viewer/ViewerWindowBehaviour.h"

#include <QAction>
#include <QMenu>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QSpinBox>
#include <QToolButton>

// The panels all at once, the two saved layouts and the size presets in the open viewer.
class PanelLayoutsTest : public ViewerFixture {
protected:
    using Panel = ViewerWindowFrame::Panel;

    // The playlist must exist before open, which gives the viewer something to show.
    void SetUp() override
    {
        ViewerFixture::SetUp();
        addPlaylist(numbered(2));
        open();
    }
    MoviePlayerWindow& window() { return *viewer().window(); }
    PanelLayouts& layouts() { return viewer().panelLayouts(); }
    ViewerWindowBehaviour& behaviour() { return viewer().windowBehaviour(); }
    // Lists panels in the fixed order below, not in the order they were opened, so expected lists
    // must follow this order too.
    QList<Panel> openPanels()
    {
        QList<Panel> open;
        for (Panel panel : {Panel::Grading, Panel::Drawing, Panel::Bookmarks, Panel::Options, Panel::Notes, Panel::Drawer,
                            Panel::Info})
            if (window().isPanelVisible(panel))
                open << panel;
        return open;
    }
    // One "0" or "1" per panel in the order grading, drawing, bookmarks, options, notes, drawer.
    // The information panel has no entry here, hence six values for seven panels.
    QStringList restoreKeys()
    {
        QStringList keys;
        for (const Setting<qint64>* key : {&Settings::restoreGradingWindow, &Settings::restoreDrawingWindow,
                                           &Settings::restoreBookmarkWindow, &Settings::restoreOptionsWindow,
                                           &Settings::restoreNotesWindow, &Settings::restorePlaylistDrawer})
            keys << QString::number(key->value());
        return keys;
    }
    qint64 stored(const QString& key) { return DefaultsStore::standard().integerValue(key); }
};

TEST_F(PanelLayoutsTest, ShowAllAndHideAllGoThroughEveryPanelsToggle)
{
    // The information panel is open beforehand, so the list below also checks that showing all
    // panels leaves an open one open.
    behaviour().showInfoPanel(Sender::none());
    layouts().showAllPanels(Sender::none());
    EXPECT_EQ(openPanels(), (QList<Panel> {Panel::Grading, Panel::Drawing, Panel::Bookmarks, Panel::Options,
                                           Panel::Notes, Panel::Drawer, Panel::Info}));
    EXPECT_EQ(restoreKeys(), QStringList(6, "1"));
    for (Panel panel : {Panel::Options, Panel::Notes, Panel::Drawer, Panel::Grading})
        EXPECT_TRUE(window().controlsStrip()->panelButton(panel)->isChecked()) << int(panel);
    EXPECT_FALSE(window().controlsWindow()->isVisible()) << "the floating controls only in full screen";

    layouts().hideAllPanels(Sender::none());
    EXPECT_TRUE(openPanels().isEmpty());
    EXPECT_EQ(restoreKeys(), QStringList(6, "0"));
    for (Panel panel : {Panel::Options, Panel::Notes, Panel::Drawer, Panel::Grading})
        EXPECT_FALSE(window().controlsStrip()->panelButton(panel)->isChecked());
    // Hiding the drawing panel has to end drawing on the picture as well.
    EXPECT_EQ(viewer().drawingTools().interactiveMode(), InteractiveMode::Off);

    // The same two calls again in full screen, where the floating controls follow them.
    behaviour().goFullScreen(Sender::none());
    layouts().showAllPanels(Sender::none());
    EXPECT_TRUE(window().controlsWindow()->isVisible());
    layouts().hideAllPanels(Sender::none());
    EXPECT_FALSE(window().controlsWindow()->isVisible());
}

TEST_F(PanelLayoutsTest, ALayoutBringsBackExactlyItsPanelsWhereTheyWere)
{
    behaviour().showNotesWindow(Sender::none());
    behaviour().showPlaylistDrawer(Sender::none());
    window().notesWindow()->setGeometry(120, 140, 330, 210);
    window().setGeometry(40, 50, 900, 600);
    // Index 1 is the second button, "Save As Layout 2", so the keys checked below carry the suffix
    // 2.
    interaction.alertAnswers.enqueue(1);
    layouts().bookmarkCurrentViewerSize(Sender::none());
    ASSERT_EQ(interaction.alerts.size(), 1);
    EXPECT_EQ(interaction.alerts.first().message, "Save Current Panel Layout?");
    EXPECT_EQ(interaction.alerts.first().buttons, (QStringList {"Save As Layout 1", "Save As Layout 2", "Cancel"}));
    EXPECT_EQ(DefaultsStore::standard().value("panelsToRestore2").toStringList(),
              (QStringList {"notesWindow", "playlistDrawer"}));
    // The other slot stays untouched: a save writes the chosen layout only.
    EXPECT_FALSE(PanelLayout::isSaved(1));
    EXPECT_EQ(stored("favouriteWidth2"), 900);
    EXPECT_EQ(stored("favouritePositionX2"), 40);
    EXPECT_EQ(stored("notesWindow_PositionX2"), 120);
    EXPECT_EQ(stored("notesWindow_favouriteHeight2"), 210);
    // The grading panel is closed here, yet its position is stored: frames are saved for closed
    // panels too, while panelsToRestore names the open ones.
    EXPECT_TRUE(DefaultsStore::standard().isStored("gradingWindow_PositionY2"));

    // Other panels open, the window and the notes moved: the layout undoes it all.
    behaviour().showNotesWindow(Sender::none());
    behaviour().showBookmarkWindow(Sender::none());
    viewer().colourCorrection().showGradeTools(Sender::none());
    window().setGeometry(10, 10, 700, 500);
    // The sender's title selects the layout, so its closing number has to match the slot saved
    // above.
    layouts().restoreSavedPanelLayout(Sender::withTitle("Restore Panel Layout 2"));
    EXPECT_EQ(openPanels(), (QList<Panel> {Panel::Notes, Panel::Drawer}));
    // Position and size both return from 10, 10, 700 x 500 to the saved 40, 50, 900 x 600.
    EXPECT_EQ(window().geometry(), QRect(40, 50, 900, 600));
    EXPECT_EQ(window().notesWindow()->geometry(), QRect(120, 140, 330, 210));
    // The restore settings follow the layout: only the last two, notes and drawer, are set, and
    // the bookmarks and grading opened in between are cleared again.
    EXPECT_EQ(restoreKeys(), (QStringList {"0", "0", "0", "0", "1", "1"}));

    // Cancel saves nothing.
    interaction.alertAnswers.enqueue(2);
    // Answer 2 is the third button. The check below looks at layout 1 because layout 2 is already
    // stored from the first save.
    layouts().bookmarkCurrentViewerSize(Sender::none());
    EXPECT_FALSE(PanelLayout::isSaved(1));
}

TEST_F(PanelLayoutsTest, SavingInFullScreenKeepsTheViewersFrameAndUnsavedLayoutsSaySo)
{
    // Gives layout 1 a known frame, so the save made in full screen can be seen to keep it.
    PanelLayout old;
    old.panelsToRestore = {"bookmarkWindow"};
    old.viewerFrame = QRect(11, 22, 640, 400);
    old.save(1);
    behaviour().goFullScreen(Sender::none());
    layouts().showAllPanels(Sender::none());
    // Only the position changes; the size is passed through as it was.
    window().bookmarkWindow()->setGeometry(QRect(QPoint(333, 444), window().bookmarkWindow()->size()));
    layouts().saveLayout(1);
    // Still the frame from the first save, not the full-screen geometry, although the panels' own
    // frames and names are written anew.
    EXPECT_EQ(PanelLayout::favouriteFrame(), QRect(11, 22, 640, 400));
    EXPECT_EQ(stored("bookmarkWindow_PositionX"), 333);
    // Every panel with a name was open at the save, so the stored list equals the full list of
    // names.
    EXPECT_EQ(DefaultsStore::standard().value("panelsToRestore").toStringList(), PanelLayout::panelNames());

    behaviour().goFullScreen(Sender::none());
    // Taken after the second goFullScreen call has left full screen, so the comparison below is
    // between two ordinary window states.
    const QRect before = window().geometry();
    const QList<Panel> open = openPanels();
    const struct {
        const char* title;
        const char* informative;
    } cases[] = {
        {"Restore Panel Layout 2", "Use \"Panels > Save Panels Layout\" to save the current layout."},
    };
    for (const auto& c : cases) {
        interaction.alerts.clear();
        // Layout 2 was never saved in this test, so restoring it must give the alert and leave
        // window and panels alone.
        layouts().restoreSavedPanelLayout(Sender::withTitle(c.title));
        ASSERT_EQ(interaction.alerts.size(), 1);
        EXPECT_EQ(interaction.alerts.first().message, "No saved layout");
        EXPECT_EQ(interaction.alerts.first().informativeText, c.informative);
        EXPECT_EQ(interaction.alerts.first().buttons, QStringList {"Okay"});
    }
    EXPECT_EQ(window().geometry(), before);
    EXPECT_EQ(openPanels(), open) << "nothing changed";
    DefaultsStore::standard().remove("panelsToRestore");
    interaction.alerts.clear();
    // With panelsToRestore gone, layout 1 counts as unsaved even though its frame keys were not
    // removed: that one key decides.
    layouts().restoreSavedPanelLayout(Sender::withTitle("Restore Panel Layout 1"));
    ASSERT_EQ(interaction.alerts.size(), 1);
    EXPECT_EQ(interaction.alerts.first().informativeText, "Use \"Panels > Save Panel Layout\" to save the current layout.");
}

TEST_F(PanelLayoutsTest, SizePresetsResizeTheWindowOutsideFullScreen)
{
    // 96 x 54 pictures: every preset gives the smallest width.
    window().setGeometry(70, 80, 800, 500);
    // Resizing keeps the top left corner at 70, 80.
    layouts().scaleWindow(Sender::withTitle("1:2 (Half Size)"));
    // With the ratio 96:54, 440 / 1.778 is 247.5; adding 56 gives 303.5, which the cast cuts to
    // 303. The menu bar's height comes on top, as the window's geometry includes it.
    const int height = int(440.0f / viewer().state().mCurrentMovie()->mMovieAspectRatio() + 56.0f);
    EXPECT_EQ(window().geometry(), QRect(70, 80, 440, height + window().menuBarHeight()));

    PanelLayout favourite;
    favourite.panelsToRestore = {};
    favourite.viewerFrame = QRect(20, 30, 900, 560);
    // "Favourite Viewer Size" takes its frame from layout 1, so saving to slot 1 is what sets the
    // preset up.
    favourite.save(1);
    // The frame as stored, not fitted to the picture's proportions.
    Settings::constrainViewerToMovieProportions.set(false);
    behaviour().goFullScreen(Sender::none());
    // Read once full screen is on, to show that the preset leaves it unchanged.
    const QRect full = window().geometry();
    layouts().scaleWindow(Sender::withTitle("Favourite Viewer Size"));
    EXPECT_EQ(window().geometry(), full) << "nothing in full screen";
    behaviour().goFullScreen(Sender::none());
    // The previous call left full screen, so the same preset now takes effect and gives the stored
    // frame exactly.
    layouts().scaleWindow(Sender::withTitle("Favourite Viewer Size"));
    EXPECT_EQ(window().geometry(), QRect(20, 30, 900, 560));
}

TEST_F(PanelLayoutsTest, TheInformationPanelAndThePanelsMenu)
{
    behaviour().showInfoPanel(Sender::none());
    InfoPanel* info = window().infoPanel();
    EXPECT_TRUE(info->isVisible());
    EXPECT_EQ(info->value("Size"), "96 x 54");
    EXPECT_EQ(info->value("Frame Rate"), "24.000 fps");
    EXPECT_EQ(info->value("File"), GeneratedMedia::path(Kind::Numbered100));
    EXPECT_FALSE(info->value("Codec").isEmpty());
    // The panel to close is found by its window title, so the title is passed rather than the
    // panel.
    behaviour().closePanel(info->windowTitle());
    EXPECT_FALSE(info->isVisible()) << "its close button";

    QMenu* panels = window().menus().menu("Panels");
    ASSERT_TRUE(panels);
    QStringList shown;
    // Items without a shortcut are left out; the others become text such as "Notes N", which
    // checks title and key together.
    for (QAction* item : panels->actions())
        if (!item->shortcut().isEmpty())
            shown << item->text() + " " + item->shortcut().toString();
    EXPECT_TRUE(shown.contains("Notes N"));
    EXPECT_TRUE(shown.contains("Show All Panels S"));
    EXPECT_TRUE(shown.contains("Hide All Panels H"));
    EXPECT_TRUE(shown.contains("Bare Picture Window Tab"));
    for (QAction* item : panels->actions())
        if (item->text() == "Notes")
            item->trigger();
    EXPECT_TRUE(window().notesWindow()->isVisible());
    // The menu is never popped up here, so the signal is sent by hand; the check mark is read
    // after it, when the menu has had its chance to update.
    emit panels->aboutToShow();
    for (QAction* item : panels->actions())
        if (item->text() == "Notes")
            EXPECT_TRUE(item->isChecked());
    for (const char* title : {"Drawing", "Grade", "Snapshot"})
        EXPECT_TRUE(window().menus().menu(title)) << title;
}

TEST_F(PanelLayoutsTest, TheOptionsPanelHoldsTheRepeatModeTheHandlesAndTheRate)
{
    behaviour().showPlaybackControlsView(Sender::none());
    ViewerOptionsWindow* options = window().optionsWindow();
    options->repeatMenu()->setCurrentIndex(options->repeatMenu()->findText("Loop Playlist"));
    // Setting the index from code does not send activated, which Qt keeps for a choice by the
    // user, so the test sends it itself.
    emit options->repeatMenu()->activated(options->repeatMenu()->currentIndex());
    EXPECT_EQ(Settings::repeatType.value(), "Loop Playlist");
    // The spin boxes need no such help: setValue sends valueChanged whenever the value differs.
    options->headField()->setValue(12);
    EXPECT_EQ(Settings::handleHead.value(), 12);
    options->rateField()->setValue(2.0);
    EXPECT_EQ(Settings::rateMultiplier.value(), 2.0);

    // Opened again, it shows what was changed elsewhere.
    behaviour().showPlaybackControlsView(Sender::none());
    Settings::repeatType.set("Play Movie Once");
    Settings::handleHead.set(3);
    // The call before the two changes closed the panel and this one opens it, so the fields must
    // be filled from the settings at opening and not just once at creation.
    behaviour().showPlaybackControlsView(Sender::none());
    EXPECT_EQ(options->repeatMenu()->currentText(), "Play Movie Once");
    EXPECT_EQ(options->headField()->value(), 3);
}

TEST_F(PanelLayoutsTest, TheViewerReopensThePanelsLeftOpenWhenAskedTo)
{
    behaviour().showNotesWindow(Sender::none());
    behaviour().showPlaylistDrawer(Sender::none());
    behaviour().showPlaybackControlsView(Sender::none());
    // Closing the viewer with the three panels open is what leaves them marked for the next
    // opening.
    behaviour().closeViewer();
    const struct {
        bool restore;
        QList<Panel> expected;
    } cases[] = {
        {false, {}},
        {true, {Panel::Options, Panel::Notes, Panel::Drawer}},
    };
    // The order of the cases matters: the first opens and closes the viewer without restoring, and
    // the second still expects all three panels, so that round must not clear their marks.
    for (const auto& c : cases) {
        // Set before open, because the viewer decides on the panels while it opens.
        Settings::restorePreviousWindows.set(c.restore);
        open();
        EXPECT_EQ(openPanels(), c.expected) << c.restore;
        // Does nothing in the first case, whose list is empty.
        for (Panel panel : c.expected)
            window().setPanelVisible(panel, false);
        behaviour().closeViewer();
    }
}
