#pragma once

#include <QtGlobal>

#include <algorithm>
#include <memory>
#include <vector>

// An array of plain values that grows a block at a time and never moves what it holds:
// growing costs no copies, and each page is touched once. For the archive's tables of
// millions of references, offsets and numbers. Grown by push_back(), or, for tables looked
// up by index, by growTo(); read back by index or piece by piece where the values lie
// contiguously. One thread.
template <class T>
class ChunkedArray {
public:
    static constexpr int blockBits = 16;
    static constexpr size_t blockSize = size_t(1) << blockBits;

    size_t size() const { return m_size; }

    T& operator[](size_t i) { return m_blocks[i >> blockBits][i & (blockSize - 1)]; }
    const T& operator[](size_t i) const { return m_blocks[i >> blockBits][i & (blockSize - 1)]; }

    void push_back(T value)
    {
        if ((m_size & (blockSize - 1)) == 0 && (m_size >> blockBits) == m_blocks.size())
            m_blocks.push_back(std::make_unique_for_overwrite<T[]>(blockSize));
        (*this)[m_size++] = value;
    }

    // Makes the array at least n long; what it gains is zero.
    void growTo(size_t n)
    {
        while (m_blocks.size() * blockSize < n)
            m_blocks.push_back(std::make_unique<T[]>(blockSize));
        m_size = std::max(m_size, n);
    }

    // Calls visit(const T* values, size_t count) for the contiguous pieces of [first, first + count).
    template <class Visit>
    void forEachPiece(size_t first, size_t count, const Visit& visit) const
    {
        while (count > 0) {
            const size_t inBlock = std::min(count, blockSize - (first & (blockSize - 1)));
            visit(&(*this)[first], inBlock);
            first += inBlock;
            count -= inBlock;
        }
    }

private:
    std::vector<std::unique_ptr<T[]>> m_blocks;
    size_t m_size = 0;
};
