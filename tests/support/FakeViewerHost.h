#pragma once

#include "viewer/ViewerHost.h"

// The application around the viewer for feature tests: it counts what it was asked.
class FakeViewerHost : public ViewerHost {
public:
    int listRefreshes = 0;

    void hideMainWindow() override {}
    void restoreMainWindow() override {}
    void saveTemporarySession() override {}
    void refreshFilePaths() override {}
    void refreshItemLists() override { ++listRefreshes; }
    void copyPaths(const QList<MoviePtr>&) override {}
    void copyFilenames(const QList<MoviePtr>&) override {}
    void revealFiles(const QList<MoviePtr>&) override {}
};
