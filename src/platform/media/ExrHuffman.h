#pragma once

// Internal to the media engine: the Huffman stage of OpenEXR's PIZ compression.
// A block holds the packed code lengths (6 bits each, runs of zero lengths
// shortened), then the canonical codes, most significant bit first; one symbol
// stands for "repeat the last value", followed by an 8-bit count.
#include <QtGlobal>

#include <vector>

class ExrHuffmanDecoder {
public:
    // Fills out with exactly count values decoded from the block; false when the
    // block is damaged or decodes to any other number of values. Never reads or
    // writes outside the two buffers.
    bool decode(const uchar* in, qsizetype size, quint16* out, qsizetype count);

private:
    struct LongCode {
        quint64 code;
        int length;
        quint32 symbol;
    };
    bool readLengths(const uchar** in, const uchar* end, quint32 first, quint32 last);
    bool buildTable(quint32 first);
    bool decodeCodes(const uchar* in, qint64 bitCount, quint32 runSymbol, quint16* out, qsizetype count) const;
    bool findLong(quint32 entry, quint64 bits, int buffered, quint32* symbol, int* length) const;

    // Kept between blocks so a frame of many blocks allocates once.
    std::vector<quint8> m_lengths;               // of the symbols first..last
    std::vector<quint32> m_coded;                // those of them with a code, in order
    std::vector<quint32> m_table;                // by the next 14 bits: symbol and length, or a long list
    std::vector<std::vector<LongCode>> m_long;   // codes longer than the table's bits, by their prefix
};
