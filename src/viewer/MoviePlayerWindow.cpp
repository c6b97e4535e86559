/*
 * Lays out the viewer window and passes traffic both ways between its widgets and the controller's
 * features. Input from the picture, the panels and the window goes out through the connections
 * made in connectController. State comes back through setters and the show methods, which write to
 * two control strips, one under the picture and one in a floating panel, so that both agree. The
 * texts over the picture are placed by hand in layoutHuds, which must run again whenever a text or
 * the picture area changes size. The constructor builds the widgets before it connects them.
 */
#include "MoviePlayerWindow.h"

#include "session/Session.h"
#include "platform/settings/Settings.h"
#include "platform/ui/widgets/WindowPlacement.h"
#include "tools/DrawingOverlay.h"
#include "tools/PictureFraming.h"
#include "viewer/BookmarkPanel.h"
#include "viewer/DrawingToolsWindow.h"
#include "viewer/GradingWindow.h"
#include "viewer/InfoPanel.h"
#include "viewer/CompareMode.h"
#include "viewer/CompareWithMenu.h"
#include "viewer/MouseTrackingView.h"
#include "viewer/MoviePlayerController.h"
#include "viewer/NotesPanel.h"
#include "viewer/OnScreenInfo.h"
#include "viewer/TRPanel.h"
#include "viewer/TRPlayerView.h"
#include "viewer/TRRangeIndicator.h"
#include "viewer/TRSlider.h"
#include "viewer/TRTimeSlider.h"
#include "viewer/TimecodePanel.h"
#include "viewer/ViewerBookmarks.h"
#include "viewer/ViewerControlsStrip.h"
#include "viewer/ViewerKeys.h"
#include "viewer/ViewerLoader.h"
#include "viewer/ViewerMenus.h"
#include "viewer/ViewerMouse.h"
#include "viewer/ViewerOptionsWindow.h"
#include "viewer/ViewerPlaylistModel.h"
#include "viewer/ViewerWindowBehaviour.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPropertyAnimation>
#include <QScreen>
#include <QSlider>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// A label over the picture starts hidden and lets the mouse through, so that it doesn't block
// drawing or presses on the picture beneath it.
QLabel* hudLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->setMargin(4);
    label->hide();
    return label;
}

// The colour goes in as its hex name, such as "#ffffff", which carries no alpha. The background's
// 204 of 255 makes it 80 percent opaque.
void styleHud(QLabel* label, const QColor& text)
{
    label->setStyleSheet(QStringLiteral("QLabel { background: rgba(51, 51, 51, 204); border-radius: 6px; color: %1; }")
                             .arg(text.name()));
}
}

MoviePlayerWindow::MoviePlayerWindow(MoviePlayerController& controller) : m_controller(controller)
{
    setWindowTitle(QStringLiteral("Viewer"));
    // Closing the window hides it and leaves the object alive; the controller's slot deletes it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_menuBar = new QMenuBar(this);
    layout->setMenuBar(m_menuBar);
    auto* main = new QWidget(this);
    auto* column = new QVBoxLayout(main);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_pictureArea = new QWidget(main);
    m_pictureArea->setAutoFillBackground(true);
    m_pictureArea->setStyleSheet(QStringLiteral("background: black;"));
    m_playerView = new TRPlayerView(m_pictureArea);
    // The picture area can change size while the window doesn't, as when the drawer or the strip
    // is shown or hidden. The filter catches those cases too.
    m_pictureArea->installEventFilter(this);
    // The stretch factor gives spare height to the picture; the strip below has a fixed height.
    column->addWidget(m_pictureArea, 1);
    m_controls = new ViewerControlsStrip(controller, main);
    m_controls->setFixedHeight(controlsHeight);
    column->addWidget(m_controls);
    layout->addWidget(main, 1);
    m_drawer = buildDrawer();
    layout->addWidget(m_drawer);
    m_drawer->hide();
    buildHuds();

    m_timecodePanel = new TimecodePanel(this);
    // The second strip has its own panel. It is the same class as the strip in the window, so the
    // setters below can treat the two alike.
    m_controlsPanel = new TRPanel(QStringLiteral("Playback Controls"), this);
    auto* controlsLayout = new QVBoxLayout(m_controlsPanel);
    controlsLayout->setContentsMargins(0, 0, 0, 0);
    m_controls2 = new ViewerControlsStrip(controller, m_controlsPanel);
    controlsLayout->addWidget(m_controls2);
    m_controlsPanel->resize(720, controlsHeight);
    m_bookmarkPanel = new BookmarkPanel(controller, this);
    m_notesPanel = new NotesPanel(controller, this);
    m_drawingPanel = new DrawingToolsWindow(controller, this);
    m_gradingPanel = new GradingWindow(controller, this);
    m_optionsPanel = new ViewerOptionsWindow(controller, this);
    m_infoPanel = new InfoPanel(this);
    m_menus = std::make_unique<ViewerMenus>(controller, *m_menuBar);

    // The default size leaves 800 by 450, a 16:9 area, for the picture while the drawer is hidden.
    // The strip and the menu bar are added on top of that.
    resize(800, 450 + controlsHeight + menuBarHeight());
    // The controls panel goes where the strip would be; the others where the user left them.
    WindowPlacement::keep(this, QStringLiteral("viewer"));
    // The settings key contains the panel's title, so a changed title means a new key and the loss
    // of the stored place.
    for (TRPanel* panel : floatingPanels())
        WindowPlacement::keep(panel, QStringLiteral("panel/") + panel->windowTitle());
    // The filter's answer comes from the window behaviour, which can thus decide whether a close
    // goes ahead.
    setCloseFilter([this] { return m_controller.windowBehaviour().windowShouldClose(); });
    connectController();
}

