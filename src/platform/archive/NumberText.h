#pragma once

#include <QByteArray>
#include <QString>

#include <cstring>

// Short texts of numbers and punctuation, the form in which archives store points, sizes,
// rectangles ("{12, 3.5}") and colour components ("1 0.5 0"), built in place without a
// string for each piece. A number is written as C's %.Ng writes it, N being the significant
// digits given at construction; a whole number below 2^53 as an integer, which is the same
// text, only faster. At most 256 characters; a plain value for one thread.
class NumberText {
public:
    explicit NumberText(int significantDigits = 17) : m_digits(significantDigits) {}

    template <size_t N>
    NumberText& operator<<(const char (&punctuation)[N])
    {
        Q_ASSERT(m_size + qsizetype(N - 1) <= qsizetype(sizeof m_text));
        std::memcpy(m_text + m_size, punctuation, N - 1);
        m_size += qsizetype(N - 1);
        return *this;
    }
    NumberText& operator<<(double v);

    QString text() const { return QString::fromLatin1(m_text, m_size); }
    QByteArray bytes() const { return QByteArray(m_text, m_size); }

private:
    int m_digits;
    char m_text[256];
    qsizetype m_size = 0;
};
