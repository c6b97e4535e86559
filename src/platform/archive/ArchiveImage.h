#pragma once

#include <QByteArray>
#include <QImage>
#include <QMetaType>
#include <QSizeF>
#include <QString>

// An image as archived (NSImage): either the name of an application image, which the
// application resolves itself, or encoded pixels (JPEG or PNG for images we make, TIFF or
// others in older files), decoded on demand. A plain value; copy freely.
class ArchiveImage {
public:
    static constexpr int jpegQuality = 90;

    ArchiveImage() = default;
    static ArchiveImage named(const QString& name);
    // Encodes an image without an alpha channel as JPEG of jpegQuality, one with it as PNG;
    // a null image gives a null value.
    static ArchiveImage fromImage(const QImage& image);
    static ArchiveImage fromEncoded(const QByteArray& encoded, const QSizeF& size = {});

    bool isNull() const { return m_name.isEmpty() && m_encoded.isEmpty(); }
    bool isNamed() const { return !m_name.isEmpty(); }
    const QString& name() const { return m_name; }
    const QByteArray& encoded() const { return m_encoded; }
    // The display size in points, as archived; empty when unknown.
    QSizeF size() const { return m_size; }
    // The pixels, or a null image for named images and undecodable data.
    QImage image() const;

    bool operator==(const ArchiveImage&) const = default;

private:
    QString m_name;
    QByteArray m_encoded;
    QSizeF m_size;
};

Q_DECLARE_METATYPE(ArchiveImage)
