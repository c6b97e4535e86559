#pragma once

#include <QImage>
#include <QString>

// A custom folder icon through the freedesktop (GIO) file metadata
// "metadata::custom-icon", which GNOME-family file managers show. The image is
// kept in the folder as ".folder-icon.png". Where the desktop has no such
// metadata (no `gio`, or it refuses) the folder keeps its usual icon and no
// image is left behind. Blocks for at most a few seconds.
namespace FolderIcon {

inline const QString iconFileName = QStringLiteral(".folder-icon.png");

bool set(const QString& folder, const QImage& image);

}
