/*
 * Counts how often each address is met in a first walk, then in a second walk numbers from 1 the
 * ones met more than once.
 */
#include "platform/archive/SharedMarks.h"

bool SharedMarks::survey(const void* identity)
{
    return ++m_reached[identity] == 1;
}

SharedMarks::Mark SharedMarks::mark(const void* identity)
{
    const auto id = m_ids.constFind(identity);
    if (id != m_ids.cend())
        return {*id, false};
    const bool shared = m_reached.value(identity) > 1;
    if (!shared && !m_shown.contains(identity)) {
        m_shown.insert(identity);
        return {};
    }
    const int newId = ++m_lastId;
    m_ids.insert(identity, newId);
    return {newId, shared};
}