MoviePlayerWindow::~MoviePlayerWindow() = default;

// Runs once, at the end of the constructor, because it needs the player view, the mouse zones and
// the panels. The lambdas refer to the controller, which outlives the window, since its destructor
// deletes the windows.
void MoviePlayerWindow::connectController()
{
    MoviePlayerController& c = m_controller;
    connect(this, &TRWindow::willClose, this, [&c] { c.windowBehaviour().close(); });
    connect(this, &TRWindow::resized, this, [&c] { c.windowBehaviour().windowDidResize(); });
    connect(this, &TRWindow::fullScreenChanged, this, [this, &c](bool on) {
        m_menuBar->setVisible(!on);
        c.windowBehaviour().fullScreenChanged(on);
    });
    // Compare mode sees a key first, and the general viewer keys get just what it doesn't take.
    // The same handler serves the window, the picture and the panels, so shortcuts work wherever
    // the focus is.
    auto keys = [&c](QKeyEvent* event) {
        if (!c.compareMode().keyDown(event))
            c.keys().keyDown(event);
    };
    connect(this, &TRWindow::keyPressed, this, keys);
    connect(m_playerView, &TRPlayerView::keyPressed, this, keys);
    connect(m_playerView, &TRPlayerView::wheelTurned, this, [&c](QWheelEvent* event) { c.keys().scrollWheel(event); });
    connect(m_playerView, &TRPlayerView::pressed, this, [&c] { c.mouse().mouseDown(); });
    connect(m_playerView, &TRPlayerView::pictureMouseDown, this, [&c](QPointF p) { c.drawingOverlay().mouseDown(p); });
    for (MouseTrackingView* zone : m_mouseZones)
        zone->setDelegate([&c](const QString& name, bool entered) {
            // Leaving a zone is ignored; entering is what the mouse handling acts on here.
            if (entered)
                c.mouse().mouseEnteredArea(name);
        });
    connect(m_playerView, &TRPlayerView::pictureMouseDragged, this,
            [&c](QPointF p) { c.drawingOverlay().mouseDragged(p); });
    connect(m_playerView, &TRPlayerView::pictureMouseUp, this, [&c](QPointF p) { c.drawingOverlay().mouseUp(p); });
    QList<TRPanel*> panels = floatingPanels();
    // The controls panel isn't part of floatingPanels, so it is added here to get the same key and
    // close handling.
    panels << m_controlsPanel;
    for (TRPanel* panel : std::as_const(panels)) {
        // The quote key brings the viewer to the front before the key is handled, so its command
        // runs with the picture focused.
        connect(panel, &TRPanel::keyPressed, this, [this, keys](QKeyEvent* event) {
            if (ViewerKeys::isQuoteKey(*event))
                bringToFront();
            keys(event);
        });
        connect(panel, &TRPanel::closeRequested, this, [&c](const QString& title) { c.windowBehaviour().closePanel(title); });
    }
    // The texts depend on the on-screen info, the active bookmarks and the comparison. A change in
    // one of them rebuilds the lot through showTexts.
    connect(&c.onScreenInfo(), &OnScreenInfo::changed, this, &MoviePlayerWindow::showTexts);
    connect(&c.bookmarks(), &ViewerBookmarks::activeBookmarksChanged, this, &MoviePlayerWindow::showTexts);
    connect(&c.bookmarks(), &ViewerBookmarks::bookmarksChanged, this, &MoviePlayerWindow::showBookmarkMarks);
    connect(&c.compareMode(), &CompareMode::changed, this, &MoviePlayerWindow::showTexts);
}

