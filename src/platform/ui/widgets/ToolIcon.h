#pragma once

#include <QIcon>
#include <QStyle>

class QWidget;

namespace ToolIcon {

// One of the style's standard icons drawn in the widget's button-text colour,
// so that it reads on a dark palette as on a light one (the styles draw some
// of them in black whatever the palette). The arrows, drawn in colour on a
// disc of their own, stay as they are.
QIcon standard(const QWidget* widget, QStyle::StandardPixmap which);

}
