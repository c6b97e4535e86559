/*
 * Points items at their media again, either one item at a file the user picks, or many at once by
 * searching a folder or swapping the start of their paths. The bulk commands are loops around one
 * round of work: collect items, gather candidate locations in a cancellable task, relink, and let
 * finish() show the result. A round that returns TryAgain is run afresh from its first question,
 * and Done ends the command. The buttons chosen in report() decide whether finish() can ask for
 * another round, so the two must agree on their order.
 */
#include "Relinker.h"

#include "library/FilePathRefresher.h"
#include "library/MainWindowPort.h"
#include "platform/files/PathRemap.h"
#include "platform/settings/Settings.h"
#include "session/MissingMedia.h"
#include "session/Session.h"

#include <QFileInfo>
#include <QUrl>

namespace {
const QString okay = QStringLiteral("Okay");
// Stands second in the button lists of report(), which is what makes it answer 1 in finish().
const QString tryAgain = QStringLiteral("Try Again");

Interaction::Alert okayAlert(const QString& message)
{
    return {message, QString(), {okay}, Interaction::Style::Warning, false};
}
}

// Zero is tested before equality, so 0 of 0 reads as nothing found, not as all found. With 3 of 5
// the text is "3 matching files have been relinked.  2 files were not found." and another try is
// offered.
Interaction::Alert Relinker::report(qsizetype relinked, qsizetype collected)
{
    const QString found = relinked <= 1 ? QStringLiteral("matching file has been relinked.")
                                        : QStringLiteral("matching files have been relinked.");
    const QString left = collected - relinked <= 1 ? QStringLiteral("file was not found.")
                                                   : QStringLiteral("files were not found.");
    if (relinked == 0)
        return {"No Files Found", "No matching files were found in this location.", {okay, tryAgain},
                Interaction::Style::Warning, false};
    if (relinked == collected)
        return {"All Files Found", QString::asprintf("%lli %s", qint64(relinked), qPrintable(found)), {okay},
                Interaction::Style::Warning, false};
    return {"Some Files Found",
            QString::asprintf("%lli %s  %lli %s", qint64(relinked), qPrintable(found), qint64(collected - relinked),
                              qPrintable(left)),
            {okay, tryAgain}, Interaction::Style::Warning, false};
}

void Relinker::linkMovieToFile(const Sender&)
{
    auto& items = m_session.movieArrayController();
    // Checked before taking the first selected object, which would otherwise relink one item out
    // of several without saying which.
    if (items.selectionIndexes().size() > 1) {
        m_interaction.runAlert(okayAlert("Select one item and try again"));
        return;
    }
    const MoviePtr movie = items.firstSelectedObject();
    if (!movie)
        return;
    const QStringList chosen =
        m_interaction.runOpenPanel(Interaction::OpenRequest::files("Link Video File", "Select", false));
    if (chosen.isEmpty())
        return;
    const QString file = chosen.first();
    // Any frame of the item's sequence is the same media under another frame's name.
    const bool sameSequence = Movie::itemNameFor(file) == movie->filenameString();
    // The question is skipped when the file carries the item's stored name, or when it maps to the
    // same item name, as another frame of its sequence does.
    if (QFileInfo(file).fileName() != movie->searchName() && !sameSequence) {
        const int answer = m_interaction.runAlert({"The filenames don't match.  Link anyway?", QString(),
                                                   {"Link Anyway", "Cancel"}, Interaction::Style::Warning, false});
        // Answers are button positions: 0 is "Link Anyway", and anything else leaves the item as
        // it was.
        if (answer != 0)
            return;
    }
    movie->addVideoFile(QUrl::fromLocalFile(file));
    m_filePathRefresher.updateAllFilePaths(Sender::none());
}

void Relinker::autolinkSelectedPlaylists(const Sender&)
{
    // Each round collects the missing items anew, so those no longer missing after an earlier
    // folder drop out.
    while (searchSelectedPlaylists(Scope::MissingInSelection) == Outcome::TryAgain) {
    }
}

