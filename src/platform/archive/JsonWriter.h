#pragma once

#include <QByteArray>
#include <QString>

#include <limits>
#include <vector>

// Writes JSON text (UTF-8, two-space indentation) in the order it is given, so keys keep
// their order and 64-bit integers their every digit. Reals are written in their shortest
// exact form and always with a decimal point or an exponent, so that they read back as
// reals; NaN and the infinities, which JSON lacks, are written as {"$real": "nan"} and so on.
//
// Once the text passes maxBytes, further keys and values are dropped but every open
// container is still closed, so the text stays valid JSON; truncated() tells. Callers
// keep the nesting balanced (each begin has its end, each key its value). One thread.
class JsonWriter {
public:
    explicit JsonWriter(qsizetype maxBytes = std::numeric_limits<qsizetype>::max(), int indentLevel = 0);

    void beginObject();
    void endObject();
    void beginArray();
    void endArray();
    void key(const QString& name);

    void null();
    void boolean(bool value);
    void integer(qint64 value);
    void unsignedInteger(quint64 value);
    void real(double value);
    // Written with the digits a float needs, so 23.976f reads 23.976.
    void real32(float value);
    void string(const QString& value);
    // A string holding the bytes in base64.
    void base64(const QByteArray& bytes);
    // A value already in JSON, as made by a writer whose indentLevel is this writer's
    // current depth; it counts as one value.
    void json(const QByteArray& text);
    int depth() const { return m_baseIndent + int(m_levels.size()); }

    bool truncated() const { return m_truncated; }
    const QByteArray& text() const { return m_out; }

private:
    struct Level {
        bool isObject;
        bool written;   // the opener reached the text, so the closer must too
        bool empty = true;
    };

    bool beginValue();
    void raw(const char* text, qsizetype size);
    void realText(const char* digits, qsizetype size);
    void quoted(const QString& value);
    void newline(int depth);
    void open(char opener, bool isObject);
    void close(char closer);

    QByteArray m_out;
    qsizetype m_maxBytes;
    int m_baseIndent;
    std::vector<Level> m_levels;
    bool m_afterKey = false;
    bool m_truncated = false;
};
