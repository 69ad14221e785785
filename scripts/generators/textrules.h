#pragma once
// Small text rules the generators share: trimming as the game's script tools
// trim (every character up to the blank), whole numbers and hexadecimal
// numbers read the same way whatever the locale, and ASCII lower case that
// keeps every character at its place.

#include <QString>
#include <QStringView>

#include <optional>

namespace generators {

// The text without blanks and control characters at either end.
QString trimmed(QStringView text);

// A whole decimal number with an optional sign and nothing else, after
// trimming; nullopt for anything else, an empty text included, and for a
// number outside the int range.
std::optional<int> wholeNumber(QStringView text);
inline int wholeNumberOr(QStringView text, int fallback)
{
    return wholeNumber(text).value_or(fallback);
}

// A hexadecimal number of one to eight digits (either case) and nothing else,
// not even a blank; nullopt otherwise.
std::optional<qint64> hexNumber(QStringView text);

// The text with A-Z lowered and every other character kept, so positions in
// the result are positions in the text.
QString asciiLower(QStringView text);

} // namespace generators
