/*
 * Recolours the style's standard icons for a widget: standard() renders the icon at three sizes
 * and passes each rendering through tinted() twice, for the normal and the disabled state.
 */
#include "ToolIcon.h"

#include <QPainter>
#include <QPixmap>
#include <QWidget>

namespace ToolIcon {

namespace {
QPixmap tinted(const QPixmap& source, const QColor& colour)
{
    QPixmap result(source.size());
    result.setDevicePixelRatio(source.devicePixelRatio());
    result.fill(Qt::transparent);
    QPainter painter(&result);
    painter.drawPixmap(0, 0, source);
    // SourceIn keeps the alpha already painted and replaces the colour, so soft edges survive and
    // transparent pixels stay transparent.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(result.rect(), colour);
    return result;
}
}

QIcon standard(const QWidget* widget, QStyle::StandardPixmap which)
{
    const QIcon original = widget->style()->standardIcon(which, nullptr, widget);
    if (which == QStyle::SP_ArrowLeft || which == QStyle::SP_ArrowRight || which == QStyle::SP_ArrowUp
        || which == QStyle::SP_ArrowDown)
        return original;
    // The colours are taken once, so the icon must be requested again after a palette change.
    const QPalette& palette = widget->palette();
    QIcon icon;
    for (int size : {16, 24, 32}) {
        const QPixmap pixmap = original.pixmap(size, size);
        icon.addPixmap(tinted(pixmap, palette.color(QPalette::Active, QPalette::ButtonText)), QIcon::Normal);
        icon.addPixmap(tinted(pixmap, palette.color(QPalette::Disabled, QPalette::ButtonText)), QIcon::Disabled);
    }
    return icon;
}

}
