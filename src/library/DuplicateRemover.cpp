/*
 * Finds repeated file names in the shown items and removes the extra ones after asking.
 * findDuplicates sorts a copy of the list and collects each item whose name equals the one kept
 * before it; removeDuplicateItems turns the counts into an alert, and remove edits the stored list
 * and refreshes the view.
 */
#include "DuplicateRemover.h"

#include "library/MainWindowPort.h"
#include "platform/ui/Interaction.h"
#include "session/Session.h"

#include <algorithm>

namespace {
bool isModified(const Movie& m)
{
    return !m.gradeIcon().isEmpty() || !m.drawingIcon().isEmpty() || !m.notesIcon().isEmpty()
        || !m.bookmarkIcon().isEmpty() || !m.flag().isEmpty();
}
}

DuplicateRemover::Duplicates DuplicateRemover::findDuplicates(const QList<MoviePtr>& shown)
{
    QList<MoviePtr> order = shown;
    // Has to run before the sort, which uses this mark to put modified items ahead of untouched
    // ones.
    for (const MoviePtr& movie : order)
        movie->setHasAdjustments(isModified(*movie) ? 1 : 0);
    // The stable sort leaves ties in shown order, so among equally ranked items the one shown
    // first is kept.
    std::stable_sort(order.begin(), order.end(), [](const MoviePtr& a, const MoviePtr& b) {
        const int c = a->filenameString().compare(b->filenameString(), Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a->hasAdjustments() > b->hasAdjustments();
    });
    Duplicates found;
    QString kept = QStringLiteral("");
    // For an untouched a.mov, a modified a.mov and b.mov, the modified a.mov sorts first and is
    // kept; the untouched one goes into both lists.
    for (const MoviePtr& movie : order) {
        if (movie->filenameString() == kept) {
            found.all << movie;
            if (movie->hasAdjustments() == 0)
                found.untouched << movie;
        } else {
            kept = movie->filenameString();
        }
    }
    return found;
}

QString DuplicateRemover::message(qsizetype d, qsizetype m)
{
    // The %lu format needs an unsigned long, whose width can differ from that of qsizetype.
    const unsigned long dl = static_cast<unsigned long>(d);
    if (m == 0)
        return d == 1 ? QStringLiteral("1 duplicate found.") : QString::asprintf("%lu duplicates found.", dl);
    if (m == 1)
        return d == 1 ? QStringLiteral("1 duplicate found. 1 is modified.")
                      : QString::asprintf("%lu duplicates found. 1 is modified.", dl);
    // Modified items are part of the duplicates, so with m at least 2, d is too and no singular
    // form is needed.
    return QString::asprintf("%lu duplicates found. %lu are modified.", dl, static_cast<unsigned long>(m));
}

void DuplicateRemover::removeDuplicateItems(const Sender&)
{
    const Duplicates found = findDuplicates(m_session.movieArrayController().arrangedObjects());
    Interaction& interaction = m_interaction;
    if (found.all.isEmpty()) {
        interaction.runAlert({"No duplicates found", QString(), {"Okay"}});
        return;
    }
    // With 5 extra items of which 3 are untouched, 2 are modified.
    const qsizetype modified = found.all.size() - found.untouched.size();
    QStringList buttons {"Remove All Duplicates"};
    if (modified > 0)
        buttons << "Keep Modified Duplicates";
    buttons << "Cancel";
    const int answer = interaction.runAlert({message(found.all.size(), modified), QString(), buttons});
    // Button 1 is Keep Modified Duplicates only if something is modified; otherwise it is Cancel,
    // hence the second test below.
    if (answer == 0)
        remove(found.all);
    else if (answer == 1 && modified > 0)
        remove(found.untouched);
}

void DuplicateRemover::remove(const QList<MoviePtr>& occurrences)
{
    if (occurrences.isEmpty())
        return;
    // A record standing twice in the list is listed once per extra occurrence;
    // removing takes out exactly that many, from the end, and keeps the first.
    QList<MoviePtr>* list = m_session.movieArrayController().contentList();
    for (const MoviePtr& movie : occurrences) {
        movie->removeICount();
        list->removeAt(list->lastIndexOf(movie));
    }
    // The removals went straight to the stored list, so the shown list must be rebuilt before the
    // tables reload.
    m_session.movieArrayController().rearrangeObjects();
    m_window.reloadTables();
}
