#pragma once

#include <QListView>

// The tiles view: one tile per item with its thumbnail (at most 150 × 100
// with the texts) and status text. It turns Delete and the left and right
// arrows into requests, and single and double clicks on a tile into
// selection and opening; whoever shows the session answers them.
class TRCollectionView : public QListView {
    Q_OBJECT
public:
    explicit TRCollectionView(QWidget* parent = nullptr);

    static constexpr QSize maximumTileSize {150, 100};
    static constexpr QSize thumbnailSize {100, 56};

signals:
    void deletePressed();
    // -1 for the left arrow, +1 for the right arrow.
    void stepPressed(int direction);
    void tileClicked();
    void tileDoubleClicked();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};
