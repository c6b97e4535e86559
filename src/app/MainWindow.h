#pragma once

#include <QMainWindow>

class QLabel;
class QLineEdit;
class QListView;
class QMenu;
class QPushButton;
class QSplitter;
class QStackedWidget;
class QTableView;
class QGroupBox;
class QFormLayout;
class TRCollectionView;

// The main (playlist) window: the playlist table on the left; on the right
// the item table or the tiles, the information box, the item search field and
// the filter button; the drop hints over the empty views. It only lays out
// widgets; PlaylistController fills them and reacts to them.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);

    QTableView* playlistDropZone() const { return m_playlistTable; }
    QTableView* movieDropZone() const { return m_movieTable; }
    TRCollectionView* mediaCollectionView() const { return m_tiles; }
    QStackedWidget* tabView() const { return m_tabView; }
    QPushButton* listButton() const { return m_listButton; }
    QPushButton* iconButton() const { return m_iconButton; }
    QSplitter* playlistSplitView() const { return m_splitView; }
    QGroupBox* itemInfoBox() const { return m_infoBox; }
    QFormLayout* itemInfoLayout() const { return m_infoLayout; }
    QLineEdit* movielistSearchField() const { return m_searchField; }
    QPushButton* moreFiltersButton() const { return m_moreFiltersButton; }
    QLabel* dropTextLeft() const { return m_dropTextLeft; }
    QLabel* dropTextRight() const { return m_dropTextRight; }
    QLabel* dropTextRightTiles() const { return m_dropTextRightTiles; }

signals:
    void closing();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QTableView* m_playlistTable = nullptr;
    QTableView* m_movieTable = nullptr;
    TRCollectionView* m_tiles = nullptr;
    QStackedWidget* m_tabView = nullptr;
    QPushButton* m_listButton = nullptr;
    QPushButton* m_iconButton = nullptr;
    QSplitter* m_splitView = nullptr;
    QGroupBox* m_infoBox = nullptr;
    QFormLayout* m_infoLayout = nullptr;
    QLineEdit* m_searchField = nullptr;
    QPushButton* m_moreFiltersButton = nullptr;
    QLabel* m_dropTextLeft = nullptr;
    QLabel* m_dropTextRight = nullptr;
    QLabel* m_dropTextRightTiles = nullptr;
};
