#pragma once

#include "platform/ui/Sender.h"

#include <QString>

#include <functional>

class PlaylistController;
class QAction;
class QMenu;

// The main window's menu bar. Each item is turned into a Sender (title, tag,
// modifiers) and handed to the feature that owns the command.
class MainWindowMenus {
public:
    explicit MainWindowMenus(PlaylistController& controller);

private:
    // Appends the command, or inserts it before `before`.
    QAction* addCommand(QMenu* menu, const QString& title, qint64 tag, std::function<void(const Sender&)> command,
                        QAction* before = nullptr);
    void buildFileMenu();
    void buildRecentMenu(QMenu* recent);
    void buildViewMenu();
    void buildFlagMenu();
    void buildPlaylistMenu();
    void buildItemMenu();
    void buildMediaFileCommands();
    QMenu* menuTitled(const QString& title) const;
    void buildFindMenu();
    void buildThumbnailMenu();
    void buildFilterMenu();
    void refreshFilterFlagTitles();
    void buildExportMenu();
    void refreshFlagTitles();

    PlaylistController& m_controller;
    QMenu* m_flagMenu = nullptr;
    QMenu* m_filterMenu = nullptr;
};
