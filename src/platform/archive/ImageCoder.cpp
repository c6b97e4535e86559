/*
 * Converts between an ArchiveImage and the keyed fields of an archived image, which carries either
 * a name or encoded bytes. Encoding puts the bytes in a bitmap object inside two nested arrays.
 * Decoding tries the name first, then searches the nested lists depth first for a representation
 * that has bytes, and reads the size only once bytes were found.
 */
#include "platform/archive/ImageCoder.h"

#include "platform/archive/ArchivedObject.h"
#include "platform/archive/KeyedArchiver.h"
#include "platform/archive/KeyedUnarchiver.h"
#include "platform/archive/NumberText.h"
#include "platform/archive/ValueClassDecoder.h"

#include <QSet>

namespace {

const QString repsKey = QStringLiteral("NSReps");
const QString tiffKey = QStringLiteral("NSTIFFRepresentation");

// The first bitmap's bytes among the representations, which Apple nests in arrays. An
// array referred to again is not looked into again.
QByteArray bitmapData(const QVariant& value, int depth, QSet<const void*>& seen)
{
    // Bounds the recursion on odd input. The layout encode() writes needs depth 2: outer list 0,
    // inner list 1, bitmap 2.
    if (depth > 4)
        return {};
    if (const auto rep = archivableCast<ArchivedObject>(value)) {
        const QVariant data = rep->value(tiffKey);
        // A representation without usable bytes gives an empty array, which makes the caller's
        // loop go on to the next item.
        return data.typeId() == QMetaType::QByteArray ? data.toByteArray() : QByteArray();
    }
    if (value.typeId() != QMetaType::QVariantList)
        return {};
    const QVariantList list = value.toList();
    // Copies of a QVariantList share their storage, so the address of the first element identifies
    // the list. The outermost value keeps the lists alive during the search, so an address is not
    // reused for another one.
    if (list.isEmpty() || seen.contains(list.constData()))
        return {};
    seen.insert(list.constData());
    for (const QVariant& item : list)
        if (QByteArray data = bitmapData(item, depth + 1, seen); !data.isEmpty())
            return data;
    return {};
}

QString sizeText(const QSizeF& size)
{
    return (NumberText() << "{" << size.width() << ", " << size.height() << "}").text();
}

}

PlistValue ImageCoder::encode(const ArchiveImage& image, KeyedArchiver& coder)
{
    if (image.isNull())
        return PlistValue::uid(0);
    const QStringList chain{QStringLiteral("NSImage"), QStringLiteral("NSObject")};
    if (image.isNamed())
        return coder.encodeClassObject(chain.first(), chain, [&] { coder.encodeString(image.name(), QStringLiteral("NSName")); });
    // NSReps: [[0, bitmap]], two mutable arrays around the representation.
    static const QStringList arrayChain{QStringLiteral("NSMutableArray"), QStringLiteral("NSArray"), QStringLiteral("NSObject")};
    static const QStringList bitmapChain{QStringLiteral("NSBitmapImageRep"), QStringLiteral("NSImageRep"), QStringLiteral("NSObject")};
    // Takes a callable rather than finished items: it runs inside the array's own callback, so
    // nested objects are encoded while the fields of the one around them are being written.
    const auto array = [&](const auto& items) {
        return coder.encodeClassObject(arrayChain.first(), arrayChain, [&] {
            coder.encodePlistValue(PlistValue::array(items()), QStringLiteral("NS.objects"));
        });
    };
    return coder.encodeClassObject(chain.first(), chain, [&] {
        coder.encodeInt32(0x20C00000, QStringLiteral("NSImageFlags"));
        // An empty size gets no key; decode() falls back to a default QSizeF when it can parse no
        // pair.
        if (!image.size().isEmpty())
            coder.encodeObject(sizeText(image.size()), QStringLiteral("NSSize"));
        const PlistValue reps = array([&] {
            const PlistValue inner = array([&] {
                // The zero stands before the bitmap in the inner array; bitmapData() passes over
                // items that are neither a representation nor a list.
                const PlistValue zero = coder.objectReference(0);
                const PlistValue bitmap = coder.encodeClassObject(bitmapChain.first(), bitmapChain, [&] {
                    coder.encodeObject(image.encoded(), tiffKey);
                });
                return std::vector<PlistValue>{zero, bitmap};
            });
            return std::vector<PlistValue>{inner};
        });
        coder.encodePlistValue(reps, repsKey);
    });
}

std::optional<QVariant> ImageCoder::decode(KeyedUnarchiver& coder)
{
    const QVariant name = coder.decodeObject(QStringLiteral("NSName"));
    // A non-empty name wins, and the representations are then not looked at.
    if (name.typeId() == QMetaType::QString && !name.toString().isEmpty())
        return QVariant::fromValue(ArchiveImage::named(name.toString()));
    QSet<const void*> seen;
    const QByteArray data = bitmapData(coder.decodeObject(repsKey), 0, seen);
    if (data.isEmpty())
        return std::nullopt;
    const auto size = ValueClassDecoder::parsePair(coder.decodeObject(QStringLiteral("NSSize")).toString());
    return QVariant::fromValue(ArchiveImage::fromEncoded(data, size ? QSizeF(size->x(), size->y()) : QSizeF()));
}
