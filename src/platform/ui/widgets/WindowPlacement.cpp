/*
 * Remembers and restores window positions through an event filter. keep() attaches a Keeper to the
 * window; the first Show event reads the stored geometry and onScreen() fits it to a present
 * screen, then later events write the geometry back under the same key. Call keep() before the
 * window is first shown, since the restore waits for a Show event.
 */
#include "WindowPlacement.h"

#include "platform/settings/DefaultsStore.h"

#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace WindowPlacement {

namespace {
QString keyFor(const QString& name)
{
    return QStringLiteral("windowFrame/") + name;
}

QRect availableAround(const QPoint& point)
{
    // screenAt() gives null for a point on no screen, such as the centre of a window last left on
    // a monitor since unplugged.
    QScreen* screen = QGuiApplication::screenAt(point);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

// Restores the window at its first showing and follows it from then on.
class Keeper : public QObject {
public:
    Keeper(QWidget* window, QString name) : QObject(window), m_window(window), m_key(keyFor(name))
    {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Show:
            if (!m_restored)
                restore();
            break;
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Hide:
            // Moves before the first showing would overwrite the place still to be restored, and a
            // maximized or full-screen geometry would replace the ordinary one.
            if (m_restored && m_window->isVisible() && !m_window->isFullScreen() && !m_window->isMaximized())
                DefaultsStore::standard().setValue(m_key, m_window->geometry());
            break;
        default:
            break;
        }
        return false;
    }

private:
    void restore()
    {
        m_restored = true;
        const QRect stored = DefaultsStore::standard().value(m_key).toRect();
        QRect frame = stored.isValid() ? stored : m_window->geometry();
        const QRect available = availableAround(stored.isValid() ? frame.center() : QCursor::pos());
        if (available.isEmpty())
            return;
        if (!stored.isValid())
            frame.moveCenter(available.center());
        m_window->setGeometry(onScreen(frame, available));
    }

    QWidget* m_window;
    QString m_key;
    bool m_restored = false;
};
}

void keep(QWidget* window, const QString& name)
{
    new Keeper(window, name);
}

QRect onScreen(const QRect& frame, const QRect& available)
{
    if (available.isEmpty())
        return frame;
    QRect placed(frame.topLeft(), frame.size().boundedTo(available.size()));
    // right() is left() + width() - 1, hence the + 1: with available 0 to 1919 and a width of 800,
    // left may reach 1120. Shrinking first keeps the upper bound from falling below the lower,
    // which std::clamp requires.
    placed.moveLeft(std::clamp(placed.left(), available.left(), available.right() - placed.width() + 1));
    placed.moveTop(std::clamp(placed.top(), available.top(), available.bottom() - placed.height() + 1));
    return placed;
}

}