// The drawer shows the same array controller that the viewer state uses. Selection runs both ways:
// a click goes to the controller through selectFromTable, and a change there comes back through
// scrollPlaylistTablesToSelection.
QWidget* MoviePlayerWindow::buildDrawer()
{
    MoviePlayerController& c = m_controller;
    auto* drawer = new QWidget(this);
    drawer->setFixedWidth(260);
    auto* column = new QVBoxLayout(drawer);
    column->setContentsMargins(4, 4, 4, 4);
    m_playlistSelector = new QComboBox(drawer);
    m_playlistSelector->setFocusPolicy(Qt::NoFocus);
    column->addWidget(m_playlistSelector);
    fillPlaylistSelector();
    // The activated signal is sent for a user's choice and not for setCurrentIndex, so showing the
    // current playlist doesn't load it again.
    connect(m_playlistSelector, &QComboBox::activated, this, [&c](int index) { c.loader().selectPlaylist(1, index); });

    m_drawerTable = new QTableView(drawer);
    // The model hands row moves to the loader, so the order changes in the playlist and not just
    // in the table.
    auto* model = new ViewerPlaylistModel(c.state().movieAC(), [&c](const QList<int>& rows, int target) {
        c.loader().moveRows(rows, target);
    }, m_drawerTable);
    m_drawerTable->setModel(model);
    m_drawerTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Several items can be chosen (to paste a grade onto); the first is the one shown.
    m_drawerTable->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_drawerTable->setDragEnabled(true);
    m_drawerTable->setAcceptDrops(true);
    m_drawerTable->setDropIndicatorShown(true);
    m_drawerTable->setDragDropMode(QAbstractItemView::DragDrop);
    // After a move action Qt's view would remove the dragged rows itself. A copy action leaves
    // them alone, and the reordering stays with moveRows.
    m_drawerTable->setDefaultDropAction(Qt::CopyAction);
    m_drawerTable->setFocusPolicy(Qt::NoFocus);
    m_drawerTable->verticalHeader()->hide();
    m_drawerTable->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_drawerTable->setStyleSheet(QStringLiteral("QTableView { border: 1px solid rgb(191, 191, 191); }"));
    column->addWidget(m_drawerTable);
    auto selectFromTable = [this, &c] {
        // Rows being selected by scrollPlaylistTablesToSelection come from the controller already
        // and mustn't be sent back to it.
        if (m_updatingSelection)
            return;
        QList<int> rows;
        for (const QModelIndex& index : m_drawerTable->selectionModel()->selectedRows())
            rows << index.row();
        // An empty table selection is not passed on, so the controller keeps its last selection.
        if (!rows.isEmpty())
            c.state().movieAC().setSelectionIndexes(rows);
    };
    connect(m_drawerTable->selectionModel(), &QItemSelectionModel::selectionChanged, this, selectFromTable);
    // With this policy Qt builds the context menu from the table's own actions, in the order they
    // are added below.
    m_drawerTable->setContextMenuPolicy(Qt::ActionsContextMenu);
    // Takes a pointer to a controller method, so a new command needs one more line below. The
    // sender passed along carries the action's title.
    auto addDrawerCommand = [this](const QString& title, void (MoviePlayerController::*command)(const Sender&)) {
        auto* action = new QAction(title, m_drawerTable);
        connect(action, &QAction::triggered, this, [this, action, command] {
            (m_controller.*command)(Sender::withTitle(action->text()));
        });
        m_drawerTable->addAction(action);
    };
    addDrawerCommand(QStringLiteral("Reveal In File Manager"), &MoviePlayerController::revealInFinder);
    addDrawerCommand(QStringLiteral("Copy Path"), &MoviePlayerController::copyPath);
    addDrawerCommand(QStringLiteral("Copy File Name"), &MoviePlayerController::copyFilename);
    auto* compareWith = new QMenu(m_drawerTable);
    auto* compareItem = new QAction(QStringLiteral("Compare With"), m_drawerTable);
    compareItem->setMenu(compareWith);
    // The list is refilled just before the menu opens, so it reflects the items and the current
    // one at that moment.
    connect(compareWith, &QMenu::aboutToShow, this, [this, compareWith] { fillCompareWithMenu(*compareWith, m_controller); });
    m_drawerTable->addAction(compareItem);
    // A model reset clears the table's selection, so it has to be restored from the controller,
    // just as after a selection change there.
    connect(model, &QAbstractItemModel::modelReset, this, &MoviePlayerWindow::scrollPlaylistTablesToSelection);
    connect(&c.state().movieAC(), &ArrayControllerSignals::selectionChanged, this, &MoviePlayerWindow::scrollPlaylistTablesToSelection);
    return drawer;
}

