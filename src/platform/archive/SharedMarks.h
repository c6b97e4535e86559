#pragma once

#include <QHash>
#include <QSet>

// Tells which things of an object graph are reached more than once, so that a dump shows
// each of them in full once, with an id, and as a reference to that id everywhere else;
// cycles end at the reference. Things are told apart by address, so they must stay alive
// between the survey and the writing. One thread.
class SharedMarks {
public:
    // The survey: true the first time the thing is met; the caller then surveys what it holds.
    bool survey(const void* identity);

    struct Mark {
        int id = 0;          // 0: reached once, shown without an id
        bool first = true;   // false: already shown, write a reference to id
    };
    // The writing, in the order of the survey. A thing met again that the survey missed
    // gets a reference too, so an unsurveyed cycle cannot recurse without end.
    Mark mark(const void* identity);

private:
    QHash<const void*, int> m_reached;
    QHash<const void*, int> m_ids;
    QSet<const void*> m_shown;
    int m_lastId = 0;
};
