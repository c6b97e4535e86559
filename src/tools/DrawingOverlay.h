#pragma once

#include "platform/picture/Stroke.h"
#include "platform/ui/Sender.h"

#include <QVariantMap>

class DrawingSurface;
class DrawingTools;
class ViewerBookmarks;
class ViewerDisplay;
class ViewerState;

// The drawing overlay over the picture: the display set (the strokes of the
// current frame's active bookmarks, as one drawing dictionary), the capture
// of a new stroke from the mouse, storing it on a bookmark, and undoing the
// last stroke.
//
// A stroke is captured from a mouse-down in "draw" mode to its mouse-up,
// with the width, opacity, colour and brush of the drawing tools at the
// mouse-down; it shows while it grows. At mouse-up it joins the display set
// and the stroke-complete notification is posted (NotificationCenter); its
// observer runs storeCurrentDrawing. Points arrive in movie pixels, already
// converted by the picture's placement. Main thread only.
class DrawingOverlay {
public:
    DrawingOverlay(ViewerState& state, ViewerDisplay& display, DrawingSurface& surface, DrawingTools& tools,
                   ViewerBookmarks& bookmarks);

    void mouseDown(QPointF moviePoint);
    void mouseDragged(QPointF moviePoint);
    void mouseUp(QPointF moviePoint);

    // The display set, and the last stroke drawn (at most one), as drawing dictionaries.
    const QVariantMap& currentStrokesDictionary() const { return m_current; }
    const QVariantMap& lastStrokeDictionary() const { return m_last; }
    // The merged drawings of the active bookmarks become the display set.
    void setDisplaySet(const QVariantMap& drawings);
    // Nothing shown until the next display set (moving to another item).
    void clearViewOfStrokes();

    // The last stroke goes to the last active bookmark, or to a new bookmark at the current frame.
    void storeCurrentDrawing();
    // Undo: the last stroke of the last active bookmark that has one.
    void removeLatestStroke(const Sender& sender);

private:
    void stopPlaying();

    ViewerState& m_state;
    ViewerDisplay& m_display;
    DrawingSurface& m_surface;
    DrawingTools& m_tools;
    ViewerBookmarks& m_bookmarks;
    QVariantMap m_current;
    QVariantMap m_last;
    Stroke m_stroke;
    bool m_capturing = false;
};
