/*
 * Connects the window's playlist table, item table and tiles to the two array controllers, and
 * looks after the list/tiles switch and the drop hints. The item table and the tiles have separate
 * models over one movie controller, so they share their records and their selection. The selection
 * and the filter are kept in the controllers; this class holds the models and bindings between
 * them and the views. bindViews has to run before reloadTables, which uses the models without a
 * check.
 */
#include "MainWindowViews.h"

#include "app/MainWindow.h"
#include "app/PlaylistController.h"
#include "app/SelectionBinding.h"
#include "platform/settings/Settings.h"
#include "platform/ui/ImageLibrary.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPixmap>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>

namespace {
QVariant icon(const QString& name, int role)
{
    // For roles other than decoration, and for items without such an icon, the view gets nothing
    // to draw.
    if (role != Qt::DecorationRole || name.isEmpty())
        return {};
    return QPixmap::fromImage(ImageLibrary::image(name));
}

QVariant text(const QString& value, int role)
{
    // The invalid QVariant for other roles keeps the view's own font, alignment and colour.
    return role == Qt::DisplayRole ? QVariant(value) : QVariant();
}

QList<ArrayTableModel<Playlist>::Column> playlistColumns()
{
    return {
        {"Playlist", [](const Playlist& p, int role) -> QVariant {
             // Serving the edit role too puts the present name into the cell editor instead of an
             // empty field.
             if (role == Qt::DisplayRole || role == Qt::EditRole)
                 return p.name();
             if (role == Qt::ForegroundRole) {
                 // The divider test comes first and returns, so the status colours below apply to
                 // the other kinds of playlist only.
                 if (p.playlistType() == Playlist::kindDivider)
                     return QColor(Qt::gray);
                 if (p.status() == Playlist::SomeMissing)
                     return QColor(255, 165, 0);
                 if (p.status() == Playlist::AllMissing)
                     return QColor(Qt::red);
             }
             return {};
         },
         [](Playlist& p, const QVariant& value) {
             // The text is taken as typed, even when empty, and the edit is reported as accepted.
             p.setName(value.toString());
             return true;
         }},
        {"Items", [](const Playlist& p, int role) -> QVariant {
             // The count is returned as text so that an empty playlist can show a blank, while
             // three items show "3".
             if (role == Qt::DisplayRole)
                 return p.movieList().isEmpty() ? QString() : QString::number(p.movieList().size());
             if (role == Qt::ForegroundRole && p.playlistType() == Playlist::kindDivider)
                 return QColor(Qt::gray);
             return {};
         }},
    };
}

QList<ArrayTableModel<Movie>::Column> movieColumns()
{
    return {
        {"", [](const Movie& m, int role) -> QVariant {
             // The decoration and display branches test the thumbnail in opposite ways, so the
             // cell holds either the picture or the progress text, not both.
             if (role == Qt::DecorationRole && !m.thumbnail().isNull())
                 return QPixmap::fromImage(m.thumbnail().scaled(50, 28, Qt::KeepAspectRatio, Qt::SmoothTransformation));
             if (role == Qt::DisplayRole && m.thumbnail().isNull())
                 return m.creatingThumbnailText();
             return {};
         }},
        {"Name", [](const Movie& m, int role) -> QVariant {
             // For white this falls through to text(), which returns nothing for the foreground
             // role, so the view's own text colour is used.
             if (role == Qt::ForegroundRole && m.statusColour() != QColor(Qt::white))
                 return m.statusColour();
             return text(m.filenameString(), role);
         }},
        {"Flag", [](const Movie& m, int role) -> QVariant {
             // The label is looked up from flagString(), while the icon below is named by flag().
             if (role == Qt::ToolTipRole)
                 return Settings::flagLabel(m.flagString());
             return icon(m.flag(), role);
         }},
        {"Notes", [](const Movie& m, int role) { return icon(m.notesIcon(), role); }},
        {"Bookmarks", [](const Movie& m, int role) { return icon(m.bookmarkIcon(), role); }},
        {"Drawings", [](const Movie& m, int role) { return icon(m.drawingIcon(), role); }},
        {"Grade", [](const Movie& m, int role) { return icon(m.gradeIcon(), role); }},
        {"Instance", [](const Movie& m, int role) { return icon(m.instanceIcon(), role); }},
        {"FPS", [](const Movie& m, int role) { return text(m.frameRateText(), role); }},
        {"Duration", [](const Movie& m, int role) { return text(m.durationText(), role); }},
        {"Resolution", [](const Movie& m, int role) { return text(m.mMovieResolutionString(), role); }},
        {"Size (MB)", [](const Movie& m, int role) { return text(m.fileSizeText(), role); }},
        {"Path", [](const Movie& m, int role) { return text(m.filepathString(), role); }},
    };
}

QList<ArrayTableModel<Movie>::Column> tileColumns()
{
    return {
        {"", [](const Movie& m, int role) -> QVariant {
             if (role == Qt::DecorationRole) {
                 QImage picture = m.thumbnail().isNull() ? QImage(100, 56, QImage::Format_RGB32) : m.thumbnail();
                 if (m.thumbnail().isNull())
                     picture.fill(QColor(40, 40, 40));
                 return QPixmap::fromImage(picture);
             }
             // The progress text goes on a second line under the file name, and without one no
             // line break is added.
             if (role == Qt::DisplayRole)
                 return m.creatingThumbnailText().isEmpty() ? m.filenameString()
                                                           : m.filenameString() + "\n" + m.creatingThumbnailText();
             if (role == Qt::ForegroundRole && m.statusColour() != QColor(Qt::white))
                 return m.statusColour();
             return {};
         }},
    };
}
}

