#pragma once

#include <QImage>

// A frame with every 8-bit value in each channel, in different mixtures: a grade that is
// wrong at any level shows on it.
inline QImage everyLevelFrame()
{
    QImage image(256, 32, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x, (x * 7 + y * 13) % 256, (255 - x + y * 29) % 256));
    return image;
}
