#pragma once

#include "model/Movie.h"

#include <QList>

// What the viewer asks of the application around it: the main window out of
// the way while the viewer plays and back when it closes, the temporary
// session written, the items' files checked again, and the clipboard and
// file-manager commands of the viewer's drawer. Main thread only.
class ViewerHost {
public:
    virtual ~ViewerHost() = default;

    virtual void hideMainWindow() = 0;
    // Shows the main window and brings it to the front.
    virtual void restoreMainWindow() = 0;
    virtual void saveTemporarySession() = 0;
    virtual void refreshFilePaths() = 0;
    // The main window's lists redraw their rows: an item's icons changed.
    virtual void refreshItemLists() = 0;

    // The items' paths or file names on the clipboard, one a line; nothing without items.
    virtual void copyPaths(const QList<MoviePtr>& items) = 0;
    virtual void copyFilenames(const QList<MoviePtr>& items) = 0;
    // The items' files shown in the file manager, unchecked.
    virtual void revealFiles(const QList<MoviePtr>& items) = 0;
};
