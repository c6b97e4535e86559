/*
 * Builds the column tables for the playlist list, the item list and the tiles: each column is a
 * heading and a function that answers for a record and a Qt item role. A role that a column does
 * not handle gets an invalid QVariant, which leaves the view to its default. The functions read
 * the record at each call and store nothing here, so a changed record shows at the next redraw.
 * The playlist name is the one column with a setter.
 */
#include "MainWindowColumns.h"

#include "library/TRCollectionView.h"
#include "library/ThumbnailColour.h"
#include "platform/settings/Settings.h"
#include "platform/ui/ImageLibrary.h"

#include <QColor>
#include <QPainter>
#include <QPixmap>

namespace MainWindowColumns {

namespace {
QVariant icon(const QString& name, int role)
{
    // An empty name means there is no icon to show, and ImageLibrary is not asked for one.
    if (role != Qt::DecorationRole || name.isEmpty())
        return {};
    return QPixmap::fromImage(ImageLibrary::image(name));
}

QVariant text(const QString& value, int role)
{
    return role == Qt::DisplayRole ? QVariant(value) : QVariant();
}

// The thumbnail in the tile's picture frame, letterboxed, with the flag in its top right corner.
QPixmap tileImage(const Movie& m)
{
    const QSize size = TRCollectionView::thumbnailSize;
    QPixmap tile(size);
    // The tile has its full size and a filled ground even without a thumbnail, so that all tiles
    // line up.
    tile.fill(QColor(40, 40, 40));
    QPainter painter(&tile);
    if (!m.thumbnail().isNull()) {
        // The picture is fitted into the frame and the halved remainders centre it: in a 150 x 100
        // frame, a 300 x 100 picture becomes 150 x 50 and is drawn at x 0, y 25.
        const QImage picture = ThumbnailColour::shown(m).scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        painter.drawImage((size.width() - picture.width()) / 2, (size.height() - picture.height()) / 2, picture);
    }
    if (!m.flag().isEmpty()) {
        const QImage flag = ImageLibrary::image(m.flag()).scaled(16, 16, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        // Drawn after the thumbnail so that it lies on top. In a frame 150 wide, a flag 16 wide
        // starts at x 132, which leaves 2 pixels to the right.
        painter.drawImage(size.width() - flag.width() - 2, 2, flag);
    }
    return tile;
}

// Missing items in their status colour, unreadable ones in red, the others as the view draws them.
QVariant statusColour(const Movie& m)
{
    if (m.isUnreadable() && !m.isMissing())
        return Movie::unreadableColour;
    // White is treated like an invalid colour: the view's own text colour is used.
    if (m.statusColour().isValid() && m.statusColour() != QColor(Qt::white))
        return m.statusColour();
    return {};
}
}

QList<ArrayTableModel<Playlist>::Column> playlists()
{
    return {
        {"Playlist", [](const Playlist& p, int role) -> QVariant {
             // EditRole gives the same text, so that an editor opens with the current name.
             if (role == Qt::DisplayRole || role == Qt::EditRole)
                 return p.name();
             if (role == Qt::ForegroundRole) {
                 // Tested before the missing-media states, so a divider stays grey whatever its
                 // status.
                 if (p.playlistType() == Playlist::kindDivider)
                     return QColor(Qt::gray);
                 if (p.status() == Playlist::SomeMissing)
                     return QColor(255, 165, 0);
                 if (p.status() == Playlist::AllMissing)
                     return QColor(Qt::red);
             }
             return {};
         },
         [](Playlist& p, const QVariant& value) {
             p.setName(value.toString());
             return true;
         }},
        {"Items", [](const Playlist& p, int role) -> QVariant {
             // An empty playlist shows a blank instead of 0.
             if (role == Qt::DisplayRole)
                 return p.movieList().isEmpty() ? QString() : QString::number(p.movieList().size());
             if (role == Qt::ForegroundRole && p.playlistType() == Playlist::kindDivider)
                 return QColor(Qt::gray);
             return {};
         }},
    };
}

QList<ArrayTableModel<Movie>::Column> items()
{
    return {
        {"", [](const Movie& m, int role) -> QVariant {
             if (role == Qt::DecorationRole && !m.thumbnail().isNull())
                 return QPixmap::fromImage(
                     ThumbnailColour::shown(m).scaled(50, 28, Qt::KeepAspectRatio, Qt::SmoothTransformation));
             // Picture and text exclude each other here: the status text stands in while there is
             // no thumbnail.
             if (role == Qt::DisplayRole && m.thumbnail().isNull())
                 return m.statusText();
             return {};
         }},
        {"Name", [](const Movie& m, int role) -> QVariant {
             // Colour and tooltip are answered first, because text gives a value for DisplayRole
             // alone.
             if (role == Qt::ForegroundRole)
                 return statusColour(m);
             if (role == Qt::ToolTipRole && m.isUnreadable())
                 return m.mediaProblem();
             return text(m.filenameString(), role);
         }},
        {"Flag", [](const Movie& m, int role) -> QVariant {
             if (role == Qt::ToolTipRole)
                 return Settings::flagLabel(m.flagString());
             return icon(m.flag(), role);
         }},
        {"Notes", [](const Movie& m, int role) { return icon(m.notesIcon(), role); }},
        {"Bookmarks", [](const Movie& m, int role) { return icon(m.bookmarkIcon(), role); }},
        {"Drawings", [](const Movie& m, int role) { return icon(m.drawingIcon(), role); }},
        {"Grade", [](const Movie& m, int role) { return icon(m.gradeIcon(), role); }},
        {"Instance", [](const Movie& m, int role) { return icon(m.instanceIcon(), role); }},
        {"FPS", [](const Movie& m, int role) { return text(m.frameRateText(), role); }},
        {"Duration", [](const Movie& m, int role) { return text(m.durationText(), role); }},
        {"Resolution", [](const Movie& m, int role) { return text(m.mMovieResolutionString(), role); }},
        {"Size (MB)", [](const Movie& m, int role) { return text(m.fileSizeText(), role); }},
        {"Path", [](const Movie& m, int role) { return text(m.filepathString(), role); }},
    };
}

QList<ArrayTableModel<Movie>::Column> tiles()
{
    return {
        {"", [](const Movie& m, int role) -> QVariant {
             if (role == Qt::DecorationRole)
                 return tileImage(m);
             // The status goes on a second line; without one there is no line break and the name
             // stands alone.
             if (role == Qt::DisplayRole)
                 return m.statusText().isEmpty() ? m.filenameString() : m.filenameString() + "\n" + m.statusText();
             if (role == Qt::ForegroundRole)
                 return statusColour(m);
             if (role == Qt::ToolTipRole && m.isUnreadable())
                 return m.mediaProblem();
             return {};
         }},
    };
}

}
