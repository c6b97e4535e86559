#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

// The application's named images (flags, state icons, loop images, status
// dots, ...), drawn by us and looked up by their names. Records hold the name;
// views ask here for the pixels. Main thread only.
namespace ImageLibrary {

// A null image for an unknown or empty name.
QImage image(const QString& name);
bool contains(const QString& name);
QStringList names();

}
