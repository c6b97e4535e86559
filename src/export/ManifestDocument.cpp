/*
 * Builds the manifest text in one pass over the items, repeating the playlist and session names on
 * each line.
 */
#include "ManifestDocument.h"

namespace ManifestDocument {

QString manifestText(const QList<MoviePtr>& movies, const QString& playlistName, const QString& sessionName)
{
    QString text = QStringLiteral("Review Order,Version Name,Playlist Name,Session Name\r");
    qsizetype position = 0;
    for (const MoviePtr& movie : movies) {
        const QString& name = movie->filenameString();
        const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
        // The third item, "shot.v2.mov", starts its line with "3,shot.v2". A name whose only dot
        // comes first, such as ".mov", is kept whole.
        text += QStringLiteral("%1,%2,%3,%4\r")
                    .arg(QString::number(++position), dot > 0 ? name.left(dot) : name, playlistName, sessionName);
    }
    return text;
}

}
