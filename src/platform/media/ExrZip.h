#pragma once

// Internal to the media engine: OpenEXR's ZIP and RLE compressions undone for
// one block. Before the deflate or run-length stage the bytes were delta coded
// and their two halves interleaved; both are reversed here too.
#include <QtGlobal>

#include <memory>
#include <vector>

struct libdeflate_decompressor;

class ExrZipDecoder {
public:
    ExrZipDecoder();
    ~ExrZipDecoder();
    ExrZipDecoder(const ExrZipDecoder&) = delete;
    ExrZipDecoder& operator=(const ExrZipDecoder&) = delete;

    // Each fills out with exactly count bytes of the block's lines; false when
    // the block is damaged or holds any other number of bytes.
    bool inflate(const uchar* in, qsizetype size, uchar* out, qsizetype count);
    bool unrun(const uchar* in, qsizetype size, uchar* out, qsizetype count);

private:
    void reorder(uchar* out, qsizetype count);

    struct Freer {
        void operator()(libdeflate_decompressor* decompressor) const;
    };
    std::unique_ptr<libdeflate_decompressor, Freer> m_inflater;
    std::vector<uchar> m_scratch;
};
