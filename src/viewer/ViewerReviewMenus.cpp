/*
 * Builds the Panels, Drawing, Grade and Snapshot menus, which appear on the bar in the order they
 * are built. Each command goes through addCommand with a lambda that holds a reference to the
 * feature doing the work and passes the Sender on; the two brush width commands drop it. Panel
 * items are also kept in m_panelItems, so that refreshPanelsMenu can set their checks from the
 * window when the menu opens. Where items share a handler and a tag, the title alone tells them
 * apart, so it is part of the command and not just a label.
 */
#include "ViewerMenus.h"

#include "tools/ColourCorrection.h"
#include "tools/DrawingOverlay.h"
#include "tools/DrawingTools.h"
#include "tools/PanelLayouts.h"
#include "tools/Snapshots.h"
#include "viewer/MoviePlayerController.h"
#include "viewer/MoviePlayerWindow.h"
#include "viewer/ViewerWindowBehaviour.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

void ViewerMenus::buildReviewMenus()
{
    buildPanelsMenu();
    buildDrawingMenu();
    buildGradeMenu();
    buildSnapshotMenu();
}

void ViewerMenus::buildPanelsMenu()
{
    using Panel = ViewerWindowFrame::Panel;
    ViewerWindowBehaviour& window = m_controller.windowBehaviour();
    PanelLayouts& layouts = m_controller.panelLayouts();
    DrawingTools& drawing = m_controller.drawingTools();
    ColourCorrection& grade = m_controller.colourCorrection();
    QMenu* panels = m_menuBar.addMenu(QObject::tr("Pa&nels"));
    // Adds one checkable item and records which panel its check follows. The panel given must be
    // the one the command shows, or the check would report the state of another panel.
    const auto panelItem = [this, panels](const QString& title, Panel panel, std::function<void(const Sender&)> toggle,
                                          const QKeySequence& key) {
        QAction* item = addCommand(panels, title, 0, std::move(toggle), key);
        // Qt flips the check of a checkable item when it is triggered, whatever the panel then
        // does. The refresh on the next opening replaces that with the real state.
        item->setCheckable(true);
        m_panelItems << qMakePair(item, int(panel));
    };
    panelItem(QStringLiteral("Colour Correction"), Panel::Grading, [&grade](const Sender& s) { grade.showGradeTools(s); },
              QKeySequence(Qt::Key_C));
    panelItem(QStringLiteral("Drawing Tools"), Panel::Drawing, [&drawing](const Sender& s) { drawing.showDrawingTools(s); },
              QKeySequence(Qt::Key_D));
    panelItem(QStringLiteral("Bookmarks"), Panel::Bookmarks, [&window](const Sender& s) { window.showBookmarkWindow(s); },
              QKeySequence(Qt::Key_B));
    panelItem(QStringLiteral("Viewer Options"), Panel::Options,
              [&window](const Sender& s) { window.showPlaybackControlsView(s); }, QKeySequence(Qt::Key_O));
    panelItem(QStringLiteral("Notes"), Panel::Notes, [&window](const Sender& s) { window.showNotesWindow(s); },
              QKeySequence(Qt::Key_N));
    panelItem(QStringLiteral("Playlist"), Panel::Drawer, [&window](const Sender& s) { window.showPlaylistDrawer(s); },
              QKeySequence(Qt::Key_P));
    panelItem(QStringLiteral("Playback Controls (Full Screen)"), Panel::Controls,
              [&window](const Sender& s) { window.showControlsView(s); }, QKeySequence(Qt::Key_F));
    // An empty key sequence makes addCommand skip the shortcut, so this item and the next show no
    // key.
    panelItem(QStringLiteral("Information"), Panel::Info, [&window](const Sender& s) { window.showInfoPanel(s); }, {});
    panelItem(QStringLiteral("Volume"), Panel::Volume, [&window](const Sender& s) { window.showVolumeSlider(s); }, {});
    panels->addSeparator();
    addCommand(panels, QStringLiteral("Show All Panels"), 0, [&layouts](const Sender& s) { layouts.showAllPanels(s); },
               QKeySequence(Qt::Key_S));
    addCommand(panels, QStringLiteral("Hide All Panels"), 0, [&layouts](const Sender& s) { layouts.hideAllPanels(s); },
               QKeySequence(Qt::Key_H));
    // Added directly and not through panelItem, so it has no check and the refresh leaves it
    // alone.
    addCommand(panels, QStringLiteral("Bare Picture Window"), 0,
               [&window](const Sender& s) { window.toggleWindowChrome(s); }, QKeySequence(Qt::Key_Tab));
    panels->addSeparator();
    addCommand(panels, QStringLiteral("Save Panel Layout"), 0,
               [&layouts](const Sender& s) { layouts.bookmarkCurrentViewerSize(s); });
    // Both items run the same handler with tag 0; the final 1 or 2 of the title is the only
    // difference that restoreSavedPanelLayout receives.
    for (const char* title : {"Restore Panel Layout 1", "Restore Panel Layout 2"})
        addCommand(panels, QString::fromLatin1(title), 0,
                   [&layouts](const Sender& s) { layouts.restoreSavedPanelLayout(s); });
    // The sizes work the same way: scaleWindow gets the chosen size only as the Sender's title.
    QMenu* sizes = panels->addMenu(QStringLiteral("Viewer Size"));
    for (const char* title : {"1:1 (Actual Size)", "1:2 (Half Size)", "1:3 (Third Size)", "Favourite Viewer Size"})
        addCommand(sizes, QString::fromLatin1(title), 0, [&layouts](const Sender& s) { layouts.scaleWindow(s); });
    QObject::connect(panels, &QMenu::aboutToShow, panels, [this] { refreshPanelsMenu(); });
}

