#pragma once

#include <QRect>
#include <QString>

class QWidget;

// Where the application's windows and panels open: where the user last left
// them (kept in the settings under "windowFrame/<name>", so between openings
// and runs), centred on the screen the first time, and always wholly on a
// screen that is there now. Main thread only.
namespace WindowPlacement {

// From now on the window opens where it was last and its place is remembered
// whenever it moves, changes size or hides. The window owns what this installs.
void keep(QWidget* window, const QString& name);

// A window's frame moved, and shrunk if it must, so that it lies wholly inside `available`.
QRect onScreen(const QRect& frame, const QRect& available);

}
