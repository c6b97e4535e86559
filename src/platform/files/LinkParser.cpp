/*
 * Takes a link apart in stages: length check, scheme, percent-decoding, command, then the
 * comma-separated list. Splitting works on bytes, and each piece is turned into text on its own,
 * so one undecodable piece does not spoil the others. An unknown command or a foreign scheme
 * returns early with no pieces.
 */
#include "LinkParser.h"

#include <QByteArray>
#include <QStringDecoder>

namespace LinkParser {

namespace {
const QByteArray scheme = QByteArrayLiteral("tellreel://");

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// "%XX" becomes its byte; a "%" not followed by two hex digits stays as it is.
QByteArray percentDecoded(QByteArrayView text)
{
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // "%2C" becomes ",", while the "%" in "100%" or "%zz" is copied and the scan goes on with
        // the next byte.
        if (text[i] == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0) {
            out += char(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

ParsedLink::Piece pieceFrom(QByteArrayView bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    ParsedLink::Piece piece;
    // The assignment is what runs the conversion, so hasError has an answer only after it.
    // Stateless makes a sequence cut off at the end count as an error.
    piece.path = decoder(bytes);
    piece.decodable = !decoder.hasError() && !bytes.contains('\0');
    return piece;
}

// The next non-empty "/"-separated component at or after `from`: its start and end.
std::pair<qsizetype, qsizetype> nextComponent(QByteArrayView text, qsizetype from)
{
    // "//a/b" from 0 gives {2, 3}. With nothing left, both positions are the text's size, which
    // makes an empty component.
    while (from < text.size() && text[from] == '/')
        ++from;
    qsizetype end = from;
    while (end < text.size() && text[end] != '/')
        ++end;
    return {from, end};
}

ParsedLink::Command commandNamed(QByteArrayView name)
{
    if (name == QByteArrayView("addplaylist"))
        return ParsedLink::Command::AddPlaylist;
    if (name == QByteArrayView("playmedia"))
        return ParsedLink::Command::PlayMedia;
    if (name == QByteArrayView("link"))
        return ParsedLink::Command::Link;
    return ParsedLink::Command::Unknown;
}
}

qsizetype lengthOf(const QString& text)
{
    // UTF-8 needs at least one byte per UTF-16 unit, so a text too long in
    // units is too long in bytes without converting it.
    if (text.size() > maximumLength)
        return text.size();
    return text.toUtf8().size();
}

ParsedLink parse(const QString& text)
{
    ParsedLink link;
    if (lengthOf(text) > maximumLength) {
        link.command = ParsedLink::Command::TooLong;
        return link;
    }
    QByteArray bytes = text.toUtf8();
    while (bytes.endsWith('\r') || bytes.endsWith('\n'))
        bytes.chop(1);
    if (bytes.size() < scheme.size() || QByteArrayView(bytes).first(scheme.size()).compare(scheme, Qt::CaseInsensitive) != 0)
        return link;

    // Decoding comes before splitting, so an encoded separator separates too: "a%2Cb" gives two
    // pieces. The views below point into rest, which must outlive them.
    const QByteArray rest = percentDecoded(QByteArrayView(bytes).sliced(scheme.size()));
    auto [commandStart, commandEnd] = nextComponent(rest, 0);
    link.command = commandNamed(QByteArrayView(rest).sliced(commandStart, commandEnd - commandStart));
    if (link.command == ParsedLink::Command::Unknown)
        return link;

    qsizetype listStart = commandEnd;
    if (link.command == ParsedLink::Command::AddPlaylist) {
        // For "addplaylist/Mix/a,b" the command ends at 11 and the name spans 12 to 15. The list
        // is then "/a,b", giving "/a" and "b".
        auto [nameStart, nameEnd] = nextComponent(rest, commandEnd);
        link.playlistName = QString::fromUtf8(QByteArrayView(rest).sliced(nameStart, nameEnd - nameStart)).remove(QChar(0));
        listStart = nameEnd;
    }

    const QByteArrayView list = QByteArrayView(rest).sliced(listStart);
    qsizetype start = 0;
    // i runs up to the size itself so that the end closes the last piece. An empty list therefore
    // gives one empty piece.
    for (qsizetype i = 0; i <= list.size(); ++i) {
        if (i == list.size() || list[i] == ',') {
            link.pieces << pieceFrom(list.sliced(start, i - start));
            start = i + 1;
        }
    }
    return link;
}

}
