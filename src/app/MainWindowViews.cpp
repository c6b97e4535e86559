/*
 * Connects the window's widgets to the session's array controllers and keeps tables, tiles,
 * information box and drop hints in step with them. bindViews creates the models and selection
 * bindings and has to run before methods that scroll, reload or react to a selection. The item
 * table and the tiles work on one item controller, so a row number means the same item in both. A
 * change of its selection comes back as a signal that refreshes the hints and the information box.
 * The find panel is made on first use, and the methods that close, query or refresh it accept that
 * there may be none.
 */
#include "MainWindowViews.h"

#include "app/MainWindow.h"
#include "app/PlaylistController.h"
#include "app/SelectionBinding.h"
#include "app/ViewerKeyForwarder.h"
#include "library/FindPanel.h"
#include "library/Finder.h"
#include "library/ItemFilter.h"
#include "library/ItemInfoBox.h"
#include "library/MainWindowColumns.h"
#include "library/PlaylistOperations.h"
#include "library/TRCollectionView.h"
#include "platform/settings/Settings.h"
#include "platform/ui/widgets/WindowPlacement.h"
#include "session/Session.h"
#include "viewer/MoviePlayerController.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QTableView>

#include <algorithm>

MainWindowViews::MainWindowViews(PlaylistController& controller)
    : m_controller(controller)
{
}

// Defaulted here, where ItemInfoBox is a complete type, which deleting it through its owning
// pointer requires.
MainWindowViews::~MainWindowViews() = default;

void MainWindowViews::bindViews()
{
    MainWindow* window = m_controller.window();
    auto& playlists = m_controller.session().playlistArrayController();
    auto& movies = m_controller.session().movieArrayController();
    DragAndDrop& dnd = m_controller.dragAndDrop();
    // One filter object, owned by the window, serves both tables.
    auto* forwarder = new ViewerKeyForwarder(m_controller, window);
    window->playlistDropZone()->installEventFilter(forwarder);
    window->movieDropZone()->installEventFilter(forwarder);

    m_playlistModel = std::make_unique<DropTableModel<Playlist>>(playlists, MainWindowColumns::playlists(), dnd,
                                                                 DragAndDrop::Target::PlaylistTable,
                                                                 DragAndDrop::playlistRowsType);
    // The table and the tiles each get a model over the same controller. The two differ in their
    // columns and drop target but share the type used for dragged rows.
    m_movieModel = std::make_unique<DropTableModel<Movie>>(movies, MainWindowColumns::items(), dnd, DragAndDrop::Target::ItemTable,
                                                           DragAndDrop::movieRowsType);
    m_tileModel = std::make_unique<DropTableModel<Movie>>(movies, MainWindowColumns::tiles(), dnd, DragAndDrop::Target::Tiles,
                                                          DragAndDrop::movieRowsType);

    // Models are set before the headers are sized and the selections bound: a header has no
    // sections until a model supplies columns, and setModel gives the view a new selection model.
    window->playlistDropZone()->setModel(m_playlistModel.get());
    window->playlistDropZone()->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    window->movieDropZone()->setModel(m_movieModel.get());
    window->movieDropZone()->verticalHeader()->setDefaultSectionSize(32);
    window->movieDropZone()->horizontalHeader()->resizeSection(thumbnailColumn, 60);
    // Icon columns are as narrow as their titles let them be.
    QHeaderView* header = window->movieDropZone()->horizontalHeader();
    // The title's own width plus 8 pixels, but at least 64: a hint of 50 gives 64, a hint of 80
    // gives 88.
    for (int iconColumn = 2; iconColumn <= 7; ++iconColumn)
        header->resizeSection(iconColumn, std::max(64, header->sectionSizeHint(iconColumn) + 8));
    window->movieDropZone()->horizontalHeader()->setSectionsClickable(true);
    window->movieDropZone()->horizontalHeader()->setSortIndicatorShown(true);
    // Section -1 means that no column shows the indicator. This runs before sortIndicatorChanged
    // is connected below, so it does not start a sort.
    window->movieDropZone()->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    window->mediaCollectionView()->setModel(m_tileModel.get());

    // Each binding gets a way to read and to write the controller's selected rows. The captured
    // references name the session's controllers, so they stay valid after this method returns.
    m_playlistSelection = new SelectionBinding(
        window->playlistDropZone(), &playlists, [&playlists] { return playlists.selectionIndexes(); },
        [&playlists](const QList<int>& rows) { playlists.setSelectionIndexes(rows); });
    m_movieSelection = new SelectionBinding(
        window->movieDropZone(), &movies, [&movies] { return movies.selectionIndexes(); },
        [&movies](const QList<int>& rows) { movies.setSelectionIndexes(rows); });
    // Uses the same controller as the item table, which is how the two views come to share one
    // selection.
    m_tileSelection = new SelectionBinding(
        window->mediaCollectionView(), &movies, [&movies] { return movies.selectionIndexes(); },
        [&movies](const QList<int>& rows) { movies.setSelectionIndexes(rows); });
    m_infoBox = std::make_unique<ItemInfoBox>(window->itemInfoLayout());

    // The window is the context of these connections, so they are cut when it is destroyed; until
    // then this object must stay alive.
    QObject::connect(&movies, &ArrayControllerSignals::selectionChanged, window, [this] { itemSelectionDidChange(); });
    // A click has already toggled the checkable button when this runs. The switch methods set both
    // states outright, so clicking the active button does not leave it unchecked.
    QObject::connect(window->listButton(), &QPushButton::clicked, window, [this] { switchTabToList(Sender::none()); });
    QObject::connect(window->iconButton(), &QPushButton::clicked, window, [this] { switchTabToTiles(Sender::none()); });
    QObject::connect(window->movielistSearchField(), &QLineEdit::textChanged, window,
                     [this](const QString& text) { m_controller.itemFilter().searchFieldDidChange(text); });
    QObject::connect(window->movieDropZone()->horizontalHeader(), &QHeaderView::sortIndicatorChanged, window,
                     [this](int column, Qt::SortOrder order) { sortByColumn(column, order); });
    QObject::connect(window->movieDropZone(), &QAbstractItemView::doubleClicked, window,
                     [this] { loadCollectionViewItem(Sender::none()); });
    bindSplitView();
    bindTiles();
}

