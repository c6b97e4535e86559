#pragma once

#include "model/Movie.h"
#include "platform/ui/Sender.h"

#include <QList>

class PlaylistController;

// Finds items of the selected playlist's shown list that share a file name,
// keeps one of each name (one the reviewer worked on, if any) and offers to
// remove the others, or only the untouched ones. Main thread only.
class DuplicateRemover {
public:
    explicit DuplicateRemover(PlaylistController& controller) : m_controller(controller) {}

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

    PlaylistController& m_controller;
};
