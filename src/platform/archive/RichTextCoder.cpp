/*
 * Writes a RichText as an archived attributed string and reads it back. The text goes under
 * NSString and the attributes under NSAttributes: a single dictionary for one run, a list of
 * distinct dictionaries for several. With several runs, NSAttributeInfo adds a packed pair for
 * each run, its length and its slot in that list. The absence of that key is what tells decode()
 * to expect a single dictionary. attributes() and runFrom() translate one run in each direction
 * and must agree on keys and value types.
 */
#include "platform/archive/RichTextCoder.h"

#include "platform/archive/ArchivedObject.h"
#include "platform/archive/KeyedUnarchiver.h"
#include "platform/archive/PackedVarints.h"

#include <QColor>
#include <QUrl>

#include <array>

namespace {

const QString fontKey = QStringLiteral("NSFont");
const QString colorKey = QStringLiteral("NSColor");
const QString underlineKey = QStringLiteral("NSUnderline");
const QString linkKey = QStringLiteral("NSLink");

// Bold and italic have no entries of their own in the dictionary; they travel as a suffix of the
// font name, which applyFontName() takes apart again. Family "Georgia" with both set gives
// "Georgia-BoldItalic".
QString fontName(const RichTextRun& run)
{
    // A run may have a size or style but no family, and the archived font needs a name. Such a run
    // comes back with this family set.
    const QString family = run.fontFamily.isEmpty() ? QStringLiteral("Helvetica") : run.fontFamily;
    if (run.bold && run.italic)
        return family + QStringLiteral("-BoldItalic");
    if (run.bold)
        return family + QStringLiteral("-Bold");
    if (run.italic)
        return family + QStringLiteral("-Italic");
    return family;
}

QVariantMap attributes(const RichTextRun& run)
{
    QVariantMap map;
    // Any one of the four needs a font object, because that is where all of them are stored.
    if (!run.fontFamily.isEmpty() || run.fontSize > 0 || run.bold || run.italic) {
        auto font = std::make_shared<ArchivedObject>(fontKey, QStringList{fontKey, QStringLiteral("NSObject")});
        font->setValue(QStringLiteral("NSName"), fontName(run));
        // A run without a size is written as 12 points and is read back with that size.
        font->setValue(QStringLiteral("NSSize"), run.fontSize > 0 ? run.fontSize : 12.0);
        font->setValue(QStringLiteral("NSfFlags"), 16);
        map.insert(fontKey, archivableVariant(font));
    }
    if (run.color.isValid())
        map.insert(colorKey, run.color);
    if (run.underline)
        map.insert(underlineKey, 1);
    if (!run.link.isEmpty())
        map.insert(linkKey, run.link);
    return map;
}

// Splits at the last dash, and only when a known style follows: "Georgia-Bold" becomes family
// "Georgia" in bold, while "Some-Font" stays whole as the family. A name without a dash, or with
// one only at its start, leaves the style empty, which is not in the list either.
void applyFontName(const QString& name, RichTextRun* run)
{
    const qsizetype dash = name.lastIndexOf(QLatin1Char('-'));
    const QString style = dash > 0 ? name.mid(dash + 1) : QString();
    static const QStringList styles{QStringLiteral("Bold"), QStringLiteral("Italic"), QStringLiteral("Oblique"),
                                    QStringLiteral("BoldItalic"), QStringLiteral("BoldOblique"), QStringLiteral("Regular"),
                                    QStringLiteral("Roman"), QStringLiteral("Light"), QStringLiteral("Medium")};
    if (!styles.contains(style)) {
        run->fontFamily = name;
        return;
    }
    run->fontFamily = name.left(dash);
    // Combined styles set both flags. Regular, Roman, Light and Medium are cut from the family and
    // set neither.
    run->bold = style.contains(QLatin1String("Bold"));
    run->italic = style.contains(QLatin1String("Italic")) || style.contains(QLatin1String("Oblique"));
}

// Anything that is not a map gives a run without attributes. The length stays 0 for the caller to
// fill in.
RichTextRun runFrom(const QVariant& value)
{
    RichTextRun run;
    const QVariantMap map = value.toMap();
    if (const auto font = archivableCast<ArchivedObject>(map.value(fontKey))) {
        applyFontName(font->value(QStringLiteral("NSName")).toString(), &run);
        run.fontSize = font->value(QStringLiteral("NSSize")).toDouble();
    }
    const QVariant color = map.value(colorKey);
    // The type is tested because QVariant would also convert other types, such as a string, to a
    // colour.
    if (color.typeId() == QMetaType::QColor)
        run.color = color.value<QColor>();
    // Any underline value other than 0 counts as underlined.
    run.underline = map.value(underlineKey).toLongLong() != 0;
    const QVariant link = map.value(linkKey);
    // A link may be archived as a URL or as plain text; other types are ignored.
    if (link.typeId() == QMetaType::QUrl)
        run.link = link.toUrl();
    else if (link.typeId() == QMetaType::QString)
        run.link = QUrl(link.toString());
    return run;
}

// A run's attributes written once for the whole archive: notes share a handful of them.
// The identity holds every attribute that attributes() writes.
PlistValue attributesReference(KeyedArchiver& coder, const RichTextRun& run)
{
    const auto append = [](QByteArray& to, const auto& field) { to.append(reinterpret_cast<const char*>(&field), sizeof field); };
    // An attribute added to attributes() has to be added here as well, or runs that differ only in
    // it would share one archived object.
    QByteArray identity;
    append(identity, run.fontSize);
    append(identity, quint64(run.color.isValid() ? quint64(run.color.toRgb().rgba64()) : 0));
    // The last flag tells fully transparent black from no colour at all, since both put 0 in the
    // colour field.
    append(identity, std::array<bool, 4>{run.bold, run.italic, run.underline, run.color.isValid()});
    for (const QByteArray& text : {run.fontFamily.toUtf8(), run.link.toEncoded()}) {
        // The length in front keeps the boundary between the two texts: "ab" with "c" must not
        // look like "a" with "bc".
        append(identity, text.size());
        identity += text;
    }
    return coder.uniqueObjectReference(identity, [&] { return QVariant(attributes(run)); });
}

}

