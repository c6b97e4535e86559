/*
 * Fills the menu bar on construction and routes each triggered item, as a Sender, to the feature
 * object that carries the command out. The Picture menu is built here through addCommand, which
 * the review menus use as well. Its mask title and its checks are read back from the features and
 * Settings each time the menu is about to open, so a change made by key or panel shows there too.
 * The command lambdas hold references to the feature objects, which must therefore outlive the
 * menus.
 */
#include "ViewerMenus.h"

#include "platform/settings/Settings.h"
#include "tools/PictureFraming.h"
#include "viewer/ColourMenus.h"
#include "viewer/MoviePlayerController.h"
#include "viewer/PlaybackStatistics.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>

ViewerMenus::ViewerMenus(MoviePlayerController& controller, QMenuBar& menuBar)
    : m_controller(controller)
    , m_menuBar(menuBar)
{
    buildPictureMenu();
    buildReviewMenus();
    buildAudioMenu();
}

QMenu* ViewerMenus::menu(const QString& title) const
{
    // Only the top level of the bar is searched, with the mnemonic mark taken out of a copy of the
    // text: "&Picture" is found as "Picture", while the submenu "Mask Ratio" gives null.
    for (QAction* action : m_menuBar.actions())
        if (action->menu() && action->text().remove(QLatin1Char('&')) == title)
            return action->menu();
    return nullptr;
}

QAction* ViewerMenus::addCommand(QMenu* menu, const QString& title, qint64 tag,
                                 std::function<void(const Sender&)> command, const QKeySequence& key)
{
    auto* action = new QAction(title, menu);
    menu->addAction(action);
    action->setData(tag);
    if (!key.isEmpty()) {
        // Shown, and answered only while the menu itself has the keyboard.
        action->setShortcut(key);
        action->setShortcutContext(Qt::WidgetShortcut);
    }
    // Title and tag are read when the item fires, not when it is built, so a mask item retitled by
    // refreshPictureMenu sends its current title. The action is a child of the menu that serves as
    // connection context, so the captured pointer stays valid.
    QObject::connect(action, &QAction::triggered, menu, [action, command = std::move(command)] {
        command(Sender {action->text(), action->data().toLongLong(), QApplication::keyboardModifiers()});
    });
    return action;
}

void ViewerMenus::buildPictureMenu()
{
    PictureFraming& framing = m_controller.pictureFraming();
    QMenu* picture = m_menuBar.addMenu(QObject::tr("&Picture"));
    m_maskItem = addCommand(picture, framing.maskMenuTitle(), 0, [&framing](const Sender& s) { framing.toggleMask(s); });
    m_ratioMenu = picture->addMenu(QStringLiteral("Mask Ratio"));
    auto* ratioGroup = new QActionGroup(m_ratioMenu);
    for (const QString& title : PictureFraming::maskRatioTitles()) {
        QAction* ratio = addCommand(m_ratioMenu, title, 0, [&framing](const Sender& s) { framing.resizeMaskElements(s); });
        ratio->setCheckable(true);
        ratioGroup->addAction(ratio);
    }
    picture->addSeparator();
    m_flopItem = addCommand(picture, QStringLiteral("Flop Display"), 0,
                            [&framing](const Sender& s) { framing.mirrorMovie(s); }, QKeySequence(Qt::Key_X));
    m_flipItem = addCommand(picture, QStringLiteral("Flip Display"), 0,
                            [&framing](const Sender& s) { framing.mirrorMovie(s); });
    m_flopItem->setCheckable(true);
    m_flipItem->setCheckable(true);
    picture->addSeparator();
    // The four zoom items share this handler and all carry tag 0, so the title is what tells them
    // apart in the Sender. Changing a title changes what scaleMovie receives.
    const auto scale = [&framing](const Sender& s) { framing.scaleMovie(s); };
    addCommand(picture, QStringLiteral("1:1 Pixels (Actual Size)"), 0, scale, QKeySequence(Qt::CTRL | Qt::Key_1));
    addCommand(picture, QStringLiteral("Zoom In"), 0, scale, QKeySequence(Qt::CTRL | Qt::Key_Equal));
    addCommand(picture, QStringLiteral("Zoom Out"), 0, scale, QKeySequence(Qt::CTRL | Qt::Key_Minus));
    addCommand(picture, QStringLiteral("Fit Image To Viewer"), 0, scale, QKeySequence(Qt::CTRL | Qt::Key_0));
    picture->addSeparator();
    m_aspectMenu = picture->addMenu(QStringLiteral("Pixel Aspect Ratio"));
    auto* aspectGroup = new QActionGroup(m_aspectMenu);
    for (const QString& title : PictureFraming::pixelAspectTitles()) {
        QAction* aspect = addCommand(m_aspectMenu, title, 0,
                                     [&framing](const Sender& s) { framing.setPixelAspectRatio(s); });
        aspect->setCheckable(true);
        aspectGroup->addAction(aspect);
    }
    picture->addSeparator();
    PlaybackStatistics& statistics = m_controller.playbackStatistics();
    m_statisticsItem = addCommand(picture, PlaybackStatistics::menuTitle(), 0,
                                  [&statistics](const Sender& s) { statistics.togglePlaybackStatistics(s); });
    m_statisticsItem->setCheckable(true);
    QObject::connect(picture, &QMenu::aboutToShow, picture, [this] { refreshPictureMenu(); });
    picture->addSeparator();
    new ColourMenus(m_controller.pictureColour(), *picture);
    buildCompareMenu(picture);
}

void ViewerMenus::refreshPictureMenu()
{
    const PictureFraming& framing = m_controller.pictureFraming();
    m_maskItem->setText(framing.maskMenuTitle());
    // The pairing is crossed: Flop follows mirrorY and Flip follows mirrorX.
    m_flopItem->setChecked(Settings::mirrorY.value());
    m_flipItem->setChecked(Settings::mirrorX.value());
    // Each title is parsed as a number and must equal the stored ratio exactly. A ratio that no
    // title matches leaves the whole group unchecked.
    for (QAction* ratio : m_ratioMenu->actions())
        ratio->setChecked(ratio->text().toDouble() == Settings::movieMaskRatio.value());
    for (QAction* aspect : m_aspectMenu->actions())
        aspect->setChecked(aspect->text() == framing.pixelAspectTitle());
    m_statisticsItem->setChecked(m_controller.playbackStatistics().isShown());
}
