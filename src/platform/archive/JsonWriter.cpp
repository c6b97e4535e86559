/*
 * Appends JSON text to a byte array while a stack of levels tracks the open containers. Keys and
 * values pass through beginValue(), which places commas and line breaks and decides whether an
 * item is written or dropped; a written key sets a flag that lets its value follow without a
 * second separator. A container pushes a level even when it is dropped, so that ends still match
 * begins and its contents are dropped with it.
 */
#include "platform/archive/JsonWriter.h"

#include <charconv>
#include <cmath>
#include <cstring>

JsonWriter::JsonWriter(qsizetype maxBytes, int indentLevel)
    : m_maxBytes(maxBytes)
    , m_baseIndent(indentLevel)
{
}

void JsonWriter::raw(const char* text, qsizetype size)
{
    m_out.append(text, size);
}

void JsonWriter::newline(int depth)
{
    m_out.append('\n');
    m_out.append(qsizetype(2) * (m_baseIndent + depth), ' ');
}

// Places the separator and indentation for the next key or array element; false when it
// is to be dropped. The value of a written key is always written.
bool JsonWriter::beginValue()
{
    // Returning before the size test is what keeps a key from being left without its value when
    // the key itself passed the limit.
    if (m_afterKey) {
        m_afterKey = false;
        return true;
    }
    // Inside a dropped container nothing may be written, since its opener is not in the text.
    if (!m_levels.empty() && !m_levels.back().written)
        return false;
    // The size is tested before an item is added, so the text may pass maxBytes by that item and
    // by the closers still due. Once set, the flag stays, so a shorter item later cannot slip in
    // after a gap.
    if (m_out.size() > m_maxBytes)
        m_truncated = true;
    if (m_truncated)
        return false;
    if (!m_levels.empty()) {
        Level& level = m_levels.back();
        if (!level.empty)
            m_out.append(',');
        level.empty = false;
        newline(int(m_levels.size()));
    }
    return true;
}

void JsonWriter::key(const QString& name)
{
    // A dropped key leaves m_afterKey unset, so its value meets the same tests in beginValue() and
    // is dropped as well.
    if (!beginValue())
        return;
    quoted(name);
    m_out.append(": ");
    m_afterKey = true;
}

void JsonWriter::open(char opener, bool isObject)
{
    const bool written = beginValue();
    if (written)
        m_out.append(opener);
    // Pushed after beginValue(), which has to place the separator by the state of the enclosing
    // level.
    m_levels.push_back({isObject, written});
}

void JsonWriter::close(char closer)
{
    const Level level = m_levels.back();
    // Popped before the line break, so that the closer is indented like the line its container
    // began on. An empty container closes right after its opener, as in "[]".
    m_levels.pop_back();
    if (!level.written)
        return;
    if (!level.empty)
        newline(int(m_levels.size()));
    m_out.append(closer);
}

void JsonWriter::beginObject() { open('{', true); }
void JsonWriter::endObject() { close('}'); }
void JsonWriter::beginArray() { open('[', false); }
void JsonWriter::endArray() { close(']'); }

void JsonWriter::null()
{
    if (beginValue())
        raw("null", 4);
}

void JsonWriter::boolean(bool value)
{
    if (beginValue())
        value ? raw("true", 4) : raw("false", 5);
}

void JsonWriter::integer(qint64 value)
{
    if (!beginValue())
        return;
    // Room enough: the longest 64-bit integers take 20 characters, sign included.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    raw(digits, end - digits);
}

void JsonWriter::unsignedInteger(quint64 value)
{
    if (!beginValue())
        return;
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    raw(digits, end - digits);
}

void JsonWriter::realText(const char* digits, qsizetype size)
{
    raw(digits, size);
    // The shortest form of 1.0 is "1", which would read back as an integer, so it becomes "1.0";
    // "1e+20" stays as it is.
    if (!std::memchr(digits, '.', size_t(size)) && !std::memchr(digits, 'e', size_t(size)))
        raw(".0", 2);
}

void JsonWriter::real(double value)
{
    if (!std::isfinite(value)) {
        // Built from the public calls, so the separators, the size limit and a preceding key are
        // handled as for any object.
        beginObject();
        key(QStringLiteral("$real"));
        string(std::isnan(value) ? QStringLiteral("nan") : value > 0 ? QStringLiteral("inf") : QStringLiteral("-inf"));
        endObject();
        return;
    }
    if (!beginValue())
        return;
    char digits[32];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    realText(digits, end - digits);
}

void JsonWriter::real32(float value)
{
    // NaN and the infinities survive widening to double, so real() can write them.
    if (!std::isfinite(value))
        return real(double(value));
    if (!beginValue())
        return;
    char digits[32];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    realText(digits, end - digits);
}

void JsonWriter::string(const QString& value)
{
    if (beginValue())
        quoted(value);
}

void JsonWriter::base64(const QByteArray& bytes)
{
    if (!beginValue())
        return;
    // The base64 alphabet holds no quote, backslash or control character, so no escaping is
    // needed.
    m_out.append('"').append(bytes.toBase64()).append('"');
}

void JsonWriter::json(const QByteArray& text)
{
    if (beginValue())
        m_out.append(text);
}

void JsonWriter::quoted(const QString& value)
{
    static const char hex[] = "0123456789abcdef";
    m_out.append('"');
    const char16_t* s = reinterpret_cast<const char16_t*>(value.utf16());
    const qsizetype n = value.size();
    for (qsizetype i = 0; i < n; ++i) {
        char32_t c = s[i];
        if (c == u'"' || c == u'\\') {
            m_out.append('\\').append(char(c));
        } else if (c == u'\n') {
            m_out.append("\\n", 2);
        } else if (c == u'\t') {
            m_out.append("\\t", 2);
        } else if (c == u'\r') {
            m_out.append("\\r", 2);
        } else if (c < 0x20) {
            const char escaped[] = {'\\', 'u', '0', '0', hex[c >> 4], hex[c & 15]};
            m_out.append(escaped, 6);
        } else if (c < 0x80) {
            m_out.append(char(c));
        } else if (c < 0x800) {
            m_out.append(char(0xc0 | (c >> 6))).append(char(0x80 | (c & 0x3f)));
        } else if (c >= 0xd800 && c <= 0xdfff) {
            // A pair is a high surrogate followed by a low one. The index test comes before the
            // look at the next unit, so a high surrogate at the end counts as lone.
            const bool paired = c <= 0xdbff && i + 1 < n && s[i + 1] >= 0xdc00 && s[i + 1] <= 0xdfff;
            if (!paired) {
                // A lone surrogate has no UTF-8 form; the escape keeps it.
                const char escaped[] = {'\\', 'u', hex[c >> 12], hex[(c >> 8) & 15], hex[(c >> 4) & 15], hex[c & 15]};
                m_out.append(escaped, 6);
                continue;
            }
            // Joins the halves and steps over the second one: d83d de00 gives 0x10000 + 0xf400 +
            // 0x200 = 0x1f600, which then takes four bytes.
            c = 0x10000 + ((c - 0xd800) << 10) + (s[++i] - 0xdc00);
            m_out.append(char(0xf0 | (c >> 18))).append(char(0x80 | ((c >> 12) & 0x3f)));
            m_out.append(char(0x80 | ((c >> 6) & 0x3f))).append(char(0x80 | (c & 0x3f)));
        } else {
            // The remaining units take three bytes: 0x20ac becomes e2 82 ac.
            m_out.append(char(0xe0 | (c >> 12))).append(char(0x80 | ((c >> 6) & 0x3f))).append(char(0x80 | (c & 0x3f)));
        }
    }
    m_out.append('"');
}
