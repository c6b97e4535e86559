/*
 * Shows, hides, saves and restores the viewer's panels as a group, and resizes the viewer window
 * to presets. One table links each panel's stored name to its window, its restore setting and its
 * toggle, and the showing and hiding code goes through it. Because the toggles flip whatever state
 * they find, visibility is checked before one is called. Restoring a layout runs in a fixed order:
 * viewer frame, hide everything, show the listed panels, place them, and finally refresh whether
 * drawings are displayed.
 */
#include "PanelLayouts.h"

#include "model/Movie.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Interaction.h"
#include "tools/ColourCorrection.h"
#include "tools/DrawingTools.h"
#include "tools/DrawingToolsPanel.h"
#include "tools/PanelLayout.h"
#include "viewer/ViewerDisplay.h"
#include "viewer/ViewerState.h"
#include "viewer/ViewerWindowBehaviour.h"
#include "viewer/ViewerWindowFrame.h"

namespace {
using Panel = ViewerWindowFrame::Panel;

// Ties a layout's panel name to what is needed to act on it. The setting is held by reference, so
// writing through an entry changes the real setting, and the toggles are lambdas without captures,
// which lets them be stored as plain function pointers.
struct NamedPanel {
    const char* name;
    Panel panel;
    const Setting<qint64>& restoreKey;
    // The panel's own toggle.
    void (*toggle)(PanelLayouts::Panels& panels);
};

const NamedPanel& namedPanel(const QString& name)
{
    using Panels = PanelLayouts::Panels;
    // Built on the first call and kept, so the references handed out stay valid.
    static const NamedPanel panels[] = {
        {"gradingWindow", Panel::Grading, Settings::restoreGradingWindow,
         [](Panels& p) { p.grade.showGradeTools(Sender::none()); }},
        {"drawingWindow", Panel::Drawing, Settings::restoreDrawingWindow,
         [](Panels& p) { p.drawing.showDrawingTools(Sender::none()); }},
        {"bookmarkWindow", Panel::Bookmarks, Settings::restoreBookmarkWindow,
         [](Panels& p) { p.window.showBookmarkWindow(Sender::none()); }},
        {"optionsWindow", Panel::Options, Settings::restoreOptionsWindow,
         [](Panels& p) { p.window.showPlaybackControlsView(Sender::none()); }},
        {"notesWindow", Panel::Notes, Settings::restoreNotesWindow,
         [](Panels& p) { p.window.showNotesWindow(Sender::none()); }},
        {"playlistDrawer", Panel::Drawer, Settings::restorePlaylistDrawer,
         [](Panels& p) { p.window.showPlaylistDrawer(Sender::none()); }},
    };
    for (const NamedPanel& panel : panels)
        if (name == QLatin1String(panel.name))
            return panel;
    // An unknown name yields the grading entry, so a name read from storage has to be checked
    // against panelNames() before it gets here, as restoreLayout does.
    return panels[0];
}
}

PanelLayouts::PanelLayouts(ViewerState& state, ViewerDisplay& display, ViewerWindowFrame& frame,
                           Interaction& interaction, Panels panels)
    : m_state(state)
    , m_display(display)
    , m_frame(frame)
    , m_interaction(interaction)
    , m_panels(panels)
{
}

bool PanelLayouts::isPanelOpen(const QString& name) const
{
    return m_frame.isPanelVisible(namedPanel(name).panel);
}

void PanelLayouts::showPanel(const QString& name)
{
    const NamedPanel& named = namedPanel(name);
    // Toggling a visible panel would close it, so it is raised instead and its restore setting is
    // written directly.
    if (m_frame.isPanelVisible(named.panel)) {
        m_frame.setPanelVisible(named.panel, true);
        named.restoreKey.set(1);
        return;
    }
    named.toggle(m_panels);
}

void PanelLayouts::hidePanel(const QString& name)
{
    const NamedPanel& named = namedPanel(name);
    // A hidden panel is not toggled, since that would open it.
    if (m_frame.isPanelVisible(named.panel))
        named.toggle(m_panels);
    // Written after the toggle and also for a panel that was already hidden, so the setting ends
    // at 0 either way.
    named.restoreKey.set(0);
}

void PanelLayouts::showAllPanels(const Sender&)
{
    if (!m_frame.isOpen())
        return;
    for (const char* name : {"playlistDrawer", "drawingWindow", "notesWindow", "gradingWindow", "optionsWindow",
                             "bookmarkWindow"})
        showPanel(QString::fromLatin1(name));
    // Runs after the panels are shown because the outcome depends on whether the drawing tools
    // panel is open.
    m_panels.drawing.toggleDisplayDrawings(Sender::none());
    if (m_panels.window.inFullScreen() && !m_frame.isPanelVisible(Panel::Controls))
        m_panels.window.showControlsView(Sender::none());
}

void PanelLayouts::hideAllPanels(const Sender&)
{
    if (!m_frame.isOpen())
        return;
    for (const QString& name : {QStringLiteral("playlistDrawer"), QStringLiteral("notesWindow"),
                                QStringLiteral("gradingWindow"), QStringLiteral("optionsWindow"),
                                QStringLiteral("drawingWindow"), QStringLiteral("bookmarkWindow")}) {
        hidePanel(name);
    }
    m_display.scrollPlaylistTablesToSelection();
    // The info and controls panels have no entry in the name table, so they are hidden directly
    // and no restore setting is written for them here.
    m_frame.setPanelVisible(Panel::Info, false);
    m_panels.drawing.toggleDisplayDrawings(Sender::none());
    m_panels.drawing.setInteractiveMode(InteractiveMode::Off);
    m_frame.setPanelVisible(Panel::Controls, false);
    m_frame.restoreCursor();
    m_panels.drawingPanel.closeColourPanel();
    // Comes after restoreCursor, so that in full screen hiding the cursor is the last word.
    if (m_panels.window.inFullScreen())
        m_display.hideCursorUntilMouseMoves();
}

