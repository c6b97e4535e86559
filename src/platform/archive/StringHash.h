#pragma once

#include <QHashFunctions>
#include <QStringView>

#include <cstring>

// A string as a hash key for the archive's own tables, with a hash cheaper than Qt's
// for the short keys and names archives are made of. The view must outlive the table.
struct StringKey {
    QStringView text;
    bool operator==(const StringKey& other) const { return text == other.text; }
};

inline size_t qHash(const StringKey& key, size_t seed = 0) noexcept
{
    const char* p = reinterpret_cast<const char*>(key.text.utf16());
    size_t n = size_t(key.text.size()) * 2;
    quint64 h = 0x9E3779B97F4A7C15ull ^ seed ^ n;
    for (; n >= 8; n -= 8, p += 8) {
        quint64 word;
        std::memcpy(&word, p, 8);
        h = (h ^ word) * 0xFF51AFD7ED558CCDull;
        h ^= h >> 32;
    }
    quint64 tail = 0;
    if (n > 0)
        std::memcpy(&tail, p, n);
    h = (h ^ tail) * 0xC4CEB9FE1A85EC53ull;
    return size_t(h ^ (h >> 29));
}
