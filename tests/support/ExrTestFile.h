#pragma once

#include <QByteArray>
#include <QList>
#include <QPoint>
#include <QString>

#include <functional>

// OpenEXR files the ffmpeg command line cannot write (PIZ and B44 compression,
// tiles, chosen channels, data windows inside the display window, any bit
// pattern), written with the OpenEXR library.
struct ExrTestFile {
    enum Compression { None = 0, Rle = 1, Zips = 2, Zip = 3, Piz = 4, B44 = 6 };
    struct Channel {
        QByteArray name;
        bool half = true;
    };

    int width = 16;   // of the display window
    int height = 16;
    QList<Channel> channels = {{"B"}, {"G"}, {"R"}};
    int compression = Piz;
    bool tiled = false;
    QPoint dataOffset;  // the data window's corner; it ends where the display window ends
    // The bits of each value: a half's in the low 16 bits.
    std::function<quint32(int channel, int x, int y)> bits = [](int, int, int) { return 0u; };

    // Writes the file and returns its bytes; empty when it could not be written.
    QByteArray write(const QString& path) const;
};
