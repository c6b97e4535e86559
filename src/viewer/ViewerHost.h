#pragma once

// What the viewer asks of the application around it: the main window out of
// the way while the viewer plays and back when it closes, the temporary
// session written, the items' files checked again. Main thread only.
class ViewerHost {
public:
    virtual ~ViewerHost() = default;

    virtual void hideMainWindow() = 0;
    // Shows the main window and brings it to the front.
    virtual void restoreMainWindow() = 0;
    virtual void saveTemporarySession() = 0;
    virtual void refreshFilePaths() = 0;
};
