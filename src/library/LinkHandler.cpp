/*
 * Carries out a link passed to the application. The parsed command first decides which playlist is
 * selected, a new one or an existing one of a fixed name; the link's readable media files are then
 * added to it as new items. After that the tables and thumbnails are updated, and the outcome
 * decides between an alert and a selection. Selecting the playlist has to come first, because
 * items are added through the controller of the selected playlist's items.
 */
#include "LinkHandler.h"

#include "library/MainWindowPort.h"
#include "library/ThumbnailCommands.h"
#include "platform/files/FileTypes.h"
#include "platform/files/RegularFile.h"
#include "platform/ui/Interaction.h"
#include "session/Session.h"
#include "viewer/ViewerWindowBehaviour.h"

namespace {
Interaction::Alert okayAlert(const QString& message, const QString& informativeText = QString())
{
    return {message, informativeText, {"Okay"}, Interaction::Style::Warning, false};
}

bool isAcceptedType(const QString& path)
{
    const FileTypes::Classes classes = FileTypes::classify(path);
    return classes.testFlag(FileTypes::Movie) || classes.testFlag(FileTypes::Image);
}
}

void LinkHandler::handleURLEvent(const QString& url)
{
    // Links that arrive before registration are dropped without an alert.
    if (!m_registered)
        return;
    const ParsedLink link = LinkParser::parse(url);
    switch (link.command) {
    // This case and the next return before any playlist or item is touched.
    case ParsedLink::Command::TooLong:
        m_interaction.runAlert(okayAlert(
            "This link is too long to open",
            QString("A link may hold at most %1 bytes (1 MB); this one holds %2.")
                .arg(LinkParser::maximumLength)
                .arg(LinkParser::lengthOf(url))));
        return;
    case ParsedLink::Command::Unknown:
        m_interaction.runAlert(okayAlert("An invalid URL was passed to Tellreel"));
        return;
    // Makes a new playlist even if one of that name exists, while the two other commands reuse
    // theirs.
    case ParsedLink::Command::AddPlaylist: appendPlaylist(link.playlistName); break;
    case ParsedLink::Command::PlayMedia: selectOrAppendPlaylist(shotgunMediaName); break;
    case ParsedLink::Command::Link: selectOrAppendPlaylist(mediaFromLinkName); break;
    }

    // Only pieces of the accepted types count: an empty piece after the final
    // comma or a PDF is neither added nor missing.
    qsizetype accepted = 0;
    qsizetype unreadable = 0;
    bool viewerClosed = false;
    auto& items = m_session.movieArrayController();
    for (const ParsedLink::Piece& piece : link.pieces) {
        // A piece that cannot be decoded has no path to judge by type, so it passes this test and
        // is counted as unreadable below.
        if (piece.decodable && !isAcceptedType(piece.path))
            continue;
        ++accepted;
        if (!piece.decodable || !RegularFile::isReadable(piece.path)) {
            ++unreadable;
            continue;
        }
        // Closed once, just before the first item is added, so a link without a readable file
        // leaves the viewer open.
        if (!viewerClosed) {
            m_viewer.closeViewer();
            viewerClosed = true;
        }
        const MoviePtr movie = Movie::initWithString(piece.path);
        items.addObject(movie);
        // Read after the item was added, so it counts itself: added to three shown items and shown
        // as well, it gets 4.
        movie->setSortOrder(items.arrangedObjects().size());
    }
    m_window.reloadTables();
    if (const PlaylistPtr playlist = m_session.selectedPlaylist())
        m_thumbnails.updateThumbnailsSequentially(playlist);

    // With three accepted pieces, three unreadable ones give this alert, one or two give the last
    // alert, and none selects the final item. With no accepted piece both counts are 0, so no
    // alert appears.
    if (accepted > 0 && unreadable == accepted) {
        m_interaction.runAlert(okayAlert(unreadable == 1 ? "Can't resolve link" : "Can't resolve linked files"));
    } else if (unreadable == 0) {
        if (link.command != ParsedLink::Command::AddPlaylist && !items.arrangedObjects().isEmpty()) {
            items.setSelectionIndex(static_cast<int>(items.arrangedObjects().size()) - 1);
            m_window.scrollToSelection();
        }
    } else {
        m_interaction.runAlert(okayAlert("Some media files in this link weren't found"));
    }
}

void LinkHandler::selectOrAppendPlaylist(const QString& name)
{
    auto& playlists = m_session.playlistArrayController();
    for (const PlaylistPtr& playlist : playlists.arrangedObjects()) {
        // The name must match exactly, and the first of several playlists with the same name is
        // taken.
        if (playlist->name() == name) {
            playlists.setSelectedObjects({playlist});
            return;
        }
    }
    appendPlaylist(name);
}

void LinkHandler::appendPlaylist(const QString& name)
{
    PlaylistPtr playlist = Playlist::create();
    playlist->setName(name);
    m_session.playlistArrayController().addObject(playlist);
    // Selected at once, since handleURLEvent() adds the link's items to whichever playlist is
    // selected.
    m_session.playlistArrayController().setSelectedObjects({playlist});
    m_window.scrollPlaylistTableToSelection();
}