void Relinker::forcelinkSelectedPlaylists(const Sender&)
{
    // Every item of the selection is collected in each round, missing or not, so a later folder
    // can relink an item that an earlier one already matched.
    while (searchSelectedPlaylists(Scope::AllInSelection) == Outcome::TryAgain) {
    }
}

void Relinker::autolinkCurrentSession(const Sender&)
{
    while (searchSession() == Outcome::TryAgain) {
    }
}

void Relinker::remapPaths(const Sender&)
{
    while (remapOnce() == Outcome::TryAgain) {
    }
}

Relinker::Outcome Relinker::searchSelectedPlaylists(Scope scope)
{
    auto& playlists = m_session.playlistArrayController();
    if (playlists.selectionIndexes().isEmpty())
        return Outcome::Done;
    if (scope == Scope::MissingInSelection) {
        // Has to come before the check below, so that missing is judged by refreshed paths.
        m_filePathRefresher.updateAllFilePaths(Sender::none());
        if (!MissingMedia::anyMissing(playlists.selectedObjects())) {
            m_interaction.runAlert(okayAlert("No Files Are Missing"));
            return Outcome::Done;
        }
    }
    const auto folder = chooseFolder(scope == Scope::MissingInSelection ? "Choose Folder" : "Search Folder");
    if (!folder)
        return Outcome::Done;
    const auto index = indexOf(*folder);
    if (!index)
        return Outcome::Done;

    const QList<PlaylistPtr> selected = playlists.selectedObjects();
    const QList<MoviePtr> items =
        scope == Scope::MissingInSelection ? MissingMedia::collectMissing(selected) : MissingMedia::collectAll(selected);
    const qsizetype relinked = MissingMedia::relinkByName(items, *index);
    const Outcome outcome = finish(relinked, items.size());
    // The selection is narrowed only when the command ends: another round reads the selected
    // playlists again and needs all of them.
    if (outcome == Outcome::Done && selected.size() >= 2)
        playlists.setSelectionIndex(0);
    return outcome;
}

Relinker::Outcome Relinker::searchSession()
{
    // Works on the arranged playlists, whatever is selected.
    const QList<PlaylistPtr>& shown = m_session.playlistArrayController().arrangedObjects();
    if (!MissingMedia::anyMissing(shown)) {
        m_interaction.runAlert(okayAlert("There Are No Missing Files"));
        return Outcome::Done;
    }
    const auto folder = chooseFolder("Search Folder");
    if (!folder)
        return Outcome::Done;
    const auto index = indexOf(*folder);
    if (!index)
        return Outcome::Done;
    const QList<MoviePtr> items = MissingMedia::collectMissing(m_session.playlistArrayController().arrangedObjects());
    return finish(MissingMedia::relinkByName(items, *index), items.size());
}

