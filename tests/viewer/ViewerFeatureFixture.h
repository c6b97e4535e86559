#pragma once

#include "platform/media/MediaMovie.h"
#include "platform/media/NullAudioOutput.h"
#include "platform/media/NullFrameSink.h"
#include "support/FakeViewerDisplay.h"
#include "support/GeneratedMedia.h"
#include "support/SessionFixture.h"
#include "viewer/PlaybackRange.h"
#include "viewer/Transport.h"
#include "viewer/ViewerBookmarks.h"
#include "viewer/ViewerState.h"

// The viewer's bookmark feature and the two it calls, on a viewer state
// showing generated 100-frame, 24 fps items, with a fake window and no
// controller: the pieces wired as the viewer controller wires them.
class ViewerFeatureFixture : public SessionFixture {
protected:
    void SetUp() override
    {
        SessionFixture::SetUp();
        Movie::setPlaybackOutputs(std::make_shared<NullFrameSink>(), std::make_shared<NullAudioOutput>());
        QObject::connect(&transport, &Transport::positionChanged, &bookmarks, &ViewerBookmarks::loadActiveBookmarks);
        QObject::connect(&transport, &Transport::sliderMoved, &bookmarks, &ViewerBookmarks::clearTableSelection);
        for (int i = 0; i < 2; ++i)
            state.movieACContent() << Movie::initWithString(GeneratedMedia::path(GeneratedMedia::Kind::Numbered100));
        state.movieAC().rearrangeObjects();
        show(0);
    }
    void TearDown() override
    {
        if (const MoviePtr& current = state.mCurrentMovie())
            current->setMQTMovie(nullptr);
        SessionFixture::TearDown();
    }

    // Makes the item at `index` the current one with its movie opened, as loading it does.
    void show(int index)
    {
        if (const MoviePtr& left = state.mCurrentMovie())
            left->setMQTMovie(nullptr);
        state.movieAC().setSelectionIndex(index);
        state.setMCurrentMovie(state.movieAC().firstSelectedObject());
        ASSERT_TRUE(state.mCurrentMovie()->loadQTMovie());
    }

    // The frame shown once the engine has handled the latest request.
    qint64 frame()
    {
        state.movie()->waitUntilIdle();
        return state.currentFrameNumber();
    }
    void seek(qint64 frameNumber)
    {
        state.movie()->setCurrentFrame(frameNumber);
        state.movie()->waitUntilIdle();
    }

    FakeViewerDisplay display;
    ViewerState state;
    PlaybackRange playbackRange {state, display, interaction};
    Transport transport {state, display};
    ViewerBookmarks bookmarks {state, interaction, playbackRange, transport};
};