MainWindowViews::MainWindowViews(PlaylistController& controller)
    : m_controller(controller)
{
}

// Kept out of the header, which only forward declares a type held by unique_ptr; deleting such a
// member needs the full type.
MainWindowViews::~MainWindowViews() = default;

void MainWindowViews::bindViews()
{
    MainWindow* window = m_controller.window();
    auto& playlists = m_controller.playlistArrayController();
    auto& movies = m_controller.movieArrayController();

    // The models keep working on these controllers, so the controllers must outlive them.
    m_playlistModel = std::make_unique<ArrayTableModel<Playlist>>(playlists, playlistColumns());
    m_movieModel = std::make_unique<ArrayTableModel<Movie>>(movies, movieColumns());
    m_tileModel = std::make_unique<ArrayTableModel<Movie>>(movies, tileColumns());

    window->playlistDropZone()->setModel(m_playlistModel.get());
    // Must follow setModel, because section 0 does not exist before the header has a model. The
    // name column then takes the width that the count column leaves.
    window->playlistDropZone()->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    window->movieDropZone()->setModel(m_movieModel.get());
    // A row of 32 pixels holds the 28 pixel high thumbnails with a little space around them.
    window->movieDropZone()->verticalHeader()->setDefaultSectionSize(32);
    window->mediaCollectionView()->setModel(m_tileModel.get());
    window->mediaCollectionView()->setIconSize(QSize(100, 56));

    // The binding gets a function to read the controller's selection and one to write it, both in
    // row numbers. The functions hold the controller by reference, so it must live as long as the
    // binding.
    m_playlistSelection = new SelectionBinding(
        window->playlistDropZone(), &playlists, [&playlists] { return playlists.selectionIndexes(); },
        [&playlists](const QList<int>& rows) { playlists.setSelectionIndexes(rows); });
    m_movieSelection = new SelectionBinding(
        window->movieDropZone(), &movies, [&movies] { return movies.selectionIndexes(); },
        [&movies](const QList<int>& rows) { movies.setSelectionIndexes(rows); });
    // Reads and writes the same movie selection as the binding above, which is how the table and
    // the tiles come to agree on the selected items.
    m_tileSelection = new SelectionBinding(
        window->mediaCollectionView(), &movies, [&movies] { return movies.selectionIndexes(); },
        [&movies](const QList<int>& rows) { movies.setSelectionIndexes(rows); });

    // With the window as context the connections end when it is destroyed. The functions also use
    // this object, so it must exist for as long as the buttons can be clicked.
    QObject::connect(window->listButton(), &QPushButton::clicked, window, [this] { switchTabToList(Sender::none()); });
    QObject::connect(window->iconButton(), &QPushButton::clicked, window, [this] { switchTabToTiles(Sender::none()); });
}

