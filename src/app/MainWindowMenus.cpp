#include "MainWindowMenus.h"

#include "app/MainWindow.h"
#include "app/Preferences.h"
#include "app/PreferencesWindow.h"
#include "app/PlaylistController.h"
#include "library/FlagOperations.h"
#include "library/MainWindowViews.h"
#include "library/MediaAdder.h"
#include "platform/settings/Settings.h"

#include <QAction>
#include <QApplication>
#include <QMenuBar>

MainWindowMenus::MainWindowMenus(PlaylistController& controller)
    : m_controller(controller)
{
    buildFileMenu();
    buildViewMenu();
    buildFlagMenu();
}

QAction* MainWindowMenus::addCommand(QMenu* menu, const QString& title, qint64 tag,
                                     std::function<void(const Sender&)> command)
{
    QAction* action = menu->addAction(title);
    action->setData(tag);
    QObject::connect(action, &QAction::triggered, menu, [action, command = std::move(command)] {
        command(Sender {action->text(), action->data().toLongLong(), QApplication::keyboardModifiers()});
    });
    return action;
}

void MainWindowMenus::buildFileMenu()
{
    QMenu* menu = m_controller.window()->menuBar()->addMenu(QObject::tr("&File"));
    QAction* add = addCommand(menu, "Add Media Files...", 0,
                              [this](const Sender& s) { m_controller.mediaAdder().addMediaFromOpenDialog(s); });
    add->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    menu->addSeparator();
    QAction* preferences = addCommand(menu, "Preferences...", 0, [this](const Sender&) {
        PreferencesWindow* window = m_controller.appPreferences();
        window->show();
        window->raise();
        window->activateWindow();
    });
    preferences->setShortcut(QKeySequence::Preferences);
    preferences->setMenuRole(QAction::PreferencesRole);
    menu->addSeparator();
    QAction* quit = addCommand(menu, "Quit Tellreel", 0, [](const Sender&) { QApplication::quit(); });
    quit->setShortcut(QKeySequence::Quit);
}

void MainWindowMenus::buildViewMenu()
{
    QMenu* menu = m_controller.window()->menuBar()->addMenu(QObject::tr("&View"));
    addCommand(menu, "As List", 0, [this](const Sender& s) { m_controller.views().switchTabToList(s); });
    addCommand(menu, "As Tiles", 0, [this](const Sender& s) { m_controller.views().switchTabToTiles(s); });
}

void MainWindowMenus::buildFlagMenu()
{
    m_flagMenu = m_controller.window()->menuBar()->addMenu(QObject::tr("Fla&g"));
    for (qint64 code = 900; code <= 907; ++code) {
        QAction* action = addCommand(m_flagMenu, QString(), code,
                                     [this](const Sender& s) { m_controller.flagOperations().setFlagImage(s); });
        action->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | static_cast<Qt::Key>(Qt::Key_0 + (code - 900))));
        if (code == 900)
            m_flagMenu->addSeparator();
    }
    refreshFlagTitles();
    QObject::connect(m_flagMenu, &QMenu::aboutToShow, m_flagMenu, [this] { refreshFlagTitles(); });
}

void MainWindowMenus::refreshFlagTitles()
{
    for (QAction* action : m_flagMenu->actions()) {
        if (action->isSeparator())
            continue;
        const qint64 code = action->data().toLongLong();
        action->setText(code == 900 ? QString("No Flag") : Settings::flagLabel(QString::number(code)));
    }
}
