/*
 * Appends a double to the fixed buffer with std::to_chars, which pays no attention to the locale.
 */
#include "platform/archive/NumberText.h"

#include <charconv>
#include <cmath>

NumberText& NumberText::operator<<(double v)
{
    char* const end = m_text + sizeof m_text;
    // NaN and infinity fail the magnitude test, so the cast to qint64 stays in range.
    const std::to_chars_result written = std::abs(v) < 9007199254740992.0 && v == std::trunc(v)
        ? std::to_chars(m_text + m_size, end, qint64(v))
        : std::to_chars(m_text + m_size, end, v, std::chars_format::general, m_digits);
    Q_ASSERT(written.ec == std::errc());
    m_size = written.ptr - m_text;
    return *this;
}
