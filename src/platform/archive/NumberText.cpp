#include "platform/archive/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstring>

NumberText& NumberText::operator<<(const char* punctuation)
{
    const size_t length = std::strlen(punctuation);
    Q_ASSERT(m_size + qsizetype(length) <= qsizetype(sizeof m_text));
    std::memcpy(m_text + m_size, punctuation, length);
    m_size += qsizetype(length);
    return *this;
}

NumberText& NumberText::operator<<(double v)
{
    char* const end = m_text + sizeof m_text;
    const std::to_chars_result written = std::abs(v) < 9007199254740992.0 && v == std::trunc(v)
        ? std::to_chars(m_text + m_size, end, qint64(v))
        : std::to_chars(m_text + m_size, end, v, std::chars_format::general, m_digits);
    Q_ASSERT(written.ec == std::errc());
    m_size = written.ptr - m_text;
    return *this;
}