void MainWindowViews::switchTabToList(const Sender&)
{
    MainWindow* window = m_controller.window();
    // Page 0 is the list and page 1 the tiles. The stored setting uses the same numbers, so
    // reordering the pages would also change what a saved value means.
    window->tabView()->setCurrentIndex(0);
    window->listButton()->setChecked(true);
    window->iconButton()->setChecked(false);
    window->itemInfoBox()->hide();
    Settings::initialTabItem.set(0);
}

void MainWindowViews::switchTabToTiles(const Sender&)
{
    MainWindow* window = m_controller.window();
    // Brings the tiles up to date with the controller's selection before their page is shown. The
    // pointer is null until bindViews has made the binding.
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
    window->movielistSearchField()->clear();
    // The filter goes before the test for items below; otherwise a playlist whose items were all
    // filtered out would be taken for an empty one.
    m_controller.movieArrayController().setFilterPredicate({});
    window->moreFiltersButton()->setText("More Filters");
    // Row 0 exists only when the list has items, and selectFirstTile does not check this itself.
    if (!m_controller.movieArrayController().arrangedObjects().isEmpty())
        selectFirstTile();
    displayDropText(Sender::none());
}

void MainWindowViews::displayDropText(const Sender&)
{
    MainWindow* window = m_controller.window();
    // The setting comes before everything else: when it is off, the hints are hidden whatever the
    // session holds.
    if (!Settings::showDropText.value()) {
        hideAllDropTexts();
        return;
    }
    if (m_controller.playlists().isEmpty()) {
        // Both right-hand hints are set together, one for the list page and one for the tiles, so
        // switching pages needs no update.
        window->dropTextLeft()->show();
        window->dropTextRight()->show();
        window->dropTextRightTiles()->show();
        return;
    }
    window->dropTextLeft()->hide();
    if (!m_controller.movieArrayController().arrangedObjects().isEmpty()) {
        hideItemDropTexts();
        return;
    }
    // Without a selected playlist the right-hand hints stay as they were.
    const PlaylistPtr playlist = m_controller.selectedPlaylist();
    if (!playlist)
        return;
    // An empty divider shows no item hint. For other empty playlists setVisible also brings back
    // hints that were hidden earlier.
    const bool divider = playlist->playlistType() == Playlist::kindDivider;
    window->dropTextRight()->setVisible(!divider);
    window->dropTextRightTiles()->setVisible(!divider);
}

void MainWindowViews::hideAllDropTexts()
{
    hidePlaylistDropText();
    hideItemDropTexts();
}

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
    // The grid cell is larger than the tile to leave room for the text under it: a tile of 150 x
    // 100 gets a cell of 160 x 130.
    m_controller.window()->mediaCollectionView()->setGridSize(size + QSize(10, 30));
}

void MainWindowViews::selectFirstTile()
{
    // Selects in the controller, not in a view, so it serves the table and the tiles alike. The
    // list must not be empty.
    m_controller.movieArrayController().setSelectionIndex(0);
}

void MainWindowViews::reloadTables()
{
    // A changed movie appears in two models, so refreshing only one would leave the other page out
    // of date.
    m_playlistModel->refreshAll();
    m_movieModel->refreshAll();
    m_tileModel->refreshAll();
}
