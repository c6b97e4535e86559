/*
 * Decides where the session is saved, which file is resumed and what happens to a damaged one. A
 * write tries the main path, then the fallback folders in order, and stops at the first success.
 * moveAside and write are tied by m_damagedInPlace: when a damaged file cannot be renamed, its
 * path is remembered there and write passes over it. A damaged file therefore has to go through
 * moveAside before the next write.
 */
#include "TemporarySession.h"

#include "model/DatedName.h"
#include "platform/files/ApplicationSupport.h"
#include "platform/files/KeptCopy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {
QString baseName()
{
    return QStringLiteral("%1_tellreelSession").arg(ApplicationSupport::loginName());
}

// The damaged files of a folder, newest first: their names carry the time they were moved aside.
QStringList damagedFiles(const QDir& folder)
{
    QStringList names = folder.entryList({baseName() + QStringLiteral(".damaged-*.trs")}, QDir::Files, QDir::Name);
    std::reverse(names.begin(), names.end());
    return names;
}
}

QString TemporarySession::path()
{
    return ApplicationSupport::folder() + QLatin1Char('/') + baseName() + QStringLiteral(".trs");
}

QString TemporarySession::previousCopyPath()
{
    return ApplicationSupport::folder() + QLatin1Char('/') + baseName() + QStringLiteral(".previous.trs");
}

QStringList TemporarySession::fallbackPaths()
{
    QStringList paths;
    for (const QString& folder : ApplicationSupport::fallbackFolders())
        paths << folder + QLatin1Char('/') + baseName() + QStringLiteral(".trs");
    return paths;
}

std::optional<QString> TemporarySession::fileToResume()
{
    std::optional<QString> newest;
    QDateTime newestTime;
    for (const QString& candidate : QStringList {path()} + fallbackPaths()) {
        const QFileInfo info(candidate);
        // The comparison is strict, so with equal times the earlier candidate wins, and the main
        // path comes first.
        if (info.isFile() && (!newest || info.lastModified() > newestTime)) {
            newest = candidate;
            newestTime = info.lastModified();
        }
    }
    return newest;
}

TemporarySession::Written TemporarySession::write(const QList<PlaylistPtr>& playlists,
                                                  std::optional<qint64> selectedIndex,
                                                  const SessionFile::Versions& versions)
{
    Written written;
    QString error;
    const QString damagedThere = QStringLiteral("the damaged session there could not be moved aside");
    if (path() == m_damagedInPlace) {
        written.primaryFailure = damagedThere;
    } else {
        QString ignored;
        // The copy has to be made before the write replaces the file. Its failure is ignored on
        // purpose of saving: a missing previous copy does not stop the new session from being
        // written.
        if (QFileInfo::exists(path()))
            KeptCopy::keep(path(), previousCopyPath(), &ignored);
        if (SessionFile::writeTemporarySession(path(), playlists, selectedIndex, versions, &error)) {
            for (const QString& fallback : fallbackPaths())
                QFile::remove(fallback);
            written.kept = true;
            written.path = path();
            return written;
        }
        written.primaryFailure = error;
    }
    // Starts with the main path's reason, so the joined message lists the failures in the order
    // they were tried.
    QStringList failures {written.primaryFailure};
    for (const QString& fallback : fallbackPaths()) {
        if (fallback == m_damagedInPlace) {
            failures << damagedThere;
            continue;
        }
        if (SessionFile::writeTemporarySession(fallback, playlists, selectedIndex, versions, &error)) {
            // primaryFailure stays filled in beside kept, which tells the caller that the session
            // was saved, but not in its usual place.
            written.kept = true;
            written.path = fallback;
            return written;
        }
        failures << error;
    }
    written.failure = failures.join(QStringLiteral("; "));
    return written;
}

TemporarySession::MovedAside TemporarySession::moveAside(const QString& damaged, const QDateTime& when)
{
    MovedAside result;
    const QDir folder = QFileInfo(damaged).absoluteDir();
    const QString stamp = DatedName::yyMMdd(when.date()) + when.toString(QStringLiteral("-HHmmss"));
    QString target = folder.filePath(baseName() + QStringLiteral(".damaged-%1.trs").arg(stamp));
    // A second file damaged within the same second gets "-2", the next "-3", so an earlier one is
    // not replaced.
    for (int n = 2; QFileInfo::exists(target); ++n)
        target = folder.filePath(baseName() + QStringLiteral(".damaged-%1-%2.trs").arg(stamp).arg(n));
    QFile file(damaged);
    if (!file.rename(target)) {
        result.reason = file.errorString();
        // Compared as text in write, so the caller must pass the path as path() or fallbackPaths()
        // spells it.
        m_damagedInPlace = damaged;
        return result;
    }
    result.moved = true;
    result.path = target;
    const QStringList kept = damagedFiles(folder);
    // With seven files the loop starts at index 5 and removes the entries at 5 and 6, the last in
    // newest-first order.
    for (qsizetype i = damagedFilesKept; i < kept.size(); ++i)
        QFile::remove(folder.filePath(kept.at(i)));
    return result;
}
