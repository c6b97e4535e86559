/*
 * Builds the Audio menu: a disabled line that tells what the item plays, then commands that hand
 * their Sender on to the controller's AudioTracks, which does the work.
 */
#include "ViewerMenus.h"

#include "viewer/AudioTracks.h"
#include "viewer/MoviePlayerController.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

void ViewerMenus::buildAudioMenu()
{
    // The command handlers keep this reference, so the AudioTracks has to live as long as the
    // menu.
    AudioTracks& audio = m_controller.audioTracks();
    QMenu* menu = m_menuBar.addMenu(QObject::tr("&Audio"));
    // What the item plays, refreshed as the menu opens.
    m_soundItem = menu->addAction(audio.soundDescription());
    m_soundItem->setEnabled(false);
    menu->addSeparator();
    addCommand(menu, QStringLiteral("Link Audio File..."), 0, [&audio](const Sender& s) { audio.addAudioTrack(s); });
    addCommand(menu, QStringLiteral("Remove Audio"), 0, [&audio](const Sender& s) { audio.removeMovieAudioTracks(s); });
    addCommand(menu, QStringLiteral("Revert to Original Audio"), 0,
               [&audio](const Sender& s) { audio.revertMovieAudioTracks(s); });
    menu->addSeparator();
    addCommand(menu, QStringLiteral("Save Audio As..."), 0, [&audio](const Sender& s) { audio.saveMovieAudioTracks(s); });
    addCommand(menu, QStringLiteral("Save Movie As..."), 0, [&audio](const Sender& s) { audio.saveMovieAs(s); });
    // The menu is the connection's context, so the refresh ends with it; the handler also uses
    // this object, which has to live as long.
    QObject::connect(menu, &QMenu::aboutToShow, menu,
                     [this, &audio] { m_soundItem->setText(audio.soundDescription()); });
}