// Clearing also drops the selector's current index; setPlaylistSelectorIndex sets it again after
// the refill.
void MoviePlayerWindow::fillPlaylistSelector()
{
    m_playlistSelector->clear();
    for (const PlaylistPtr& playlist : m_controller.session().playlistArrayController().arrangedObjects())
        m_playlistSelector->addItem(playlist->name());
}

// The text colour is read from the settings once, when the window is built.
void MoviePlayerWindow::buildHuds()
{
    const QColor text = Settings::onscreenTextColour.value();
    m_hudFrameCounter = hudLabel(m_pictureArea);
    m_hudFilename = hudLabel(m_pictureArea);
    m_hudTimecode = hudLabel(m_pictureArea);
    m_hudStatistics = hudLabel(m_pictureArea);
    for (QLabel* hud : {m_hudFrameCounter, m_hudFilename, m_hudTimecode, m_hudStatistics})
        styleHud(hud, text);
    m_overlayText = hudLabel(m_pictureArea);
    m_overlayText->setStyleSheet(QStringLiteral("QLabel { color: %1; background: transparent; font-size: 16px; }").arg(text.name()));
    m_overlayText->setWordWrap(true);
    // The order counts: layoutHuds places these by index, 0 on the right edge, 1 on the left and 2
    // along the bottom.
    for (const char* name : {"movieListArea", "notesArea", "playbackArea"})
        m_mouseZones << new MouseTrackingView(QString::fromLatin1(name), m_pictureArea);
}

// Places the player view, the texts and the mouse zones inside the picture area, since no layout
// manages them. It reads the visibility and text of the labels, so those must be set before it
// runs.
void MoviePlayerWindow::layoutHuds()
{
    const QRect area = m_pictureArea->rect();
    m_playerView->setGeometry(area);
    // The labels take the size of their texts first; the positions below are worked out from those
    // sizes.
    for (QLabel* hud : {m_hudFrameCounter, m_hudFilename, m_hudTimecode, m_hudStatistics})
        hud->adjustSize();
    m_hudFilename->move(10, 10);
    // The statistics sit under the file name, or take its place when it is hidden. With a visible
    // name 24 pixels high they start at 10 + 24 + 6 = 40, otherwise at 10.
    m_hudStatistics->move(10, 10 + (m_hudFilename->isVisible() ? m_hudFilename->height() + 6 : 0));
    m_hudFrameCounter->move(area.width() - m_hudFrameCounter->width() - 10, 10);
    m_hudTimecode->move(area.width() - m_hudTimecode->width() - 10, area.height() - m_hudTimecode->height() - 10);
    // The overlay text ends 10 pixels short of the timecode. In an area 800 wide with a timecode
    // 120 wide it gets 800 - 20 - 120 - 10 = 650, so it runs from 10 to 660 and the timecode
    // starts at 670. A very narrow area gives 0, not a negative width.
    m_overlayText->setGeometry(10, area.height() - 60, std::max(0, area.width() - 20 - m_hudTimecode->width() - 10), 50);
    m_overlayText->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    // Thin strips along the right, left and lower edges, over the picture.
    constexpr int zone = 4;
    m_mouseZones[0]->setGeometry(area.width() - zone, 0, zone, area.height());
    m_mouseZones[1]->setGeometry(0, 0, zone, area.height());
    // The bottom strip starts and ends beside the two side strips, so the zones don't overlap in
    // the corners.
    m_mouseZones[2]->setGeometry(zone, area.height() - zone, std::max(0, area.width() - 2 * zone), zone);
    // The zones must lie above the picture and the texts, or the pointer would not enter them.
    for (MouseTrackingView* view : std::as_const(m_mouseZones))
        view->raise();
}