void MainWindowViews::bindSplitView()
{
    QSplitter* split = m_controller.window()->playlistSplitView();
    QWidget* left = split->widget(0);
    // The limits sit on the pane itself, so the splitter respects them while its handle is
    // dragged.
    left->setMinimumWidth(minimumPlaylistPaneWidth);
    left->setMaximumWidth(maximumPlaylistPaneWidth);
    // Without this, dragging past the minimum width would collapse the pane to nothing.
    split->setCollapsible(0, false);
    split->setCollapsible(1, false);
    split->setStretchFactor(0, 0);
    split->setStretchFactor(1, 1);
}

// Applies the limits of bindSplitView to a plain number: a proposal under the minimum returns the
// minimum, one over the maximum returns the maximum.
int MainWindowViews::constrainSplitPosition(int proposed)
{
    return std::clamp(proposed, minimumPlaylistPaneWidth, maximumPlaylistPaneWidth);
}

// The tile view just reports what was pressed or clicked; the effect on the session is decided by
// the methods called here. The step direction is added to the selected row, so its sign decides
// which way the selection moves.
void MainWindowViews::bindTiles()
{
    TRCollectionView* tiles = m_controller.window()->mediaCollectionView();
    QObject::connect(tiles, &TRCollectionView::deletePressed, tiles, [this] { deleteSelectedTiles(); });
    QObject::connect(tiles, &TRCollectionView::stepPressed, tiles, [this](int direction) { stepSelection(direction); });
    QObject::connect(tiles, &TRCollectionView::tileClicked, tiles, [this] { selectCollectionViewItem(Sender::none()); });
    QObject::connect(tiles, &TRCollectionView::tileDoubleClicked, tiles,
                     [this] { loadCollectionViewItem(Sender::none()); });
}

void MainWindowViews::sortByColumn(int column, Qt::SortOrder order)
{
    // No column, or the thumbnail column, gives nothing to compare, so both lead back to the
    // session's own sort order.
    if (column < 0 || column == thumbnailColumn) {
        sortItemsBySortOrder();
        return;
    }
    const auto columns = MainWindowColumns::items();
    // Copied, and captured by value below, because the comparison can run after the local column
    // list is gone.
    const auto data = columns.at(column).data;
    m_controller.session().movieArrayController().setSortDescriptors(
        {{columns.at(column).header, order == Qt::AscendingOrder, [data](const Movie& a, const Movie& b) {
              const QVariant va = data(a, Qt::DisplayRole);
              const QVariant vb = data(b, Qt::DisplayRole);
              bool okA = false;
              bool okB = false;
              const double na = va.toString().toDouble(&okA);
              const double nb = vb.toString().toDouble(&okB);
              // Numbers are compared as such if both texts parse completely, so 9 comes before 10,
              // where text order would put 10 first. If either does not parse, as with an empty
              // text, the pair is compared as text in the user's locale.
              if (okA && okB)
                  return na < nb ? -1 : (na > nb ? 1 : 0);
              return QString::localeAwareCompare(va.toString(), vb.toString());
          }}});
}

