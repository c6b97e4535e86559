/*
 * Converts playlists to and from keyed archives on disk, and copies movies through an archive in
 * memory. Writers build a root dictionary and hand it to one shared write function. Reading takes
 * the playlists out first, then checks the saved compare against them, and finally empties the
 * decoded objects of unknown classes. Record classes are registered before any archive is written
 * or read.
 */
#include "SessionFile.h"

#include "session/MovieBundle.h"
#include "platform/archive/ArchiveClassRegistry.h"
#include "platform/archive/ArchivedObject.h"
#include "platform/archive/KeyedArchiver.h"
#include "platform/archive/KeyedUnarchiver.h"

#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace SessionFile {

namespace {
QVariantList archived(const QList<PlaylistPtr>& playlists)
{
    QVariantList list;
    for (const PlaylistPtr& playlist : playlists)
        list << archivableVariant(playlist);
    return list;
}

bool write(const QString& path, const QVariantMap& root, QString* error)
{
    registerClasses();
    return KeyedArchiver::archiveRootObjectToFile(root, path, KeyedArchiver::MutableContainers, error);
}
}

void registerClasses()
{
    ArchiveClassRegistry& registry = ArchiveClassRegistry::shared();
    // "Movie" stands for the whole set: the classes are registered together, so finding this one
    // means the others are there. Registering Movie alone elsewhere would leave the rest out.
    if (registry.contains("Movie"))
        return;
    registry.registerClass<Playlist>("Playlist");
    registry.registerClass<Movie>("Movie");
    registry.registerClass<Bookmark>("Bookmark");
    registry.registerClass<MovieBookmark>("MovieBookmark");
    registry.registerClass<MovieBundle>(MovieBundle::className);
}

namespace {
// Objects of unknown classes may refer to each other in cycles; what the session
// does not keep is emptied so that it is freed. Records are not entered: what
// they hold is theirs. Each object and each array or dictionary is entered once,
// however many places refer to it.
void releaseUnknownObjects(const QVariant& value, QSet<const void*>& seen)
{
    // True only the first time an address is met. A null address is never entered.
    const auto firstVisit = [&seen](const void* identity) {
        if (!identity || seen.contains(identity))
            return false;
        seen.insert(identity);
        return true;
    };
    if (const auto unknown = archivableCast<ArchivedObject>(value)) {
        if (!firstVisit(unknown.get()))
            return;
        // The object was marked as seen before its fields are followed, so a cycle A to B to A
        // stops at the second A. The fields are emptied only after everything below has been
        // visited; clearing earlier would cut off the way to objects further down.
        const QList<ArchivedObject::Field> fields = unknown->fields();
        for (const auto& field : fields)
            releaseUnknownObjects(field.second, seen);
        unknown->clear();
    } else if (value.typeId() == QMetaType::QVariantList) {
        const QVariantList list = value.toList();
        // Copies of a QList share their data until one is changed, so the data address identifies
        // the same array wherever it is referred to.
        if (firstVisit(list.constData()))
            for (const QVariant& item : list)
                releaseUnknownObjects(item, seen);
    } else if (value.typeId() == QMetaType::QVariantMap) {
        const QVariantMap map = value.toMap();
        // QMap gives no data pointer, so the address of its first value serves as identity. An
        // empty map has no first value to dereference and holds nothing to release.
        if (!map.isEmpty() && firstVisit(&*map.cbegin()))
            for (auto it = map.cbegin(); it != map.cend(); ++it)
                releaseUnknownObjects(it.value(), seen);
    }
}

void releaseUnknownObjects(const QVariant& root)
{
    QSet<const void*> seen;
    releaseUnknownObjects(root, seen);
}
}