bool MoviePlayerWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The player view gets its new geometry before the mask is fitted again. The event is not
    // consumed; it goes on to the base class.
    if (watched == m_pictureArea && event->type() == QEvent::Resize) {
        layoutHuds();
        m_controller.pictureFraming().resizeMaskElements(Sender::none());
    }
    return TRWindow::eventFilter(watched, event);
}

// The controls panel is left out because showControlsPanel works out its place afresh each time,
// so no stored placement is kept for it.
QList<TRPanel*> MoviePlayerWindow::floatingPanels() const
{
    return {m_timecodePanel, m_bookmarkPanel, m_notesPanel, m_drawingPanel, m_gradingPanel, m_optionsPanel, m_infoPanel};
}

int MoviePlayerWindow::menuBarHeight() const
{
    // A native menu bar takes no room in the window. The test is isHidden and not isVisible
    // because the constructor calls this before the window is shown, when isVisible would be false
    // for the bar.
    if (m_menuBar->isNativeMenuBar() || m_menuBar->isHidden())
        return 0;
    return m_menuBar->sizeHint().height();
}

void MoviePlayerWindow::setGradeButtonOn(bool on)
{
    for (ViewerControlsStrip* strip : {m_controls, m_controls2})
        strip->setGradeButtonOn(on);
}

void MoviePlayerWindow::resizeEvent(QResizeEvent* event)
{
    TRWindow::resizeEvent(event);
    layoutHuds();
}

QWidget* MoviePlayerWindow::controlsView() const
{
    return m_controls;
}

TRRangeIndicator* MoviePlayerWindow::rangeIndicator() const
{
    return m_controls->rangeIndicator();
}

TRRangeIndicator* MoviePlayerWindow::rangeIndicator2() const
{
    return m_controls2->rangeIndicator();
}

TRTimeSlider* MoviePlayerWindow::timeSlider() const
{
    return m_controls->timeSlider();
}

TRTimeSlider* MoviePlayerWindow::timeSlider2() const
{
    return m_controls2->timeSlider();
}

// True when both strips show their play button on; a single strip doesn't suffice.
bool MoviePlayerWindow::playButtonsOn() const
{
    return m_controls->playButtonOn() && m_controls2->playButtonOn();
}

void MoviePlayerWindow::showPicture()
{
    show();
}

// Showing comes first, because a hidden window can't be raised, activated or given the focus. The
// focus ends on the picture, which sends keys on to the viewer.
void MoviePlayerWindow::bringToFront()
{
    show();
    raise();
    activateWindow();
    focusPicture();
}

void MoviePlayerWindow::focusPicture()
{
    m_playerView->setFocus();
}

void MoviePlayerWindow::hideCursorUntilMouseMoves()
{
    m_playerView->hideCursor();
}

void MoviePlayerWindow::hideVolumeHud()
{
    setPanelVisible(ViewerWindowFrame::Panel::Volume, false);
}

// Hides the panels directly and refreshes the strip buttons once at the end. The drawer is part of
// the window and stays as it is.
void MoviePlayerWindow::hidePanels()
{
    for (TRPanel* panel : floatingPanels())
        panel->hide();
    m_controlsPanel->hide();
    // The colour dialog is closed through the drawing panel, as it isn't among the panels listed
    // in floatingPanels.
    m_drawingPanel->closeColourPanel();
    showPanelButtons();
}

// The buttons are set from the real visibility of the panels instead of being toggled, so repeated
// calls do no harm. Code that shows or hides one of these four panels directly must call this
// afterwards.
void MoviePlayerWindow::showPanelButtons()
{
    using Panel = ViewerWindowFrame::Panel;
    for (ViewerControlsStrip* strip : {m_controls, m_controls2})
        for (Panel panel : {Panel::Options, Panel::Notes, Panel::Drawer, Panel::Grading})
            strip->setPanelButtonOn(panel, isPanelVisible(panel));
}

void MoviePlayerWindow::setPlayButtonsOn(bool on)
{
    for (ViewerControlsStrip* strip : {m_controls, m_controls2})
        strip->setPlayButtonOn(on);
}