void ViewerMenus::refreshPanelsMenu()
{
    // The window pointer may be null, in which case every panel item is unchecked.
    const MoviePlayerWindow* window = m_controller.window();
    // The panels are stored as int and cast back here. The const view keeps the loop from
    // detaching the shared list.
    for (const auto& [item, panel] : std::as_const(m_panelItems))
        item->setChecked(window && window->isPanelVisible(ViewerWindowFrame::Panel(panel)));
}

void ViewerMenus::buildDrawingMenu()
{
    DrawingTools& drawing = m_controller.drawingTools();
    DrawingOverlay& overlay = m_controller.drawingOverlay();
    QMenu* menu = m_menuBar.addMenu(QObject::tr("&Drawing"));
    // Repeats the item and key of the Panels menu, but without a check. Showing D in two menus
    // works because addCommand limits each shortcut to its own menu; with the window-wide default
    // Qt would find the key ambiguous and trigger neither item.
    addCommand(menu, QStringLiteral("Drawing Tools"), 0, [&drawing](const Sender& s) { drawing.showDrawingTools(s); },
               QKeySequence(Qt::Key_D));
    addCommand(menu, QStringLiteral("Brush / Eraser"), 0, [&drawing](const Sender& s) { drawing.toggleDrawingMode(s); },
               QKeySequence(Qt::Key_T));
    // The width steps take no Sender, so title, tag and modifiers are dropped here.
    addCommand(menu, QStringLiteral("Thinner"), 0, [&drawing](const Sender&) { drawing.decreaseWidth(); },
               QKeySequence(Qt::Key_BracketLeft));
    addCommand(menu, QStringLiteral("Thicker"), 0, [&drawing](const Sender&) { drawing.increaseWidth(); },
               QKeySequence(Qt::Key_BracketRight));
    menu->addSeparator();
    // The standard Undo sequence follows the platform, so the key shown can differ between
    // systems.
    addCommand(menu, QStringLiteral("Undo Last Stroke"), 0, [&overlay](const Sender& s) { overlay.removeLatestStroke(s); },
               QKeySequence::Undo);
    addCommand(menu, QStringLiteral("Delete Drawings"), 0, [&drawing](const Sender& s) { drawing.deleteCurrentDrawings(s); });
    addCommand(menu, QStringLiteral("Delete All Drawings From Item..."), 0,
               [&drawing](const Sender& s) { drawing.deleteAllDrawingsFromMovie(s); });
}

void ViewerMenus::buildGradeMenu()
{
    ColourCorrection& grade = m_controller.colourCorrection();
    QMenu* menu = m_menuBar.addMenu(QObject::tr("&Grade"));
    addCommand(menu, QStringLiteral("Colour Correction"), 0, [&grade](const Sender& s) { grade.showGradeTools(s); },
               QKeySequence(Qt::Key_C));
    addCommand(menu, QStringLiteral("Bypass Grade"), 0, [&grade](const Sender& s) { grade.toggleGrade(s); },
               QKeySequence(Qt::Key_A));
    // The only item built in these four menus with a tag other than 0; setGrade receives the 100
    // in the Sender.
    addCommand(menu, QStringLiteral("Reset Grade"), 100, [&grade](const Sender& s) { grade.setGrade(s); });
    menu->addSeparator();
    // Copy and Paste call the same method with the same tag, so a change to either title would
    // change what copyAndPasteGradeValues has to go by.
    addCommand(menu, QStringLiteral("Copy"), 0, [&grade](const Sender& s) { grade.copyAndPasteGradeValues(s); });
    addCommand(menu, QStringLiteral("Paste"), 0, [&grade](const Sender& s) { grade.copyAndPasteGradeValues(s); });
    addCommand(menu, QStringLiteral("Apply Grade To All Items"), 0,
               [&grade](const Sender& s) { grade.applyGradeToAllMovies(s); });
}

void ViewerMenus::buildSnapshotMenu()
{
    // The reference is fetched once, while the menu is built, and kept by the lambda. The
    // controller must keep this same object for as long as the item can be triggered.
    Snapshots& snapshots = m_controller.snapshots();
    QMenu* menu = m_menuBar.addMenu(QObject::tr("&Snapshot"));
    addCommand(menu, QStringLiteral("Take Snapshot..."), 0,
               [&snapshots](const Sender& s) { snapshots.takeTimedSnapshot(s); });
}
