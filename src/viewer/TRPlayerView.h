#pragma once

#include "platform/media/VideoFrame.h"

#include <QWidget>

class TRVideoSurface;

// The viewer's video view: shows the engine's latest frame fitted into its
// area on black, keeping the picture's proportions. Where OpenGL is available
// a GPU surface turns the planes into RGB with the stream's matrix and range;
// elsewhere (offscreen, no GL) the frame is converted in software and painted.
// Keys, wheel turns and clicks are reported to the viewer. Main thread only.
class TRPlayerView : public QWidget {
    Q_OBJECT
public:
    explicit TRPlayerView(QWidget* parent = nullptr);

    void showFrame(const VideoFramePtr& frame);
    const VideoFramePtr& frame() const { return m_frame; }
    // Whether an OpenGL context can be made on this display (probed once).
    static bool openGLAvailable();
    // The rectangle the picture occupies inside a view of `area`.
    static QRect fittedRect(QSize picture, QRect area);

signals:
    void keyPressed(QKeyEvent* event);
    void wheelTurned(QWheelEvent* event);
    void mousePressed(QMouseEvent* event);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    VideoFramePtr m_frame;
    QImage m_softwareImage;
    TRVideoSurface* m_surface = nullptr;
};
