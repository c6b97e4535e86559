#pragma once

#include "platform/ui/Sender.h"

#include <QKeySequence>
#include <QList>
#include <QPair>
#include <QString>

#include <functional>

class MoviePlayerController;
class QAction;
class QMenu;
class QMenuBar;

// The viewer window's menu bar, one menu per group of the viewer's commands.
// Each item is turned into a Sender (title, tag, modifiers) and handed to the
// feature that owns the command. The keys shown beside the items are the
// viewer's own (ViewerKeys answers them, by key position, in the window and
// its panels alike); the menus only show them, so a key never acts twice.
// Items whose title or check follows the viewer's state are refreshed as
// their menu opens. Main thread only; lives as long as its window.
class ViewerMenus {
public:
    ViewerMenus(MoviePlayerController& controller, QMenuBar& menuBar);

    // The menu of that title, for tests and the window.
    QMenu* menu(const QString& title) const;

private:
    QAction* addCommand(QMenu* menu, const QString& title, qint64 tag, std::function<void(const Sender&)> command,
                        const QKeySequence& key = {});
    void buildPictureMenu();
    void refreshPictureMenu();
    // The review tools' menus (ViewerReviewMenus.cpp).
    void buildCompareMenu(QMenu* picture);
    void refreshCompareMenu();
    void buildReviewMenus();
    void buildPanelsMenu();
    void buildDrawingMenu();
    void buildGradeMenu();
    void buildSnapshotMenu();
    void refreshPanelsMenu();
    // The sound's menu (ViewerAudioMenu.cpp).
    void buildAudioMenu();

    MoviePlayerController& m_controller;
    QMenuBar& m_menuBar;
    QAction* m_maskItem = nullptr;
    QMenu* m_ratioMenu = nullptr;
    QAction* m_flopItem = nullptr;
    QAction* m_flipItem = nullptr;
    QMenu* m_aspectMenu = nullptr;
    QMenu* m_compareLayoutMenu = nullptr;
    QMenu* m_compareGainMenu = nullptr;
    QAction* m_compareAlignItem = nullptr;
    QAction* m_compareLeaveItem = nullptr;
    QList<QPair<QAction*, int>> m_panelItems;
    QAction* m_soundItem = nullptr;
    QAction* m_statisticsItem = nullptr;
};