void PanelLayouts::bookmarkCurrentViewerSize(const Sender&)
{
    if (!m_frame.isOpen())
        return;
    const int answer = m_interaction.runAlert({QStringLiteral("Save Current Panel Layout?"), QString(),
                                               {"Save As Layout 1", "Save As Layout 2", "Cancel"},
                                               Interaction::Style::Informational});
    // The answer is the button's index: 0 saves layout 1, 1 saves layout 2, and 2 (Cancel) saves
    // nothing.
    if (answer == 0 || answer == 1)
        saveLayout(answer + 1);
}

void PanelLayouts::saveLayout(int number)
{
    PanelLayout layout;
    // The drawer is skipped here and appended after the loop, which keeps it last in the list and
    // so the last to be shown on restoring.
    for (const QString& name : PanelLayout::panelNames())
        if (name != QLatin1String("playlistDrawer") && isPanelOpen(name))
            layout.panelsToRestore << name;
    if (isPanelOpen(QStringLiteral("playlistDrawer")))
        layout.panelsToRestore << QStringLiteral("playlistDrawer");
    // A full-screen frame must not be stored: for layout 1 it would also become the frame of the
    // favourite size preset, which reads the same keys.
    if (!m_panels.window.inFullScreen())
        layout.viewerFrame = m_frame.geometry();
    // Frames are recorded for closed panels too, so restoring also places panels that it does not
    // show. The drawer gets no frame.
    for (const QString& name : PanelLayout::panelNames())
        if (name != QLatin1String("playlistDrawer"))
            layout.panelFrames.insert(name, m_frame.panelGeometry(namedPanel(name).panel));
    layout.save(number);
}

void PanelLayouts::restoreSavedPanelLayout(const Sender& sender)
{
    if (sender.title == QLatin1String("Restore Panel Layout 1"))
        restoreLayout(1);
    else if (sender.title == QLatin1String("Restore Panel Layout 2"))
        restoreLayout(2);
    else
        m_panels.drawing.toggleDisplayDrawings(Sender::none());
}

void PanelLayouts::restoreLayout(int number)
{
    const std::optional<PanelLayout> layout = PanelLayout::load(number);
    // Checked before the window is, so the alert appears even while no viewer window is open.
    if (!layout) {
        const QString menuItem = number == 1 ? QStringLiteral("Save Panel Layout") : QStringLiteral("Save Panels Layout");
        m_interaction.runAlert({QStringLiteral("No saved layout"),
                                QStringLiteral("Use \"Panels > %1\" to save the current layout.").arg(menuItem),
                                {"Okay"},
                                Interaction::Style::Warning});
        return;
    }
    if (!m_frame.isOpen())
        return;
    // A stored width of 0 or less is no usable frame; the window then stays as it is, as it does
    // in full screen.
    if (!m_panels.window.inFullScreen() && layout->viewerFrame && layout->viewerFrame->width() > 0)
        m_frame.setGeometry(*layout->viewerFrame);
    // Hiding everything first closes the panels that the layout does not list and sets their
    // restore settings to 0. It also switches the interactive mode off.
    hideAllPanels(Sender::none());
    for (const QString& name : layout->panelsToRestore)
        if (PanelLayout::panelNames().contains(name))
            showPanel(name);
    // After showing: a panel's first showing puts it where it was last.
    for (auto it = layout->panelFrames.cbegin(); it != layout->panelFrames.cend(); ++it) {
        const Panel panel = namedPanel(it.key()).panel;
        // Starting from the present geometry lets a panel that stores just its origin keep its
        // size: one of 300 by 200 at (50, 60) with a stored origin of (10, 20) ends up as 300 by
        // 200 at (10, 20).
        QRect placed = m_frame.panelGeometry(panel);
        placed.moveTopLeft(it.value().topLeft());
        if (PanelLayout::keepsSize(it.key()) && !it.value().size().isEmpty())
            placed.setSize(it.value().size());
        m_frame.setPanelGeometry(panel, placed);
    }
    // hideAllPanels made this choice while the drawing tools panel was closed; the panel may be
    // open by now.
    m_panels.drawing.toggleDisplayDrawings(Sender::none());
}

void PanelLayouts::scaleWindow(const Sender& sender)
{
    scaleWindow(ViewerSizePreset::presetOf(sender.title));
}

void PanelLayouts::scaleWindow(ViewerSizePreset::Preset preset)
{
    const MoviePtr& current = m_state.mCurrentMovie();
    // The presets work from the current item's size, so without an item there is nothing to
    // compute, and a full-screen window is never resized.
    if (!m_frame.isOpen() || m_panels.window.inFullScreen() || m_display.isFullScreen() || !current)
        return;
    const ViewerSizePreset::Item item {int(current->mMovieWidth()), int(current->mMovieHeight()),
                                       current->mMovieAspectRatio()};
    // Favourite is used at the height it was stored with, since that was taken from geometry()
    // itself. For the other presets the menu bar is added: a preset height of 500 with a menu bar
    // of 22 gives 522.
    std::optional<QRect> frame = ViewerSizePreset::frame(preset, item, m_frame.geometry(),
                                                         PanelLayout::favouriteFrame(), m_frame.screenGeometry());
    if (!frame)
        return;
    // The window's menu bar comes on top of the strip the presets count.
    if (preset != ViewerSizePreset::Preset::Favourite)
        frame->setHeight(frame->height() + m_frame.menuBarHeight());
    m_frame.setGeometry(*frame);
}
