/*
 * Wires the drawing tools and overlay to fakes and lets tests draw without a window. A position
 * change makes the tools update the displayed drawings, a change of the active bookmarks hands
 * their drawings to the overlay, and a finished stroke is counted and stored. Tests therefore see
 * the whole chain from a stroke to the bookmark store.
 */
#pragma once

#include "platform/ui/NotificationCenter.h"
#include "support/FakeDrawingSurface.h"
#include "support/FakeDrawingToolsPanel.h"
#include "tools/DrawingOverlay.h"
#include "tools/DrawingTools.h"
#include "viewer/OnScreenInfo.h"
#include "viewer/ViewerFeatureFixture.h"

#include <QPointF>

#include <optional>

// The drawing features on the viewer's bookmark feature, with a fake picture
// layer and tools panel, connected as the viewer controller connects them.
class DrawingFixture : public ViewerFeatureFixture {
protected:
    void SetUp() override
    {
        ViewerFeatureFixture::SetUp();
        // The tools must exist before the overlay, which is built with a reference to them.
        tools.emplace(state, display, surface, panel, interaction, bookmarks, info);
        overlay.emplace(state, display, surface, *tools, bookmarks);
        QObject::connect(&transport, &Transport::positionChanged, &bookmarks,
                         [this] { tools->toggleDisplayDrawings(Sender::none()); });
        QObject::connect(&bookmarks, &ViewerBookmarks::activeBookmarksChanged, &bookmarks,
                         [this] { overlay->setDisplaySet(bookmarks.activeDrawings()); });
        // The notification centre outlives the test. Naming bookmarks as the context object ends
        // the connection when bookmarks is destroyed, so no later stroke calls into a finished
        // fixture.
        QObject::connect(&NotificationCenter::instance(), &NotificationCenter::strokeComplete, &bookmarks, [this] {
            ++strokesPosted;
            overlay->storeCurrentDrawing();
        });
    }

    // A stroke through the movie pixels given, as the mouse draws it.
    void draw(const QList<QPointF>& points)
    {
        // The first point presses, the last releases and those between drag: three points give one
        // drag, two give none. The list must not be empty.
        overlay->mouseDown(points.first());
        for (qsizetype i = 1; i + 1 < points.size(); ++i)
            overlay->mouseDragged(points.at(i));
        overlay->mouseUp(points.last());
    }

    const QList<BookmarkPtr>& store() { return state.mCurrentMovie()->bookmarkStore(); }
    static qsizetype strokeCount(const BookmarkPtr& bookmark)
    {
        // Drawings without a strokes entry count as 0, because the missing value converts to an
        // empty list.
        return bookmark->drawings().value("strokesArray").toList().size();
    }

    FakeDrawingSurface surface;
    FakeDrawingToolsPanel panel;
    OnScreenInfo info {state, display, transport, bookmarks, playbackRange};
    std::optional<DrawingTools> tools;
    std::optional<DrawingOverlay> overlay;
    int strokesPosted = 0;
};
