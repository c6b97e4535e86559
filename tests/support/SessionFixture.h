#pragma once

#include "platform/settings/DefaultsStore.h"
#include "platform/settings/Settings.h"
#include "session/Session.h"
#include "support/FakeMainWindowPort.h"
#include "support/ScriptedInteraction.h"
#include "support/TestEnvironment.h"

#include <QStringList>

// A session with the registered defaults, a scripted interaction and a fake
// main window: what a feature of the main window is built on, with no window.
// SetUp may run again inside a test to start over with an empty session.
class SessionFixture : public TestEnvironment {
protected:
    void SetUp() override
    {
        TestEnvironment::SetUp();
        DefaultsStore::standard().registerDefaults(Settings::registeredDefaults());
        session.replacePlaylists({});
        session.movieArrayController().setFilterPredicate({});
        session.sortItemsBySortOrder();
        interaction = ScriptedInteraction();
        window = FakeMainWindowPort();
    }

    // A playlist appended and selected, holding one item per name made from an empty file.
    PlaylistPtr addPlaylist(const QString& name, const QStringList& itemNames = {})
    {
        QList<MoviePtr> items;
        for (const QString& item : itemNames)
            items << Movie::initWithString(makeFile(name + "/" + item, 1));
        return addPlaylist(name, items);
    }
    // A playlist appended and selected, holding the items in the order given.
    PlaylistPtr addPlaylist(const QString& name, const QList<MoviePtr>& items)
    {
        PlaylistPtr playlist = Playlist::create();
        playlist->setName(name);
        qint64 order = 1;
        for (const MoviePtr& item : items) {
            item->setSortOrder(order++);
            playlist->mutableMovieList() << item;
        }
        session.playlistArrayController().addObject(playlist);
        session.playlistArrayController().setSelectedObjects({playlist});
        return playlist;
    }

    Session session;
    ScriptedInteraction interaction;
    FakeMainWindowPort window;
};
