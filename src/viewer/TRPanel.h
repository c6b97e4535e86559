#pragma once

#include <QWidget>

// A floating panel of the viewer (bookmarks, notes, playback controls, ...),
// identified by its title. Keys pressed in it go to the viewer, so the
// viewer's shortcuts work while a panel is in front. Its close button does not
// close it directly: the viewer's toggle for the title hides it.
class TRPanel : public QWidget {
    Q_OBJECT
public:
    TRPanel(const QString& title, QWidget* parent);

signals:
    void keyPressed(QKeyEvent* event);
    void closeRequested(const QString& title);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
};
