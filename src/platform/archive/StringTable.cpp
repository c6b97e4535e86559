/*
 * An open-addressing table with linear probing: a slot keeps the full hash, the number and the
 * place of the text, while the texts sit in a vector of their own.
 */
#include "platform/archive/StringTable.h"

#include "platform/archive/StringHash.h"

size_t StringTable::hashOf(QStringView text)
{
    return qHash(StringKey{text});
}

std::optional<quint64> StringTable::find(QStringView text, size_t hash) const
{
    // The slot count starts at 1024 and only doubles, so it stays a power of two and the mask
    // works as a modulo.
    const size_t mask = m_slots.size() - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
        const Slot& slot = m_slots[i];
        if (slot.text == 0)
            return std::nullopt;
        if (slot.hash == hash && QStringView(m_texts[slot.text - 1]) == text)
            return slot.number;
    }
}

void StringTable::insert(const QString& text, size_t hash, quint64 number)
{
    // Keeps at least half the slots empty, which is what ends the probe loops: the 513th text
    // turns 1024 slots into 2048.
    if (2 * (m_texts.size() + 1) > m_slots.size())
        grow();
    m_texts.push_back(text);
    const size_t mask = m_slots.size() - 1;
    size_t i = hash & mask;
    while (m_slots[i].text != 0)
        i = (i + 1) & mask;
    m_slots[i] = {hash, number, quint32(m_texts.size())};
}

// Twice the slots, each entry placed again by the hash it keeps.
void StringTable::grow()
{
    std::vector<Slot> grown(2 * m_slots.size());
    const size_t mask = grown.size() - 1;
    for (const Slot& slot : m_slots) {
        if (slot.text == 0)
            continue;
        size_t i = slot.hash & mask;
        while (grown[i].text != 0)
            i = (i + 1) & mask;
        grown[i] = slot;
    }
    m_slots = std::move(grown);
}
