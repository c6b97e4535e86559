/*
 * Presents the current movie's bookmark list to a table view without keeping a copy. Each read
 * goes through bookmarks() to the movie's own store, so a changed list or another current movie is
 * seen at once, but views learn of it only through reload(). Edits are written straight into the
 * bookmark, and some are then passed on to ViewerBookmarks.
 */
#include "BookmarkTableModel.h"

#include "platform/ui/ImageLibrary.h"
#include "viewer/MoviePlayerController.h"
#include "viewer/ViewerBookmarks.h"

#include <QPixmap>

BookmarkTableModel::BookmarkTableModel(MoviePlayerController& controller, QObject* parent)
    : QAbstractTableModel(parent), m_controller(controller)
{
}

const QList<BookmarkPtr>& BookmarkTableModel::bookmarks() const
{
    // Returned by reference when no movie is current, so the empty list has to outlive the call.
    static const QList<BookmarkPtr> none;
    return m_controller.state().mCurrentMovie() ? m_controller.state().mCurrentMovie()->bookmarkStore() : none;
}

int BookmarkTableModel::tagOf(int column)
{
    switch (column) {
    case MuteButton: return ViewerBookmarks::Mute;
    case LoopState: return ViewerBookmarks::Loop;
    case GoToStartButton: return ViewerBookmarks::GoToStart;
    case StartHereButton: return ViewerBookmarks::SetStartHere;
    case EndHereButton: return ViewerBookmarks::SetEndHere;
    case GoToEndButton: return ViewerBookmarks::GoToEnd;
    case DeleteButton: return ViewerBookmarks::Delete;
    default: return 0;
    }
}

BookmarkPtr BookmarkTableModel::bookmarkAt(int row) const
{
    // Null for a row outside the list; data(), setData() and the panel rely on that instead of
    // checking the row themselves.
    return row >= 0 && row < bookmarks().size() ? bookmarks().at(row) : nullptr;
}

int BookmarkTableModel::rowOf(const BookmarkPtr& bookmark) const
{
    // The match is by pointer, not by content, and -1 means not in the list.
    return static_cast<int>(bookmarks().indexOf(bookmark));
}

void BookmarkTableModel::reload()
{
    // Nothing happens between the two calls because there is no cached data to swap; the pair
    // makes attached views ask for rows and cells again.
    beginResetModel();
    endResetModel();
}

int BookmarkTableModel::rowCount(const QModelIndex& parent) const
{
    // Cells have no children in a table, so a valid parent has no rows.
    return parent.isValid() ? 0 : static_cast<int>(bookmarks().size());
}

int BookmarkTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant BookmarkTableModel::data(const QModelIndex& index, int role) const
{
    const BookmarkPtr b = bookmarkAt(index.row());
    if (!b)
        return {};
    if (role == Qt::DecorationRole) {
        QString image;
        // A muted bookmark shows its plain active image; otherwise the strip is preferred, with
        // the plain image as the fallback when the strip is empty.
        if (index.column() == State)
            image = b->mute() ? b->activeImage() : (b->activeStrip().isEmpty() ? b->activeImage() : b->activeStrip());
        return image.isEmpty() ? QVariant() : QVariant(QPixmap::fromImage(ImageLibrary::image(image)));
    }
    // Display and edit roles share the values below, so an editor opens with the text the cell
    // shows.
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    switch (index.column()) {
    case FirstFrame:
        return QVariant::fromValue(b->firstFrame());
    case LastFrame:
        return QVariant::fromValue(b->lastFrame());
    case FirstTC:
        return b->firstTC();
    case LastTC:
        return b->lastTC();
    case Duration:
        return QVariant::fromValue(b->duration());
    case Description:
        return b->overlayString();
    case Note:
        return b->overlayString2();
    default:
        return {};
    }
}

QVariant BookmarkTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // One title for each entry of Column, in the same order; a column inserted in the enum needs
    // its title at the same place here.
    static const QStringList titles = {"",         "Mute",    "Loop",     "",            "First", "", "", "Last", "",
                                       "First TC", "Last TC", "Duration", "Description", "Note",  ""};
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= titles.size())
        return {};
    return titles.at(section);
}

Qt::ItemFlags BookmarkTableModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (index.column() == Duration || index.column() == Description || index.column() == Note)
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool BookmarkTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    const BookmarkPtr b = bookmarkAt(index.row());
    if (!b || role != Qt::EditRole)
        return false;
    switch (index.column()) {
    case Description:
        b->setOverlayString(value.toString());
        m_controller.bookmarks().loadActiveBookmarks();
        break;
    case Note:
        b->setOverlayString2(value.toString());
        break;
    case Duration: {
        bool ok = false;
        const qint64 duration = value.toLongLong(&ok);
        // Text that is not a number, zero and negative values are refused: false goes back, the
        // bookmark is untouched and no change is signalled.
        if (!ok || duration < 1)
            return false;
        // The new duration must be on the bookmark before the press, which passes only a tag and
        // the bookmark and not the number.
        b->setDuration(duration);
        m_controller.bookmarks().bookmarkButtonPress(Sender::withTag(ViewerBookmarks::ApplyDuration), b);
        break;
    }
    default:
        return false;
    }
    emit dataChanged(index, index);
    return true;
}
