#pragma once

// Internal to the media engine: OpenEXR's PIZ compression undone for one block.
// The block's values are mapped onto a dense range (a bitmap of the values used),
// Huffman coded, and each channel's 16-bit words wavelet transformed.
#include "ExrHuffman.h"

#include <vector>

class ExrPizDecoder {
public:
    struct Channel {
        int width = 0;
        int lines = 0;
        int words = 1;  // 16-bit words per value: 1 for half, 2 for float and uint
    };

    // Fills out with each channel's lines in turn (channel after channel, not
    // line after line), each 16-bit word as its index into values(): mapping
    // them is left to the reader, which can do it as it converts them. False
    // when the block is damaged or does not fill out exactly.
    bool decode(const uchar* in, qsizetype size, const std::vector<Channel>& channels, quint16* out,
                qsizetype count);
    // The block's words by index: the first valueCount() entries are its
    // values, the rest of the 65,536 zero.
    const std::vector<quint16>& values() const { return m_lut; }
    int valueCount() const { return m_lutUsed; }

private:
    ExrHuffmanDecoder m_huffman;
    std::vector<quint16> m_lut;
    int m_lutUsed = 0;  // entries of m_lut that may be non-zero
};
