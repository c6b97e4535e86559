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
    QBuffer buffer(&result.m_encoded);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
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
