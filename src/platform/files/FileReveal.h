#pragma once

#include <QStringList>

namespace FileReveal {

// Shows the files selected in the desktop's file manager
// (org.freedesktop.FileManager1.ShowItems); falls back to opening their folder.
void reveal(const QStringList& paths);

}