void MainWindowViews::sortItemsBySortOrder()
{
    clearSortIndicator();
    m_controller.session().sortItemsBySortOrder();
}

void MainWindowViews::clearSortIndicator()
{
    QHeaderView* header = m_controller.window()->movieDropZone()->horizontalHeader();
    // Setting the indicator would otherwise emit sortIndicatorChanged, which is connected to
    // sortByColumn; column -1 would then start the same sort again.
    const QSignalBlocker blocker(header);
    header->setSortIndicator(-1, Qt::AscendingOrder);
}

void MainWindowViews::switchTabToList(const Sender&)
{
    MainWindow* window = m_controller.window();
    window->tabView()->setCurrentIndex(0);
    window->listButton()->setChecked(true);
    window->iconButton()->setChecked(false);
    window->itemInfoBox()->hide();
    // Stores the page number of the stack, 0 for the list and 1 for the tiles, so the two switch
    // methods must keep to the order in which the pages were added.
    Settings::initialTabItem.set(0);
}

void MainWindowViews::switchTabToTiles(const Sender&)
{
    MainWindow* window = m_controller.window();
    // The tiles take over the current selection before their page is shown. The test allows a
    // switch while there is no binding yet.
    if (m_tileSelection)
        m_tileSelection->pushToView();
    window->tabView()->setCurrentIndex(1);
    window->listButton()->setChecked(false);
    window->iconButton()->setChecked(true);
    window->itemInfoBox()->show();
    Settings::initialTabItem.set(1);
}

void MainWindowViews::playlistSelectionDidChange()
{
    MainWindow* window = m_controller.window();
    // Clearing a field that held text emits textChanged and so runs the search handler. The
    // predicate is reset afterwards, so a filter set by that handler does not remain.
    window->movielistSearchField()->clear();
    Session& session = m_controller.session();
    session.movieArrayController().setFilterPredicate({});
    window->moreFiltersButton()->setText(ItemFilter::moreFiltersTitle);
    // Tested after the filter has been removed, so row 0 is the first item of the unfiltered list.
    if (!session.movieArrayController().arrangedObjects().isEmpty())
        session.movieArrayController().setSelectionIndex(0);
    // An empty playlist gets no new selection above, so the hints cannot rely on the selection
    // signal and are updated directly.
    displayDropText();
}

void MainWindowViews::itemSelectionDidChange()
{
    if (!isFindPanelVisible())
        m_controller.window()->update();
    displayDropText();
    // With several items selected, the box gets just the first.
    m_infoBox->show(m_controller.session().movieArrayController().firstSelectedObject());
}

// Copies the rows selected in the tile view to the item controller, so that commands reading the
// controller work on what was clicked.
void MainWindowViews::selectCollectionViewItem(const Sender&)
{
    QItemSelectionModel* selection = m_controller.window()->mediaCollectionView()->selectionModel();
    QList<int> rows;
    for (const QModelIndex& index : selection->selectedIndexes())
        rows << index.row();
    m_controller.session().movieArrayController().setSelectionIndexes(rows);
}

void MainWindowViews::loadCollectionViewItem(const Sender& sender)
{
    // loadMovieWindow receives the sender but no item, so the selection has to be in place before
    // the call.
    selectCollectionViewItem(sender);
    m_controller.playerWindow()->loadMovieWindow(sender);
}

void MainWindowViews::deleteSelectedTiles()
{
    auto& items = m_controller.session().movieArrayController();
    // Read before the removal, which changes the selection. With rows 3 and 5 removed, row 3 is
    // selected again and now holds the item that moved up into the gap.
    const QList<int> positions = items.selectionIndexes();
    m_controller.playlistOperations().removeSelectedMovies(Sender::none());
    if (!positions.isEmpty())
        items.setSelectionIndex(positions.first());
}

void MainWindowViews::stepSelection(int direction)
{
    auto& items = m_controller.session().movieArrayController();
    const int next = items.selectionIndex() + direction;
    // The selection stops at both ends: with 5 rows, a step of +1 from row 4 gives 5 and is
    // ignored. An index of -1, nothing selected, needs its own test, because -1 + 1 is 0 and would
    // pass the others.
    if (items.selectionIndex() < 0 || next < 0 || next >= items.arrangedObjects().size())
        return;
    items.setSelectionIndex(next);
    scrollToSelection();
}

void MainWindowViews::scrollPlaylistTableToSelection()
{
    const int row = m_controller.session().playlistArrayController().selectionIndex();
    if (row >= 0)
        m_controller.window()->playlistDropZone()->scrollTo(m_playlistModel->index(row, 0));
}