PlistValue RichTextCoder::encode(const RichText& text, KeyedArchiver& coder, KeyedArchiver::ValueOptions options)
{
    const bool isMutable = options & KeyedArchiver::MutableContainers;
    const QStringList chain = isMutable
        ? QStringList{QStringLiteral("NSMutableAttributedString"), QStringLiteral("NSAttributedString"), QStringLiteral("NSObject")}
        : QStringList{QStringLiteral("NSAttributedString"), QStringLiteral("NSObject")};
    return coder.encodeClassObject(chain.first(), chain, [&] {
        coder.encodeObject(text.text(), QStringLiteral("NSString"), options & KeyedArchiver::MutableStrings);
        const QList<RichTextRun>& runs = text.runs();
        // Empty text is stored as its string alone. decode() then takes the single-run path with a
        // length of 0, and RichText drops that run.
        if (runs.isEmpty())
            return;
        if (runs.size() == 1) {
            coder.encodePlistValue(attributesReference(coder, runs.first()), QStringLiteral("NSAttributes"));
            return;
        }
        // Runs with equal attributes share a slot. Runs of 3 bold, 2 plain and 4 bold units give
        // two distinct entries and the info 3 0 2 1 4 0.
        QList<RichTextRun> distinct;
        QList<quint64> info;
        for (const RichTextRun& run : runs) {
            qsizetype slot = 0;
            while (slot < distinct.size() && !distinct.at(slot).sameAttributes(run))
                ++slot;
            // The search ended without a match, so slot is already the position that the appended
            // run will get.
            if (slot == distinct.size())
                distinct.append(run);
            info << quint64(run.length) << quint64(slot);
        }
        const PlistValue list = coder.encodeClassObject(
            QStringLiteral("NSMutableArray"),
            {QStringLiteral("NSMutableArray"), QStringLiteral("NSArray"), QStringLiteral("NSObject")}, [&] {
                std::vector<PlistValue> refs;
                // The order must stay that of distinct, because the slots in the info are
                // positions in this list.
                for (const RichTextRun& run : distinct)
                    refs.push_back(attributesReference(coder, run));
                coder.encodePlistValue(PlistValue::array(std::move(refs)), QStringLiteral("NS.objects"));
            });
        coder.encodePlistValue(list, QStringLiteral("NSAttributes"));
        coder.encodeObject(PackedVarints::encode(info), QStringLiteral("NSAttributeInfo"), KeyedArchiver::MutableContainers);
    });
}

std::optional<QVariant> RichTextCoder::decode(KeyedUnarchiver& coder)
{
    const QVariant string = coder.decodeObject(QStringLiteral("NSString"));
    // Without its string the object cannot be restored; damaged attributes below are treated more
    // leniently.
    if (string.typeId() != QMetaType::QString)
        return std::nullopt;
    const QString text = string.toString();
    const QVariant attrs = coder.decodeObject(QStringLiteral("NSAttributes"));
    if (!coder.containsValueForKey(QStringLiteral("NSAttributeInfo"))) {
        RichTextRun run = runFrom(attrs);
        run.length = text.size();
        return QVariant::fromValue(RichText(text, {run}));
    }
    const auto info = PackedVarints::decode(coder.decodeBytes(QStringLiteral("NSAttributeInfo")));
    // The numbers come in pairs, so an odd count means the data is damaged.
    if (!info || info->size() % 2 != 0)
        return std::nullopt;
    const QVariantList dictionaries = attrs.toList();
    QList<RichTextRun> runs;
    quint64 covered = 0;
    // Stops once the text is covered, so surplus pairs are neither used nor warned about.
    for (qsizetype i = 0; i + 1 < info->size() && covered < quint64(text.size()); i += 2) {
        const quint64 length = info->at(i);
        const quint64 slot = info->at(i + 1);
        if (slot >= quint64(dictionaries.size()))
            coder.addWarning(QStringLiteral("rich text run %1 names attributes %2 of %3").arg(i / 2).arg(slot).arg(dictionaries.size()));
        // A slot outside the list costs the run its attributes but not its place, so the runs
        // after it stay aligned with the text.
        RichTextRun run = slot < quint64(dictionaries.size()) ? runFrom(dictionaries.at(qsizetype(slot))) : RichTextRun();
        // The minimum is taken in 64 unsigned bits before the cast, so a huge length cannot turn
        // negative. covered never passes the text size, which keeps the subtraction from wrapping.
        // For a text of 5, lengths 3 and 9 become 3 and 2.
        run.length = qsizetype(std::min<quint64>(length, quint64(text.size()) - covered));
        covered += quint64(run.length);
        runs.append(run);
    }
    // If the lengths fall short of the text, the constructor covers the rest with a run without
    // attributes.
    return QVariant::fromValue(RichText(text, runs));
}