void MoviePlayerWindow::setSliderRange(double maximum, int ticks)
{
    for (ViewerControlsStrip* strip : {m_controls, m_controls2})
        strip->setSliderRange(maximum, ticks);
}

void MoviePlayerWindow::setSliderTime(double value)
{
    for (ViewerControlsStrip* strip : {m_controls, m_controls2})
        strip->setSliderTime(value);
}

void MoviePlayerWindow::setRangeIndicatorsVisible(bool visible)
{
    for (ViewerControlsStrip* strip : {m_controls, m_controls2})
        strip->rangeIndicator()->setVisible(visible);
}

// The indicator is given its full length before the range that lies within it, and is then shown
// even if it was hidden.
void MoviePlayerWindow::showRange(qint64 frames, qint64 first, qint64 last)
{
    for (ViewerControlsStrip* strip : {m_controls, m_controls2}) {
        TRRangeIndicator* indicator = strip->rangeIndicator();
        indicator->setMaxValue(frames);
        indicator->setRangeFrom(first, last);
        indicator->show();
    }
}

// The names are read again first, since the index refers to the session's present list of
// playlists.
void MoviePlayerWindow::setPlaylistSelectorIndex(int index)
{
    fillPlaylistSelector();
    m_playlistSelector->setCurrentIndex(index);
}

void MoviePlayerWindow::scrollPlaylistTablesToSelection()
{
    const QList<int>& rows = m_controller.state().movieAC().selectionIndexes();
    QAbstractItemModel* model = m_drawerTable->model();
    // The controller's selection can be ahead of the table. With 3 rows in the model and 5 as the
    // first selected row there is nothing to scroll to, and the table is left alone.
    if (rows.isEmpty() || rows.first() >= model->rowCount())
        return;
    // Selecting rows sends selectionChanged at once. Without this flag the table would write the
    // selection back to the controller that it came from.
    m_updatingSelection = true;
    QItemSelection selection;
    // Later rows beyond the model's end are skipped one by one; the others are still selected,
    // across the full width of the table.
    for (int row : rows)
        if (row < model->rowCount())
            selection.select(model->index(row, 0), model->index(row, model->columnCount() - 1));
    m_drawerTable->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    m_drawerTable->scrollTo(model->index(rows.first(), 0));
    m_updatingSelection = false;
}

// With no current item the title, the file name and the movie size keep their last values, while
// the panels, texts and marks are still refreshed.
void MoviePlayerWindow::showCurrentItem()
{
    if (const MoviePtr& current = m_controller.state().mCurrentMovie()) {
        setWindowTitle(current->filenameString());
        m_hudFilename->setText(current->filenameString());
        m_playerView->setMovieSize(QSize(current->mMovieWidth(), current->mMovieHeight()));
    }
    m_bookmarkPanel->reload();
    m_notesPanel->reload();
    m_infoPanel->showItem(m_controller.state().mCurrentMovie());
    showTexts();
    showBookmarkMarks();
}

// With no current item an empty list and a length of 0 go to both sliders, which takes away the
// marks of the last item.
void MoviePlayerWindow::showBookmarkMarks()
{
    const MoviePtr& current = m_controller.state().mCurrentMovie();
    QList<TRTimeSlider::Mark> marks;
    if (current)
        for (const BookmarkPtr& bookmark : current->bookmarkStore())
            marks << TRTimeSlider::Mark {bookmark->firstFrame(), bookmark->lastFrame(), bookmark->mute()};
    const qint64 frames = current ? current->mMovieDurationFrames() : 0;
    for (ViewerControlsStrip* strip : {m_controls, m_controls2})
        strip->timeSlider()->setMarks(frames, marks);
}

void MoviePlayerWindow::setVolumeIcon(const QString& name)
{
    m_volumeIconName = name;
    for (ViewerControlsStrip* strip : {m_controls, m_controls2})
        strip->setVolumeIcon(name);
}

void MoviePlayerWindow::setFrameCounterHudVisible(bool visible)
{
    m_hudFrameCounter->setVisible(visible);
}

void MoviePlayerWindow::setFilenameHudVisible(bool visible)
{
    m_hudFilename->setVisible(visible);
}

// An empty text hides the label. The layout runs after the text is set, because the label's size
// follows from it.
void MoviePlayerWindow::setPlaybackStatisticsText(const QString& text)
{
    m_hudStatistics->setText(text);
    m_hudStatistics->setVisible(!text.isEmpty());
    layoutHuds();
}

