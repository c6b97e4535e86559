/*
 * Copies the files behind a set of items into one chosen folder and reports what was left out. The
 * two kinds of selection meet in copy(), which flattens the items into plain Job values on the
 * calling thread and then hands one task to the interaction port. The task fills the failure list
 * and the count of copies through references, and these are read only after runTask returns. A
 * cancelled run or one with failures ends in reportFailures(), while full success is announced
 * only for playlists.
 */
#include "MediaGatherer.h"

#include "platform/files/FileCopy.h"
#include "platform/files/LocationReference.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Interaction.h"
#include "session/Session.h"

#include <QDir>
#include <QSet>

namespace {
// What the worker needs of one item: values only.
struct Job {
    QString name;
    QString plainPath;
    QByteArray reference;
    // When false, plainPath is used as it stands; when true, the source comes from resolving
    // reference and plainPath is ignored. Frames of a sequence leave reference empty, so they must
    // keep this false.
    bool byReference = false;
    // The same item met again (it stands in two selected playlists).
    bool repeat = false;
};

QString progressTitle(bool first, qsizetype number, qsizetype total)
{
    return QString::asprintf(first ? "Gathering Media: File %llu of %llu" : "Gathering Media File %llu of %llu",
                             quint64(number), quint64(total));
}
}

void MediaGatherer::gatherMediaFiles(const Sender& sender)
{
    if (m_session.playlists().isEmpty())
        return;
    // The sender's title is the only switch, and two wordings of each command are accepted. A
    // title matching none of them returns before the panel opens.
    const bool selectedItems =
        sender.title == gatherSelectedTitle || sender.title == QLatin1String("Gather Selected Media Files...");
    const bool selectedPlaylists =
        sender.title == gatherPlaylistsTitle || sender.title == QLatin1String("Gather Media In Playlist...");
    if (!selectedItems && !selectedPlaylists)
        return;
    const auto folder = chooseDestination();
    if (!folder)
        return;
    if (selectedItems)
        copySelectedFilesToURL(*folder);
    else
        copyPlaylistFilesToURL(*folder);
}

void MediaGatherer::gatherSelectedFiles(const Sender&)
{
    if (const auto folder = chooseDestination())
        copySelectedFilesToURL(*folder);
}

void MediaGatherer::copySelectedFilesToURL(const QString& folder)
{
    // The result is dropped: failures have already been reported inside copy(), and success stays
    // silent here.
    copy(m_session.movieArrayController().selectedObjects(), folder);
}

void MediaGatherer::copyPlaylistFilesToURL(const QString& folder)
{
    QList<MoviePtr> items;
    for (const PlaylistPtr& playlist : m_session.playlistArrayController().selectedObjects())
        items << playlist->movieList();
    if (copy(items, folder))
        m_interaction.runAlert({"Copy Complete", QString(), {"Okay"}, Interaction::Style::Warning, false});
}

std::optional<QString> MediaGatherer::chooseDestination()
{
    const QStringList chosen = m_interaction.runOpenPanel(
        Interaction::OpenRequest::folders("Copy Media To New Destination", "Copy Media", true, false));
    if (chosen.isEmpty())
        return std::nullopt;
    return chosen.first();
}

bool MediaGatherer::copy(const QList<MoviePtr>& items, const QString& folder)
{
    QList<Job> jobs;
    QSet<const Movie*> seen;
    const bool networkMode = Settings::networkMode.value();
    for (const MoviePtr& movie : items) {
        const bool repeat = seen.contains(movie.get());
        seen.insert(movie.get());
        // A repeated item is not asked for its frames again; it becomes one job that only advances
        // the progress. A three-frame sequence met twice thus gives 4 jobs, not 6.
        const std::optional<FrameSequence> sequence = repeat ? std::nullopt : movie->frameSequence();
        if (!sequence) {
            jobs << Job {movie->filenameString(), movie->filepathString(), movie->filepathBookmarkData(), !networkMode,
                         repeat};
            continue;
        }
        // A sequence is gathered whole: every frame under its own name.
        for (qint64 frame : sequence->frames)
            jobs << Job {sequence->fileName(frame), sequence->filePath(frame), {}, false, false};
    }
    const qsizetype total = jobs.size();

    QList<Failure> failures;
    qsizetype copied = 0;
    Interaction::Task task;
    task.title = progressTitle(true, 1, total);
    task.work = [&](TaskProgress& progress) {
        // Catches different items that share a source file, which the pointer check above cannot.
        // Only successful copies enter it, so a source that failed is tried again for the next
        // item naming it.
        QSet<QString> copiedSources;
        qsizetype done = 0;
        for (const Job& job : jobs) {
            if (progress.isCancelled())
                return;
            QString source = job.plainPath;
            QString reason;
            if (job.repeat) {
                // The empty source together with the empty reason skips both the copy and the
                // failure entry below.
                source.clear();
            } else if (job.byReference) {
                const auto resolved = LocationReference::resolve(job.reference);
                source = resolved.value_or(QString());
                if (!resolved)
                    reason = QStringLiteral("The file could not be found.");
            }
            if (!job.repeat && reason.isEmpty() && source.isEmpty())
                reason = QStringLiteral("The file could not be found.");
            if (reason.isEmpty() && !source.isEmpty() && !copiedSources.contains(source)) {
                // A result other than Copied or Cancelled counts as a failure only through the
                // text left in reason.
                const auto result = FileCopy::copyNew(source, QDir(folder).filePath(job.name), &reason,
                                                      [&progress] { return progress.isCancelled(); });
                if (result == FileCopy::Result::Cancelled)
                    return;
                if (result == FileCopy::Result::Copied) {
                    copiedSources.insert(source);
                    ++copied;
                }
            }
            if (!reason.isEmpty())
                failures << Failure {job.name, reason};
            ++done;
            // Names the file about to start, so the number is capped after the last one: with
            // total 3, done 1 shows 2 of 3, and done 3 still shows 3 of 3.
            progress.setTitle(progressTitle(false, std::min(done + 1, total), total));
        }
    };
    const bool finished = m_interaction.runTask(task);
    if (finished && failures.isEmpty())
        return true;
    reportFailures(failures, !finished, copied, total);
    return false;
}

void MediaGatherer::reportFailures(const QList<Failure>& failures, bool cancelled, qsizetype copied, qsizetype total)
{
    QStringList lines;
    if (cancelled)
        lines << QString("The copy was cancelled after %1 of %2 files.").arg(copied).arg(total);
    // With 23 failures the first 20 are named and the last line says 3 more.
    for (qsizetype i = 0; i < failures.size() && i < listedFailures; ++i)
        lines << QString("%1: %2").arg(failures.at(i).name, failures.at(i).reason);
    if (failures.size() > listedFailures)
        lines << QString("... and %1 more.").arg(failures.size() - listedFailures);
    const QString message = cancelled ? QStringLiteral("Gathering Cancelled")
                                      : (failures.size() == 1 ? QStringLiteral("1 file was not copied")
                                                              : QString("%1 files were not copied").arg(failures.size()));
    m_interaction.runAlert({message, lines.join('\n'), {"Okay"}, Interaction::Style::Warning, false});
}