namespace {
constexpr const char* compareChoiceKey = "compareChoice";

// The items go in as the records themselves, not as names or indexes, because reading accepts them
// only if they come back as the very objects the playlists hold.
QVariant archivedCompareChoice(const CompareChoice& choice)
{
    return QVariantMap {
        {"item", archivableVariant(choice.item)},
        {"other", archivableVariant(choice.other)},
        {"layout", choice.layout},
        {"divider", choice.divider},
        {"gain", choice.gain},
        {"alignByTimecode", choice.alignByTimecode},
    };
}

// The choice when it names two items of the playlists read, and sound numbers.
std::optional<CompareChoice> compareChoiceOf(const QVariant& value, const QList<PlaylistPtr>& playlists)
{
    if (value.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    const QVariantMap map = value.toMap();
    CompareChoice choice;
    choice.item = archivableCast<Movie>(map.value("item"));
    choice.other = archivableCast<Movie>(map.value("other"));
    // Compares shared pointers, so a separate movie with the same contents does not count as an
    // item of the playlist.
    const auto inPlaylists = [&playlists](const MoviePtr& movie) {
        return movie && std::any_of(playlists.begin(), playlists.end(), [&movie](const PlaylistPtr& playlist) {
                   return playlist->movieList().contains(movie);
               });
    };
    // An entry that is absent or not a Movie casts to null and fails here too. Comparing an item
    // with itself is also refused.
    if (!inPlaylists(choice.item) || !inPlaylists(choice.other) || choice.item == choice.other)
        return std::nullopt;
    choice.layout = map.value("layout").toString();
    bool dividerOk = false;
    bool gainOk = false;
    const double divider = map.value("divider").toDouble(&dividerOk);
    const double gain = map.value("gain").toDouble(&gainOk);
    // A bad number does not void the choice; the default stays. A divider of 1.4 becomes 1.0,
    // while NaN must be caught before the clamp, which would let it through. A gain of 0 or -2 is
    // ignored.
    if (dividerOk && std::isfinite(divider))
        choice.divider = std::clamp(divider, 0.0, 1.0);
    if (gainOk && std::isfinite(gain) && gain > 0)
        choice.gain = gain;
    choice.alignByTimecode = map.value("alignByTimecode").toBool();
    return choice;
}
}

std::optional<Contents> read(const QString& path, QString* error)
{
    registerClasses();
    if (!QFileInfo::exists(path)) {
        if (error)
            *error = QString("The file \"%1\" does not exist.").arg(path);
        return std::nullopt;
    }
    QString reason;
    const QVariant root = KeyedUnarchiver::unarchiveObjectWithFile(path, &reason);
    if (!reason.isEmpty() || root.typeId() != QMetaType::QVariantMap) {
        // A root can be present even when reading is refused, so its unknown objects are emptied
        // on this path as well.
        releaseUnknownObjects(root);
        if (error)
            *error = reason.isEmpty() ? QString("\"%1\" is not a session file: its root is not a dictionary.").arg(path)
                                      : reason;
        return std::nullopt;
    }
    const QVariantMap map = root.toMap();
    Contents contents;
    const QVariant playlists = map.value("playlists");
    // Lets a caller tell a session with an empty playlist array from a dictionary that has no such
    // array. Entries that are not playlists are skipped below.
    contents.hasPlaylists = playlists.typeId() == QMetaType::QVariantList;
    for (const QVariant& entry : playlists.toList())
        if (PlaylistPtr playlist = archivableCast<Playlist>(entry))
            contents.playlists << playlist;
    // Has to follow the loop above, since both compared items are looked up in the playlists just
    // collected.
    contents.compare = compareChoiceOf(map.value(compareChoiceKey), contents.playlists);
    // Comes after the playlists and the compare have been taken out of the root. The index below
    // can still be read, as a plain number is not touched by the release.
    releaseUnknownObjects(root);
    const QVariant index = map.value("lastSelectedPlaylistIndex");
    if (index.isValid() && index.canConvert<qint64>())
        contents.lastSelectedPlaylistIndex = index.toLongLong();
    return contents;
}

bool writeSession(const QString& path, const QList<PlaylistPtr>& playlists, QString* error,
                  const std::optional<CompareChoice>& compare)
{
    QVariantMap root {{"playlists", archived(playlists)}};
    // A choice lacking either item is left out whole, as reading would reject it anyway.
    if (compare && compare->item && compare->other)
        root.insert(compareChoiceKey, archivedCompareChoice(*compare));
    return write(path, root, error);
}

bool writeTemporarySession(const QString& path, const QList<PlaylistPtr>& playlists,
                           std::optional<qint64> selectedIndex, const Versions& versions, QString* error)
{
    QVariantMap root {
        {"playlists", archived(playlists)},
        {"majorVersion", qint32(versions.major)},
        {"minorVersion", qint32(versions.minor)},
        {"patchVersion", qint32(versions.patch)},
        {"build", qint32(versions.build)},
    };
    // Without a selection the key is absent rather than set to a placeholder, and read then leaves
    // its optional empty.
    if (selectedIndex)
        root.insert("lastSelectedPlaylistIndex", *selectedIndex);
    return write(path, root, error);
}

bool writeMovieBundleData(const QString& path, const MoviePtr& movie, QString* error)
{
    return write(path, {{"movie", archivableVariant(movie)}}, error);
}

MoviePtr readMovieBundleData(const QString& path, QString* error)
{
    registerClasses();
    QString reason;
    // An empty reason means no failure so far. Each later step runs only while it is empty, so the
    // caller gets the first failure and not a follow-up such as "holds no movie" for a file that
    // does not exist.
    if (!QFileInfo::exists(path))
        reason = QString("The file \"%1\" does not exist.").arg(path);
    const QVariant root = reason.isEmpty() ? KeyedUnarchiver::unarchiveObjectWithFile(path, &reason) : QVariant();
    MoviePtr movie = reason.isEmpty() ? archivableCast<Movie>(root.toMap().value("movie")) : nullptr;
    if (!movie && reason.isEmpty())
        reason = QString("\"%1\" holds no movie.").arg(path);
    if (!movie && error)
        *error = reason;
    return movie;
}

QList<MoviePtr> copies(const QList<MoviePtr>& movies)
{
    registerClasses();
    QVariantList list;
    for (const MoviePtr& movie : movies)
        list << archivableVariant(movie);
    // All movies go into one archive, so objects they share are still shared among the copies;
    // archiving them one by one would split them.
    const QByteArray bytes = KeyedArchiver::archivedDataWithRootObject(QVariantMap {{"movies", list}},
                                                                      KeyedArchiver::MutableContainers);
    QList<MoviePtr> result;
    const QVariant root = KeyedUnarchiver::unarchiveObjectWithData(bytes);
    // A movie passed twice decodes to one object, and the second mention is dropped: A, B, A gives
    // two copies. The result can therefore be shorter than the input and must not be paired with
    // it by position.
    for (const QVariant& entry : root.toMap().value("movies").toList())
        if (MoviePtr copy = archivableCast<Movie>(entry); copy && !result.contains(copy))
            result << copy;
    return result;
}

}
