/*
 * Sorts a path into type classes by its lower-cased extension. A fixed table is asked first and
 * the MIME database second, where a candidate type and its ancestors are turned into classes by
 * their names. A path without an extension, or with one that neither source maps to a class, gets
 * an empty result.
 */
#include "FileTypes.h"

#include <QFileInfo>
#include <QHash>
#include <QMimeDatabase>

namespace FileTypes {

namespace {
// Extensions the MIME database misses or files under a generic type.
const QHash<QString, Classes>& ownTable()
{
    static const QHash<QString, Classes> table = {
        {"mxf", Movie | AudiovisualContent},
        {"r3d", Movie | AudiovisualContent},
        {"braw", Movie | AudiovisualContent},
        {"mts", Movie | AudiovisualContent},
        {"m2ts", Movie | AudiovisualContent},
        {"ts", Movie | AudiovisualContent},  // shared with translation sources in the MIME database
        {"dv", Movie | AudiovisualContent},
        {"y4m", Movie | AudiovisualContent},
        {"dpx", Image},
        {"exr", Image},
        {"cin", Image},
        {"tga", Image},
        {"pdf", Pdf},
    };
    return table;
}

Classes fromMimeName(const QString& name)
{
    if (name.startsWith("video/"))
        return Movie | AudiovisualContent;
    if (name.startsWith("audio/"))
        return Audio | AudiovisualContent;
    if (name.startsWith("image/"))
        return Image;
    if (name == "application/pdf")
        return Pdf;
    if (name == "application/vnd.rn-realmedia" || name == "application/x-matroska" || name == "application/mxf")
        return Movie | AudiovisualContent;
    return {};
}
}

Classes classify(const QString& path)
{
    const QString extension = QFileInfo(path).suffix().toLower();
    if (extension.isEmpty())
        return {};
    // A hit here ends the search, so a table entry replaces the database's answer rather than
    // adding to it.
    if (auto it = ownTable().find(extension); it != ownTable().end())
        return *it;

    static const QMimeDatabase database;
    for (const QMimeType& type : database.mimeTypesForFileName("name." + extension)) {
        Classes classes = fromMimeName(type.name());
        // A type whose own name says nothing can still be classed through a type it inherits from.
        // Classes add up within one candidate, and the first candidate with any class ends the
        // search.
        for (const QString& parent : type.allAncestors())
            classes |= fromMimeName(parent);
        if (classes)
            return classes;
    }
    return {};
}

}