// The timecode appears in the picture, in its panel or nowhere. Both places are set on each call,
// so changing from one to the other leaves no second copy behind.
void MoviePlayerWindow::setTimecodeDisplay(ViewerDisplay::TimecodeDisplay display)
{
    using TimecodeDisplay = ViewerDisplay::TimecodeDisplay;
    m_hudTimecode->setVisible(display == TimecodeDisplay::InPicture);
    if (display == TimecodeDisplay::Panel) {
        m_timecodePanel->show();
        m_timecodePanel->raise();
    } else {
        m_timecodePanel->hide();
    }
}

// Copies the current texts to both strips, the picture labels and the timecode and information
// panels. It reads what the features hold now, so it can be called after a change in one of them
// without knowing which.
void MoviePlayerWindow::showTexts()
{
    const OnScreenInfo& info = m_controller.onScreenInfo();
    const MoviePtr& current = m_controller.state().mCurrentMovie();
    const QString duration = current ? QStringLiteral("/ ") + current->durationText() : QString();
    for (ViewerControlsStrip* strip : {m_controls, m_controls2})
        strip->setTexts(info.currentTimeForDisplay(), duration, info.approxFrameRate());
    m_hudFrameCounter->setText(info.currentFrameNumberForDisplay());
    m_hudTimecode->setText(info.currentTimeCodeForDisplay());
    m_timecodePanel->setTimecode(info.currentTimeCodeForDisplay());
    m_infoPanel->showTimecode(info.currentTimeCodeForDisplay());
    const QString compared = m_controller.compareMode().infoText();
    const QString bookmarkText = m_controller.bookmarks().overlayTextData();
    // Comparison text comes first and bookmark text on the next line; if one is empty the other
    // stands alone, with no blank line.
    const QString overlay = compared.isEmpty() ? bookmarkText
        : bookmarkText.isEmpty()                ? compared
                                                : compared + QLatin1Char('\n') + bookmarkText;
    m_overlayText->setText(overlay);
    // The comparison text makes the label visible even when the setting for bookmark text is off.
    m_overlayText->setVisible(!overlay.isEmpty() && (Settings::displayBookmarkText.value() || !compared.isEmpty()));
    // New texts can change the label widths, which move the right-aligned labels and the space
    // left for the overlay text.
    layoutHuds();
}

QRect MoviePlayerWindow::screenGeometry() const
{
    return screen() ? screen()->geometry() : geometry();
}

// The menu bar is hidden or shown and the layout applied at once, so the picture has its new share
// of the window before the window state changes.
void MoviePlayerWindow::setFullScreen(bool fullScreen)
{
    m_menuBar->setVisible(!fullScreen);
    layout()->activate();
    if (fullScreen)
        showFullScreen();
    else
        showNormal();
}

void MoviePlayerWindow::setControlsStripVisible(bool visible)
{
    m_controls->setVisible(visible);
    layout()->activate();
}

void MoviePlayerWindow::restoreCursor()
{
    m_playerView->restoreCursor();
}

void MoviePlayerWindow::refreshRangeIndicator()
{
    rangeIndicator()->makeDisplay();
}

// Maps a panel kind to its widget. The drawer and the volume slider are child widgets, which the
// geometry methods below have to tell from real windows. For the volume this gives just the slider
// of the strip under the picture, so methods that need both sliders handle that case before
// calling here.
QWidget* MoviePlayerWindow::panel(ViewerWindowFrame::Panel panel) const
{
    using Panel = ViewerWindowFrame::Panel;
    switch (panel) {
    case Panel::Bookmarks:
        return m_bookmarkPanel;
    case Panel::Notes:
        return m_notesPanel;
    case Panel::Drawer:
        return m_drawer;
    case Panel::Timecode:
        return m_timecodePanel;
    case Panel::Controls:
        return m_controlsPanel;
    case Panel::Drawing:
        return m_drawingPanel;
    case Panel::Grading:
        return m_gradingPanel;
    case Panel::Options:
        return m_optionsPanel;
    case Panel::Info:
        return m_infoPanel;
    case Panel::Volume:
        return m_controls->volumeSlider();
    }
    return nullptr;
}

