// exr_piz IN OUT: rewrites an OpenEXR file with PIZ compression, which the ffmpeg
// command line cannot write; the pixels and the header's other attributes stay.
#include <ImfChannelList.h>
#include <ImfFrameBuffer.h>
#include <ImfHeader.h>
#include <ImfInputFile.h>
#include <ImfOutputFile.h>

#include <cstdio>
#include <exception>
#include <vector>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fputs("usage: exr_piz IN OUT\n", stderr);
        return 2;
    }
    try {
        Imf::InputFile in(argv[1]);
        const Imath::Box2i window = in.header().dataWindow();
        const long width = window.max.x - window.min.x + 1;
        const long height = window.max.y - window.min.y + 1;
        std::vector<std::vector<char>> planes;
        Imf::FrameBuffer buffer;
        // Gives each channel a tightly packed plane of its own, in the channel's own pixel type,
        // so no values are converted.
        for (auto channel = in.header().channels().begin(); channel != in.header().channels().end(); ++channel) {
            const Imf::PixelType type = channel.channel().type;
            const long size = type == Imf::HALF ? 2 : 4;
            std::vector<char>& plane = planes.emplace_back(std::size_t(width * height * size));
            // OpenEXR addresses a pixel by its absolute coordinates, so the base is shifted back
            // by the window's corner. With corner (10, 20), width 100 and HALF, the base is 4020
            // bytes before the plane, and pixel (10, 20) lands at 10 * 2 + 20 * 200 - 4020 = 0.
            char* origin = plane.data() - (window.min.y * width + window.min.x) * size;
            buffer.insert(channel.name(), Imf::Slice(type, origin, std::size_t(size), std::size_t(width * size)));
        }
        in.setFrameBuffer(buffer);
        in.readPixels(window.min.y, window.max.y);
        Imf::Header header = in.header();
        header.compression() = Imf::PIZ_COMPRESSION;
        Imf::OutputFile out(argv[2], header);
        // The copied header keeps the data window, so the same slices serve for writing.
        // readPixels takes the first and last line, writePixels a number of lines.
        out.setFrameBuffer(buffer);
        out.writePixels(int(height));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "exr_piz: %s\n", e.what());
        return 1;
    }
    return 0;
}
