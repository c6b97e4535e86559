/*
 * Builds the window as a splitter: a table on the left and, on the right, a button bar over a
 * stack of table and tile pages with an information group below. Each of the three views has a
 * hint label inside its viewport, and a HintOverlay event filter fits the label to that viewport.
 * Closing is announced by a signal before the event is accepted, so directly connected listeners
 * run while the widgets still exist.
 */
#include "MainWindow.h"

#include "library/TRCollectionView.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {
QLabel* dropHint(const QString& text, QWidget* over)
{
    auto* label = new QLabel(text, over);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    // Lets mouse events through to the viewport beneath; otherwise the label, which covers nearly
    // all of it, would swallow clicks.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->setStyleSheet("color: rgba(128, 128, 128, 180); font-size: 15px;");
    return label;
}

// Keeps a hint label centred over the viewport of the view it labels.
class HintOverlay : public QObject {
public:
    // The overlay is a child of its label and is deleted with it, so callers need not keep the
    // pointer.
    HintOverlay(QLabel* label, QWidget* host) : QObject(label), m_label(label), m_host(host)
    {
        host->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Leaves a margin of 20 pixels on each side: a 400 by 300 viewport gives a label of 360 by
        // 260.
        if (event->type() == QEvent::Resize || event->type() == QEvent::Show)
            m_label->setGeometry(m_host->rect().adjusted(20, 20, -20, -20));
        // False passes the event on to the viewport, which still needs it.
        return false;
    }

private:
    QLabel* m_label;
    QWidget* m_host;
};

void configureTable(QTableView* table)
{
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    table->verticalHeader()->hide();
    table->setShowGrid(false);
    table->setAlternatingRowColors(true);
    table->horizontalHeader()->setStretchLastSection(true);
    table->setDragEnabled(true);
    table->setAcceptDrops(true);
    table->setDropIndicatorShown(true);
    table->setDragDropMode(QAbstractItemView::DragDrop);
    table->setDefaultDropAction(Qt::CopyAction);
    // With overwriting off, a drop is placed between rows instead of replacing a cell's contents.
    table->setDragDropOverwriteMode(false);
}
}

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent)
{
    setWindowTitle(tr("Untitled Session"));
    resize(1100, 680);

    m_splitView = new QSplitter(Qt::Horizontal, this);

    m_playlistTable = new QTableView(m_splitView);
    m_playlistTable->setObjectName("playlistDropZone");
    configureTable(m_playlistTable);
    m_dropTextLeft = dropHint(tr("Drop folders of media here to make playlists"), m_playlistTable->viewport());
    new HintOverlay(m_dropTextLeft, m_playlistTable->viewport());

    auto* right = new QWidget(m_splitView);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);

    auto* bar = new QHBoxLayout;
    m_listButton = new QPushButton(tr("List"), right);
    m_iconButton = new QPushButton(tr("Tiles"), right);
    // The two buttons are not in an exclusive group, so code that changes the page must set both
    // checked states.
    m_listButton->setCheckable(true);
    m_iconButton->setCheckable(true);
    m_listButton->setChecked(true);
    m_moreFiltersButton = new QPushButton(tr("More Filters"), right);
    m_searchField = new QLineEdit(right);
    m_searchField->setObjectName("movielistSearchField");
    m_searchField->setPlaceholderText(tr("Search"));
    m_searchField->setClearButtonEnabled(true);
    bar->addWidget(m_listButton);
    bar->addWidget(m_iconButton);
    bar->addStretch(1);
    bar->addWidget(m_moreFiltersButton);
    bar->addWidget(m_searchField, 1);
    rightLayout->addLayout(bar);

    m_tabView = new QStackedWidget(right);
    m_movieTable = new QTableView(m_tabView);
    m_movieTable->setObjectName("movieDropZone");
    configureTable(m_movieTable);
    m_tiles = new TRCollectionView(m_tabView);
    m_tiles->setObjectName("mediaCollectionView");
    // The order fixes the page numbers used for switching: 0 is the table, 1 the tiles.
    m_tabView->addWidget(m_movieTable);
    m_tabView->addWidget(m_tiles);
    rightLayout->addWidget(m_tabView, 1);

    m_dropTextRight = dropHint(tr("Drop media files or folders here"), m_movieTable->viewport());
    new HintOverlay(m_dropTextRight, m_movieTable->viewport());
    m_dropTextRightTiles = dropHint(tr("Drop media files or folders here"), m_tiles->viewport());
    new HintOverlay(m_dropTextRightTiles, m_tiles->viewport());

    m_infoBox = new QGroupBox(tr("Item Information"), right);
    m_infoLayout = new QFormLayout(m_infoBox);
    rightLayout->addWidget(m_infoBox);

    // The playlist table must be pane 0 and the right side pane 1, as the stretch factors and
    // sizes below go by position.
    m_splitView->addWidget(m_playlistTable);
    m_splitView->addWidget(right);
    m_splitView->setStretchFactor(0, 0);
    m_splitView->setStretchFactor(1, 1);
    // The two widths add up to the initial window width of 1100.
    m_splitView->setSizes({250, 850});
    setCentralWidget(m_splitView);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    emit closing();
    event->accept();
}