Relinker::Outcome Relinker::remapOnce()
{
    const QList<PathRemap> stored = PathRemap::fromList(Settings::pathRemaps.value());
    Interaction::FieldsRequest request;
    request.title = "Remap Paths";
    request.message = "Missing items whose path begins with the first folder are looked for under the second one.";
    request.labels = QStringList {"From:", "To:"};
    // The newest pair is stored first, so it is the one offered as the starting value.
    request.values = stored.isEmpty() ? QStringList {QString(), QString()} : QStringList {stored.first().from, stored.first().to};
    request.prompt = "Remap";
    const auto answer = m_interaction.runFieldsPanel(request);
    if (!answer || answer->size() != 2)
        return Outcome::Done;
    const PathRemap remap {answer->at(0).trimmed(), answer->at(1).trimmed()};
    if (remap.from.isEmpty() || remap.to.isEmpty()) {
        m_interaction.runAlert(okayAlert("Give both folders to remap paths."));
        // The next round fills the panel from the settings again, not from what was just typed.
        return Outcome::TryAgain;
    }
    // The new pair goes first and its older duplicate is dropped, up to keptRemaps pairs. With A,
    // B, C stored and room for three, entering B gives B, A, C.
    QList<PathRemap> kept {remap};
    for (const PathRemap& old : stored)
        if (old != remap && kept.size() < keptRemaps)
            kept << old;
    // Saved before the outcome is known, so the pair is kept even if nothing is missing or the
    // task is cancelled.
    Settings::pathRemaps.set(PathRemap::toList(kept));

    m_filePathRefresher.updateAllFilePaths(Sender::none());
    const QList<MoviePtr> items = MissingMedia::collectMissing(m_session.playlistArrayController().arrangedObjects());
    if (items.isEmpty()) {
        m_interaction.runAlert(okayAlert("There Are No Missing Files"));
        return Outcome::Done;
    }
    const QStringList paths = MissingMedia::storedPaths(items);
    // Holds one entry per path in the same order, and an empty optional still takes its place:
    // relinkToTargets() gets this list beside items, so the positions must match.
    QList<std::optional<QString>> targets;
    Interaction::Task task;
    task.title = "Remapping Paths...";
    task.text = remap.from + "  \u2192  " + remap.to;
    task.work = [&paths, &targets, &remap](TaskProgress& progress) {
        for (const QString& path : paths) {
            if (progress.isCancelled())
                return;
            // Only the pair just entered is tried, not the older stored ones.
            targets << PathRemap::locate(path, {remap});
        }
    };
    // A cancelled task can leave targets shorter than items, so it must not go on to the
    // relinking.
    if (!m_interaction.runTask(task))
        return Outcome::Done;
    return finish(MissingMedia::relinkToTargets(items, targets), items.size());
}

void Relinker::setAutoSearchPath(const Sender&)
{
    const QStringList chosen = m_interaction.runOpenPanel(
        Interaction::OpenRequest::folders("Choose The Root Folder For Automatic Searches", QString(), false, false));
    // Cancelling the panel keeps the folder stored before.
    if (!chosen.isEmpty())
        Settings::autoSearchPath.set(chosen.first());
}

std::optional<QString> Relinker::chooseFolder(const QString& prompt)
{
    const QStringList chosen =
        m_interaction.runOpenPanel(Interaction::OpenRequest::folders("Select A Folder To Search", prompt, false, false));
    if (chosen.isEmpty())
        return std::nullopt;
    return chosen.first();
}

std::optional<NameIndex> Relinker::indexOf(const QString& folder)
{
    NameIndex index;
    Interaction::Task task;
    task.title = "Searching For Media Files...";
    task.text = folder;
    task.work = [&index, &folder](TaskProgress& progress) {
        index = NameIndex::build(
            folder, [&progress] { return progress.isCancelled(); },
            [&progress](qint64 files) { progress.setText(QString("%1 files looked at").arg(files)); });
    };
    // A partial index would make files that do exist look as if they were not found. A cancelled
    // task and an incomplete index therefore both give nothing, and the callers end with Done.
    if (!m_interaction.runTask(task) || !index.isComplete())
        return std::nullopt;
    return index;
}

Relinker::Outcome Relinker::finish(qsizetype relinked, qsizetype collected)
{
    // New links call for a full path refresh; without any, the tables are only reloaded. Either
    // happens before the alert, so the update does not wait for the user's answer.
    if (relinked > 0)
        m_filePathRefresher.updateAllFilePaths(Sender::none());
    else
        m_window.reloadTables();
    const Interaction::Alert alert = report(relinked, collected);
    const int answer = m_interaction.runAlert(alert);
    // The button count is checked because an alert with Okay alone offers no second try, whatever
    // answer comes back.
    return alert.buttons.size() > 1 && answer == 1 ? Outcome::TryAgain : Outcome::Done;
}
