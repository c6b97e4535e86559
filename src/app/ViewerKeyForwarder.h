#pragma once

#include <QObject>

class PlaylistController;

// The main window's tables hand the viewer's keys to the viewer while it is
// open, so transport and bookmark keys work whichever window is in front.
// Other keys, and every key while the viewer is closed, stay with the table.
class ViewerKeyForwarder : public QObject {
public:
    ViewerKeyForwarder(PlaylistController& controller, QObject* parent);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    PlaylistController& m_controller;
};
