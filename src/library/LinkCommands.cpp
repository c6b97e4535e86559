/*
 * Copies paths, names and links of items to the clipboard and shows their files in the file
 * manager. The menu commands take the selection from the session; the path and name commands pass
 * it to the forms that accept an item list. Links are built by the two static functions and
 * wrapped by anchor(), so the rich text carries the address and the plain text only names.
 */
#include "LinkCommands.h"

#include "platform/files/LocationReference.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Interaction.h"
#include "session/Session.h"

#include <QStringList>

namespace {
QString anchor(const QString& href, const QString& text)
{
    QString escapedHref = href.toHtmlEscaped();
    // movieLink() ends in a carriage return, which an HTML parser would turn into a line feed if
    // left raw. Replaced after escaping, as the "&" of the reference would otherwise become
    // "&amp;".
    escapedHref.replace('\r', QLatin1String("&#13;"));
    return QString("<a href=\"%1\">%2</a>").arg(escapedHref, text.toHtmlEscaped());
}
}

QString LinkCommands::movieLink(const Movie& movie)
{
    return QString("tellreel://link%1\r").arg(movie.filepathString());
}

QString LinkCommands::playlistLink(const QString& name, const QList<MoviePtr>& shownItems)
{
    QString paths;
    for (const MoviePtr& movie : shownItems)
        paths += movie->filepathString() + ",";
    return QString("%1%2").arg(QString("tellreel://addplaylist/%1").arg(name), paths).replace(' ', QLatin1String("%20"));
}

void LinkCommands::copyPath(const Sender&)
{
    copyPaths(m_session.movieArrayController().selectedObjects());
}

void LinkCommands::copyFilename(const Sender&)
{
    copyFilenames(m_session.movieArrayController().selectedObjects());
}

void LinkCommands::copyPaths(const QList<MoviePtr>& items)
{
    // Returning here keeps the clipboard's content instead of replacing it with an empty text.
    if (items.isEmpty())
        return;
    QStringList lines;
    for (const MoviePtr& movie : items)
        lines << movie->filepathString();
    m_interaction.copyText(lines.join('\n'));
}

void LinkCommands::copyFilenames(const QList<MoviePtr>& items)
{
    if (items.isEmpty())
        return;
    QStringList lines;
    for (const MoviePtr& movie : items)
        lines << movie->filenameString();
    m_interaction.copyText(lines.join('\n'));
}

void LinkCommands::copyMovieLink(const Sender&)
{
    const QList<MoviePtr> items = m_session.movieArrayController().selectedObjects();
    if (items.isEmpty())
        return;
    QString html;
    QString text;
    for (const MoviePtr& movie : items) {
        const QString line = QString("%1\r").arg(movie->filenameString());
        // Each item ends with a line break in both forms: "<br>" in the HTML and a carriage return
        // in the plain text.
        html += anchor(movieLink(*movie), movie->filenameString()) + "<br>";
        text += line;
    }
    m_interaction.copyHtml(html, text);
}

void LinkCommands::copyPlaylistLink(const Sender&)
{
    const PlaylistPtr playlist = m_session.selectedPlaylist();
    if (!playlist)
        return;
    // Takes the arranged items, so a link made while a filter is active holds only the items it
    // shows.
    const QString link = playlistLink(playlist->name(), m_session.movieArrayController().arrangedObjects());
    m_interaction.copyHtml(anchor(link, playlist->name()), playlist->name());
}

void LinkCommands::revealInFinder(const Sender&)
{
    const bool networkMode = Settings::networkMode.value();
    QStringList paths;
    for (const MoviePtr& movie : m_session.movieArrayController().selectedObjects()) {
        if (!movie->creatingThumbnailText().isEmpty())
            continue;
        // Network mode uses the stored path as it is. Otherwise the path comes from resolving the
        // item's bookmark data, and an item that cannot be resolved is left out.
        if (networkMode)
            paths << movie->filepathString();
        else if (const auto resolved = LocationReference::resolve(movie->filepathBookmarkData()))
            paths << *resolved;
    }
    if (!paths.isEmpty())
        m_interaction.revealInFileManager(paths);
}

void LinkCommands::revealFiles(const QList<MoviePtr>& items)
{
    QStringList paths;
    for (const MoviePtr& movie : items)
        paths << movie->filepathURL().toLocalFile();
    if (!paths.isEmpty())
        m_interaction.revealInFileManager(paths);
}
