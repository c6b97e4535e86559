/*
 * Filters the key presses of watched objects: those the viewer knows go to its key handler, whose
 * result decides whether the watched object still sees them.
 */
#include "ViewerKeyForwarder.h"

#include "app/PlaylistController.h"
#include "viewer/MoviePlayerController.h"
#include "viewer/ViewerKeys.h"

#include <QKeyEvent>

ViewerKeyForwarder::ViewerKeyForwarder(PlaylistController& controller, QObject* parent)
    : QObject(parent)
    , m_controller(controller)
{
}

bool ViewerKeyForwarder::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    MoviePlayerController* viewer = m_controller.playerWindow();
    auto* key = static_cast<QKeyEvent*>(event);
    // False lets the watched table handle the key as usual.
    if (!viewer || !viewer->window() || ViewerKeys::keyOf(*key) == ViewerKeys::Key::None)
        return false;
    return viewer->keys().keyDown(key);
}
