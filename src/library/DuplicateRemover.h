#pragma once

#include "model/Movie.h"
#include "platform/ui/Sender.h"

#include <QList>

class Interaction;
class MainWindowPort;
class Session;

// Finds items of the selected playlist's shown list that share a file name,
// keeps one of each name (one the reviewer worked on, if any) and offers to
// remove the others, or only the untouched ones. Main thread only.
class DuplicateRemover {
public:
    DuplicateRemover(Session& session, Interaction& interaction, MainWindowPort& window)
        : m_session(session), m_interaction(interaction), m_window(window)
    {
    }

    void removeDuplicateItems(const Sender& sender);

    struct Duplicates {
        QList<MoviePtr> all;        // one entry per extra occurrence
        QList<MoviePtr> untouched;
    };
    // Sets hasAdjustments on every item, then picks the duplicates.
    static Duplicates findDuplicates(const QList<MoviePtr>& shown);
    static QString message(qsizetype duplicates, qsizetype modified);

private:
    void remove(const QList<MoviePtr>& occurrences);

    Session& m_session;
    Interaction& m_interaction;
    MainWindowPort& m_window;
};
