#include "platform/archive/ArchiveImage.h"

#include <QBuffer>

ArchiveImage ArchiveImage::named(const QString& name)
{
    ArchiveImage image;
    image.m_name = name;
    return image;
}

ArchiveImage ArchiveImage::fromImage(const QImage& image)
{
    ArchiveImage result;
    if (image.isNull())
        return result;
    // A picture without transparency (a frame grab) is kept as JPEG: a third of PNG's bytes
    // at a twentieth of its encoding time, and at a thumbnail's size no visible loss.
    QBuffer buffer(&result.m_encoded);
    buffer.open(QIODevice::WriteOnly);
    if (image.hasAlphaChannel() || !image.save(&buffer, "JPEG", jpegQuality)) {
        buffer.close();
        buffer.open(QIODevice::WriteOnly);  // emptied
        image.save(&buffer, "PNG");
    }
    result.m_size = QSizeF(image.size()) / image.devicePixelRatio();
    return result;
}

ArchiveImage ArchiveImage::fromEncoded(const QByteArray& encoded, const QSizeF& size)
{
    ArchiveImage image;
    image.m_encoded = encoded;
    image.m_size = size;
    return image;
}

QImage ArchiveImage::image() const
{
    return m_encoded.isEmpty() ? QImage() : QImage::fromData(m_encoded);
}