// For the volume the sliders' own hidden flag is asked, not isVisible, which would also be false
// when the strip around a slider is hidden.
bool MoviePlayerWindow::isPanelVisible(ViewerWindowFrame::Panel which) const
{
    // The volume display of the strip that is on screen.
    if (which == ViewerWindowFrame::Panel::Volume)
        return !m_controls->volumeSlider()->isHidden() || !m_controls2->volumeSlider()->isHidden();
    return panel(which)->isVisible();
}

void MoviePlayerWindow::setPanelVisible(ViewerWindowFrame::Panel which, bool visible)
{
    if (which == ViewerWindowFrame::Panel::Volume) {
        for (ViewerControlsStrip* strip : {m_controls, m_controls2})
            strip->volumeSlider()->setVisible(visible);
        // The sliders belong to their strips, so there is nothing to raise, and showPanelButtons
        // has no button for the volume.
        return;
    }
    QWidget* shown = panel(which);
    shown->setVisible(visible);
    if (visible)
        shown->raise();
    showPanelButtons();
}

QRect MoviePlayerWindow::panelGeometry(ViewerWindowFrame::Panel which) const
{
    const QWidget* shown = panel(which);
    // A child's geometry is relative to its parent, so the drawer's corner is mapped to the
    // screen. Callers get screen coordinates in both cases.
    return shown->isWindow() ? shown->geometry() : QRect(shown->mapToGlobal(QPoint(0, 0)), shown->size());
}

void MoviePlayerWindow::setPanelGeometry(ViewerWindowFrame::Panel which, const QRect& geometry)
{
    QWidget* placed = panel(which);
    // A child widget is placed by the layout around it, so a geometry given for the drawer or the
    // volume slider is ignored.
    if (placed->isWindow())
        placed->setGeometry(geometry);
}

// Bare mode hides the strip and the menu bar on each call. The window's title bar buttons follow
// only outside full screen, where the flags can be changed.
void MoviePlayerWindow::setBareWindow(bool bare)
{
    m_bare = bare;
    m_controls->setVisible(!bare);
    m_menuBar->setVisible(!bare && !isFullScreen());
    setStyleSheet(bare ? QStringLiteral("MoviePlayerWindow { background: black; }") : QString());
    layout()->activate();
    const bool chromeless = bare && !isFullScreen();
    // In full screen m_chromeless keeps its old value, so a later call outside full screen still
    // sees the difference and changes the flags. Equal values return early, because setting the
    // flags again would hide and reshow the window for nothing.
    if (chromeless == m_chromeless || isFullScreen())
        return;
    // The title bar without its close, minimise and maximise buttons.
    m_chromeless = chromeless;
    // Qt hides a window when its flags are set, so its visibility and geometry are noted first and
    // restored afterwards. A window that was hidden stays hidden.
    const bool shown = isVisible();
    const QRect frame = geometry();
    setWindowFlags(chromeless ? Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint : Qt::Window);
    setGeometry(frame);
    if (shown)
        show();
}

int MoviePlayerWindow::panelWidth(ViewerWindowFrame::Panel which) const
{
    return panel(which)->width();
}

void MoviePlayerWindow::showControlsPanel()
{
    // At the foot of the screen, where the strip would be.
    const QRect screen = screenGeometry();
    // The panel is centred, with its foot about 40 pixels above the bottom of the screen. On a
    // screen 1920 wide starting at 0, a panel 720 wide goes to 959 - 360 = 599. The screen's own
    // corner is included in these values, so a second screen works too.
    m_controlsPanel->move(screen.center().x() - m_controlsPanel->width() / 2,
                          screen.bottom() - m_controlsPanel->height() - 40);
    // The panel is made transparent before it is shown, so that it doesn't flash at full strength
    // before the fade begins.
    m_controlsPanel->setWindowOpacity(0.0);
    m_controlsPanel->show();
    m_controlsPanel->raise();
    auto* fade = new QPropertyAnimation(m_controlsPanel, "windowOpacity", m_controlsPanel);
    fade->setDuration(250);
    fade->setStartValue(0.0);
    fade->setEndValue(1.0);
    // The animation deletes itself when it ends. It is also the panel's child, so it goes with the
    // panel if that is destroyed during the fade.
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}

void MoviePlayerWindow::lockTimecodePanelAspect()
{
    m_timecodePanel->lockAspectRatio();
}

void MoviePlayerWindow::fitTimecodeFont()
{
    m_timecodePanel->fitFont();
}
