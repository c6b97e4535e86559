#pragma once

#include "platform/archive/StringHash.h"

#include <QHash>
#include <QString>

#include <vector>

// Values by name, for the field and class names an archive repeats for every object: few
// names, looked up millions of times, so the table stays in the cache and the cheaper hash of
// StringKey pays. The table keeps copies of its own of the names, which its keys view: the
// characters a caller's name points to may not outlive the call.
template <class T>
class NameTable {
public:
    // Valid until the next insert.
    const T* find(const QString& name) const
    {
        const auto it = m_values.constFind(StringKey{name});
        return it == m_values.cend() ? nullptr : &*it;
    }

    void insert(const QString& name, const T& value)
    {
        m_names.emplace_back(name.constData(), name.size());
        m_values.insert(StringKey{m_names.back()}, value);
    }

private:
    std::vector<QString> m_names;
    QHash<StringKey, T> m_values;
};