// The playlist table is scrolled first and on its own, so it follows even when no item is
// selected.
void MainWindowViews::scrollToSelection()
{
    scrollPlaylistTableToSelection();
    const int row = m_controller.session().movieArrayController().selectionIndex();
    if (row < 0)
        return;
    // Both views are scrolled although just one page is showing, so the row is already in sight
    // after a switch.
    m_controller.window()->movieDropZone()->scrollTo(m_movieModel->index(row, 0));
    m_controller.window()->mediaCollectionView()->scrollTo(m_tileModel->index(row, 0));
}

// The cases are tested in order, and the first that applies decides. With hints turned off, all
// are hidden; without playlists, all three are shown; with items listed, none is. What remains is
// an empty item list, where the kind of playlist decides.
void MainWindowViews::displayDropText()
{
    MainWindow* window = m_controller.window();
    const Session& session = m_controller.session();
    if (!Settings::showDropText.value()) {
        hideAllDropTexts();
        return;
    }
    if (session.playlists().isEmpty()) {
        window->dropTextLeft()->show();
        window->dropTextRight()->show();
        window->dropTextRightTiles()->show();
        return;
    }
    window->dropTextLeft()->hide();
    if (!session.movieArrayController().arrangedObjects().isEmpty()) {
        hideItemDropTexts();
        return;
    }
    const PlaylistPtr playlist = session.selectedPlaylist();
    // Without a selected playlist there is nothing to decide by, so the hints on the right stay as
    // they are.
    if (!playlist)
        return;
    const bool divider = playlist->playlistType() == Playlist::kindDivider;
    window->dropTextRight()->setVisible(!divider);
    window->dropTextRightTiles()->setVisible(!divider);
}

void MainWindowViews::hideAllDropTexts()
{
    hidePlaylistDropText();
    hideItemDropTexts();
}

// The table page and the tile page have separate labels, so both are changed together and a page
// switch reveals no stale hint.
void MainWindowViews::hideItemDropTexts()
{
    m_controller.window()->dropTextRight()->hide();
    m_controller.window()->dropTextRightTiles()->hide();
}

void MainWindowViews::hidePlaylistDropText()
{
    m_controller.window()->dropTextLeft()->hide();
}

void MainWindowViews::setMaximumTileSize(const QSize& size)
{
    m_controller.window()->mediaCollectionView()->setGridSize(size);
}

// All three models are refreshed because an item can be shown in the table and as a tile at once.
// The information box has no model behind it and has to be filled again by hand.
void MainWindowViews::reloadTables()
{
    m_playlistModel->refreshAll();
    m_movieModel->refreshAll();
    m_tileModel->refreshAll();
    m_infoBox->show(m_controller.session().movieArrayController().firstSelectedObject());
}

bool MainWindowViews::isVisible() const
{
    return m_controller.window()->isVisible();
}

void MainWindowViews::focusPlaylistTable()
{
    m_controller.window()->playlistDropZone()->setFocus();
}

QString MainWindowViews::searchText() const
{
    return m_controller.window()->movielistSearchField()->text();
}

// A text that differs from the current one emits textChanged, so the filter runs as if the user
// had typed it.
void MainWindowViews::setSearchText(const QString& text)
{
    m_controller.window()->movielistSearchField()->setText(text);
}

// The title lasts until the next playlist selection, when playlistSelectionDidChange restores the
// standard one.
void MainWindowViews::setFilterButtonTitle(const QString& title)
{
    m_controller.window()->moreFiltersButton()->setText(title);
}

FindPanel* MainWindowViews::findPanel()
{
    // The panel is built once and then reused, so its placement is registered a single time,
    // inside this branch.
    if (!m_findPanel) {
        m_findPanel = new FindPanel(m_controller.finder(), m_controller.playlistOperations(), m_controller.window());
        WindowPlacement::keep(m_findPanel, QStringLiteral("find"));
    }
    return m_findPanel;
}

void MainWindowViews::showFindPanel()
{
    FindPanel* panel = findPanel();
    panel->show();
    panel->raise();
    panel->activateWindow();
    // Comes after activation, so that typing goes straight into the search text.
    panel->findStringField()->setFocus();
}

// Hides the panel but keeps the object, so its state is still there when it is shown again.
void MainWindowViews::closeFindPanel()
{
    if (m_findPanel)
        m_findPanel->hide();
}

// Tests the pointer instead of calling findPanel, which would create a panel just to answer the
// question.
bool MainWindowViews::isFindPanelVisible() const
{
    return m_findPanel && m_findPanel->isVisible();
}

void MainWindowViews::refreshFindPanel()
{
    // A panel that is hidden but exists is refreshed too, so it is up to date when shown again.
    if (m_findPanel)
        m_findPanel->refresh();
}
