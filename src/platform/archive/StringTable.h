#pragma once

#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

// The distinct strings a writer has stored, each with its number: a flat table of hashes
// probed in place, so that a lookup reads one slot and compares text only where the
// hashes agree. Keeps copies of its own of the strings. One thread.
class StringTable {
public:
    // The hash lookups and inserts take: StringKey's.
    static size_t hashOf(QStringView text);

    std::optional<quint64> find(QStringView text, size_t hash) const;
    // For a text not in the table.
    void insert(const QString& text, size_t hash, quint64 number);

private:
    struct Slot {
        size_t hash = 0;
        quint64 number = 0;
        quint32 text = 0;  // index into m_texts + 1; 0 for an empty slot
    };

    void grow();

    std::vector<Slot> m_slots = std::vector<Slot>(1024);
    std::vector<QString> m_texts;
};
