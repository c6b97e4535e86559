#pragma once

#include <QString>
#include <QWidget>

#include <functional>

// An invisible strip along an edge of the viewer that reports the pointer
// entering and leaving it, by its name ("movieListArea", "notesArea",
// "playbackArea"), to its delegate. It draws nothing; presses pass through
// to the picture under it.
class MouseTrackingView : public QWidget {
    Q_OBJECT
public:
    using Delegate = std::function<void(const QString& namedArea, bool entered)>;

    MouseTrackingView(const QString& namedArea, QWidget* parent);

    const QString& namedArea() const { return m_namedArea; }
    void setDelegate(Delegate delegate) { m_delegate = std::move(delegate); }

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QString m_namedArea;
    Delegate m_delegate;
};
