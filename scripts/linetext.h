#pragma once
// Small text rules the script commands share. "Blank" characters are those up
// to and including the space (TAB, line ends, other controls), the set the
// original's trimming removed; Unicode spaces such as U+00A0 stay. Letter case
// is folded for A to Z only, so a folded text keeps its length.

#include <QString>
#include <QStringView>

namespace scripts::text {

inline bool isBlankChar(QChar c)
{
    return c.unicode() <= 0x20;
}

inline QStringView trimmed(QStringView s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && isBlankChar(s[b]))
        ++b;
    while (e > b && isBlankChar(s[e - 1]))
        --e;
    return s.mid(b, e - b);
}

inline QStringView trimmedLeft(QStringView s)
{
    qsizetype b = 0;
    while (b < s.size() && isBlankChar(s[b]))
        ++b;
    return s.mid(b);
}

inline QStringView trimmedRight(QStringView s)
{
    qsizetype e = s.size();
    while (e > 0 && isBlankChar(s[e - 1]))
        --e;
    return s.left(e);
}

inline bool isBlank(QStringView s)
{
    return trimmed(s).isEmpty();
}

inline QString asciiLower(QStringView s)
{
    QString out(s.size(), Qt::Uninitialized);
    QChar *d = out.data();
    for (qsizetype i = 0; i < s.size(); ++i) {
        const char16_t c = s[i].unicode();
        d[i] = QChar(c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c);
    }
    return out;
}

// True when s begins with word (ASCII letters compared without case).
inline bool startsWithNoCase(QStringView s, QStringView word)
{
    return s.size() >= word.size() && asciiLower(s.left(word.size())) == word;
}

inline bool endsWithNoCase(QStringView s, QStringView word)
{
    return s.size() >= word.size() && asciiLower(s.right(word.size())) == word;
}

} // namespace scripts::text
