/*
 * Trims, reads and lowers short texts by fixed character ranges, without the locale; the number
 * readers answer nullopt for bad input, so callers choose their own fallback.
 */
#include "scripts/generators/textrules.h"

#include "core/helpers/items.h"

namespace generators {

// A text of blanks alone gives an empty one. A no-break space lies above the blank and stays.
QString trimmed(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin].unicode() <= u' ')
        ++begin;
    while (end > begin && text[end - 1].unicode() <= u' ')
        --end;
    return text.mid(begin, end - begin).toString();
}

std::optional<int> wholeNumber(QStringView text)
{
    int value = 0;
    if (!items::readInteger(trimmed(text), value))
        return std::nullopt;
    return value;
}

// The caller trims first. Eight digits reach 4294967295 at most, so value cannot overflow.
std::optional<qint64> hexNumber(QStringView text)
{
    if (text.isEmpty() || text.size() > 8)
        return std::nullopt;
    qint64 value = 0;
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        int digit;
        if (c >= u'0' && c <= u'9')
            digit = c - u'0';
        else if (c >= u'a' && c <= u'f')
            digit = c - u'a' + 10;
        else if (c >= u'A' && c <= u'F')
            digit = c - u'A' + 10;
        else
            return std::nullopt;
        value = value * 16 + digit;
    }
    return value;
}

// QString::toLower() can lengthen a text, which would shift positions.
QString asciiLower(QStringView text)
{
    QString out = text.toString();
    for (QChar &c : out)
        if (c.unicode() >= u'A' && c.unicode() <= u'Z')
            c = QChar(c.unicode() + (u'a' - u'A'));
    return out;
}

} // namespace generators
