#pragma once

#include "platform/archive/StringHash.h"

#include <QHash>
#include <QString>

#include <cstring>
#include <vector>

// Values by name, for the field and class names an archive repeats for every object: few
// names, looked up millions of times. Names are nearly always string literals, which keep
// one address, so a small table by the address of the characters finds most of them
// without hashing; equal text still confirms every hit, so a name at a new address, or a
// new name at an old one, is found right. The table keeps copies of its own of the names:
// the characters a caller's name points to may not outlive the call.
template <class T>
class NameTable {
public:
    // Valid until the next find or insert.
    const T* find(const QString& name)
    {
        Recent* set = setFor(name);
        for (Recent* recent = set; recent != set + ways; ++recent) {
            if (recent->address == name.constData() && recent->size == name.size()
                && std::memcmp(recent->copy, name.constData(), size_t(name.size()) * sizeof(QChar)) == 0)
                return &recent->value;
        }
        const auto it = m_values.constFind(StringKey{name});
        if (it == m_values.cend())
            return nullptr;
        return &remember(set, {name.constData(), name.size(), it.key().text.data(), *it});
    }

    void insert(const QString& name, const T& value)
    {
        const QString& copy = m_names.emplace_back(name.constData(), name.size());
        m_values.insert(StringKey{copy}, value);
        remember(setFor(name), {name.constData(), name.size(), copy.constData(), value});
    }

private:
    struct Recent {
        const QChar* address = nullptr;
        qsizetype size = 0;
        const QChar* copy = nullptr;  // the characters of the table's own copy
        T value{};
    };

    // Two names whose addresses meet in one set are both kept, the latest first.
    static constexpr int setBits = 9;
    static constexpr int ways = 2;

    Recent* setFor(const QString& name)
    {
        const quint64 a = quint64(quintptr(name.constData())) * 0x9E3779B97F4A7C15ull;
        return &m_recent[size_t(a >> (64 - setBits)) * ways];
    }

    static T& remember(Recent* set, const Recent& recent)
    {
        for (int w = ways - 1; w > 0; --w)
            set[w] = set[w - 1];
        set[0] = recent;
        return set[0].value;
    }

    std::vector<Recent> m_recent = std::vector<Recent>(size_t(ways) << setBits);
    // Moving a QString keeps its characters in place, so the views of m_values stay valid.
    std::vector<QString> m_names;
    QHash<StringKey, T> m_values;
};
