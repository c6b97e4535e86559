#include "TRPlayerView.h"

#include "viewer/TRVideoSurface.h"

#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QPainter>

TRPlayerView::TRPlayerView(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(false);
    setAttribute(Qt::WA_OpaquePaintEvent);
    if (openGLAvailable()) {
        m_surface = new TRVideoSurface(this);
        m_surface->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
}

bool TRPlayerView::openGLAvailable()
{
    static const bool available = [] {
        if (QGuiApplication::platformName() == QLatin1String("offscreen") || qEnvironmentVariableIsSet("TELLREEL_NO_GL"))
            return false;
        QOpenGLContext context;
        if (!context.create())
            return false;
        QOffscreenSurface surface;
        surface.create();
        return context.makeCurrent(&surface);
    }();
    return available;
}

QRect TRPlayerView::fittedRect(QSize picture, QRect area)
{
    if (picture.isEmpty() || area.isEmpty())
        return area;
    const QSize fitted = picture.scaled(area.size(), Qt::KeepAspectRatio);
    return QRect(area.x() + (area.width() - fitted.width()) / 2, area.y() + (area.height() - fitted.height()) / 2,
                 fitted.width(), fitted.height());
}

void TRPlayerView::showFrame(const VideoFramePtr& frame)
{
    m_frame = frame;
    if (m_surface) {
        m_surface->showFrame(frame);
        return;
    }
    m_softwareImage = frame ? frame->toImage() : QImage();
    update();
}

void TRPlayerView::paintEvent(QPaintEvent*)
{
    if (m_surface)
        return;
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    if (m_softwareImage.isNull())
        return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(fittedRect(m_softwareImage.size(), rect()), m_softwareImage);
}

void TRPlayerView::resizeEvent(QResizeEvent*)
{
    if (m_surface)
        m_surface->setGeometry(rect());
}

void TRPlayerView::keyPressEvent(QKeyEvent* event)
{
    emit keyPressed(event);
}

void TRPlayerView::wheelEvent(QWheelEvent* event)
{
    emit wheelTurned(event);
}

void TRPlayerView::mousePressEvent(QMouseEvent* event)
{
    setFocus();
    emit mousePressed(event);
}

void TRPlayerView::contextMenuEvent(QContextMenuEvent* event)
{
    event->accept();
}
