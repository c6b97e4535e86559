/*
 * Maps file paths between machines by swapping a leading folder. Pairs come from typed text
 * through parse() or from a stored flat list through fromList(), and locate() runs them in list
 * order through apply(), so an earlier pair wins over a later one.
 */
#include "PathRemap.h"

#include "platform/files/RegularFile.h"

namespace {
QString withoutTrailingSlashes(QString path)
{
    while (path.size() > 1 && path.endsWith('/'))
        path.chop(1);
    return path;
}
}

std::optional<QString> PathRemap::apply(const QString& path) const
{
    const QString prefix = withoutTrailingSlashes(from);
    if (prefix.isEmpty() || !path.startsWith(prefix))
        return std::nullopt;
    const QString rest = path.mid(prefix.size());
    // The root prefix is exempt because its slash belongs to the prefix: "/a.mov" leaves the rest
    // "a.mov".
    if (!rest.isEmpty() && !rest.startsWith('/') && prefix != QLatin1String("/"))
        return std::nullopt;
    const QString target = withoutTrailingSlashes(to);
    if (prefix == QLatin1String("/"))
        return target + (target.endsWith('/') ? rest : "/" + rest);
    return target + rest;
}

std::optional<QString> PathRemap::locate(const QString& path, const QList<PathRemap>& remaps)
{
    for (const PathRemap& remap : remaps)
        if (const auto target = remap.apply(path); target && RegularFile::isReadable(*target))
            return target;
    return std::nullopt;
}

std::optional<PathRemap> PathRemap::parse(const QString& text)
{
    const qsizetype equals = text.indexOf('=');
    // A missing "=" gives -1 and fails here too; "a=b=c" becomes from "a", to "b=c".
    if (equals <= 0 || equals == text.size() - 1)
        return std::nullopt;
    return PathRemap {text.left(equals), text.mid(equals + 1)};
}

QStringList PathRemap::toList(const QList<PathRemap>& remaps)
{
    QStringList list;
    for (const PathRemap& remap : remaps)
        list << remap.from << remap.to;
    return list;
}

QList<PathRemap> PathRemap::fromList(const QStringList& list)
{
    QList<PathRemap> remaps;
    // A last entry without a partner is dropped: three strings give at most one pair.
    for (qsizetype i = 0; i + 1 < list.size(); i += 2)
        if (!list.at(i).isEmpty() && !list.at(i + 1).isEmpty())
            remaps << PathRemap {list.at(i), list.at(i + 1)};
    return remaps;
}
