/*
 * Turns the project's text values into the numbers and digit strings of the mission file. Decimal
 * text enters through a readNumber form, which trims blanks and hands the rest to parseNumber;
 * hexadecimal text enters through readHex. Coordinates are then scaled in fixedHeightOf, and
 * wholeText rounds and writes the result, trying wholeDigits first. Nothing is kept between calls,
 * and a conversion that returns false leaves its output argument as it was, so the caller picks
 * the fallback, mostly 0.
 */
#include "export_zul/zulencodings.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace zul {

namespace {

bool isBlank(QChar c)
{
    return c.unicode() <= 32;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

} // namespace

namespace {

// The number's shape and value, from its n ASCII characters without blanks
// around them.
bool parseNumber(const char *ascii, qsizetype n, double &value)
{
    // The shape is checked here: from_chars alone would take "inf", "nan" and
    // hexadecimal floats, and refuses a leading "+".
    const char *p = ascii;
    const char *const end = ascii + n;
    // Reads a character without testing for the end, so n must be at least 1; both readNumber
    // forms refuse an empty text first.
    if (*p == '+' || *p == '-')
        ++p;
    // The digits as one whole number, and how many stand after the point.
    std::uint64_t whole = 0;
    const char *const digitsStart = p;
    // The unsigned subtraction makes a character below '0' a huge value, so one comparison rejects
    // both sides of the digit range. A long text may wrap whole around, which does no harm: whole
    // is used only for up to 15 digits.
    for (unsigned d; p != end && (d = unsigned(*p - '0')) < 10; ++p)
        whole = whole * 10 + d;
    qsizetype digits = p - digitsStart;
    qsizetype fractionDigits = 0;
    if (p != end && *p == '.') {
        const char *const fraction = ++p;
        for (unsigned d; p != end && (d = unsigned(*p - '0')) < 10; ++p)
            whole = whole * 10 + d;
        fractionDigits = p - fraction;
        digits += fractionDigits;
    }
    if (digits == 0)
        return false;
    if (p == end && digits <= 15) {
        // Below 10^15 the digits are a double exactly, as is 10^k up to
        // k = 22: their quotient is rounded once, to the nearest double, as
        // from_chars rounds the text. A map's numbers nearly all read so.
        static constexpr double kPowers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                             1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
        // "-12.50" arrives as whole 1250 with two fraction digits: 1250 / 100 is 12.5, and the
        // sign is put on afterwards.
        const double magnitude = double(whole) / kPowers[fractionDigits];
        value = ascii[0] == '-' ? -magnitude : magnitude;
        return true;
    }
    // Reached with an exponent, with more than 15 digits or with a stray character. The rest of
    // the shape is checked before from_chars sees the text, so "1e" and "1.5x" fail here.
    qsizetype i = p - ascii;
    if (i < n && (ascii[i] == 'e' || ascii[i] == 'E')) {
        ++i;
        if (i < n && (ascii[i] == '+' || ascii[i] == '-'))
            ++i;
        const qsizetype exponent = i;
        while (i < n && isDigit(ascii[i]))
            ++i;
        if (i == exponent)
            return false;
    }
    if (i != n)
        return false;
    const char *first = ascii[0] == '+' ? ascii + 1 : ascii;
    double result = 0;
    const auto [ptr, ec] = std::from_chars(first, ascii + n, result);
    if (ec != std::errc() || ptr != ascii + n || !std::isfinite(result))
        return false;
    value = result;
    return true;
}

} // namespace

bool readNumber(const QString &text, double &value)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    const qsizetype n = end - begin;
    if (n == 0 || n > 400)
        return false;
    char ascii[401];
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text[begin + i].unicode();
        // Must come before the narrowing below: U+0130 cut to one byte would be 0x30, the digit
        // '0'.
        if (c >= 0x80)
            return false;
        ascii[i] = static_cast<char>(c);
    }
    return parseNumber(ascii, n, value);
}

bool readNumber(QByteArrayView ascii, double &value)
{
    qsizetype begin = 0;
    qsizetype end = ascii.size();
    // Without the cast, a byte from 0x80 up would be negative where char is signed and be trimmed
    // as a blank.
    while (begin < end && static_cast<unsigned char>(ascii[begin]) <= 32)
        ++begin;
    while (end > begin && static_cast<unsigned char>(ascii[end - 1]) <= 32)
        --end;
    const qsizetype n = end - begin;
    // A byte that is no ASCII is none of a number's characters either, so
    // parseNumber refuses it as the other form refuses its character.
    if (n == 0 || n > 400)
        return false;
    return parseNumber(ascii.data() + begin, n, value);
}

int wholeDigits(double value, char *out)
{
    // NaN fails this comparison too, so the integer cast below gets only values it can hold. 2.5
    // gives 3, -2.5 gives -3, and -0.4 gives a plain 0 because the integer has no negative zero.
    if (std::fabs(value) < 9.0e15) {
        // Below 2^53 the value is its whole part and its fraction, both
        // exactly: rounded so without a call.
        qint64 whole = static_cast<qint64>(value);
        const double fraction = value - static_cast<double>(whole);
        if (fraction >= 0.5)
            ++whole;
        else if (fraction <= -0.5)
            --whole;
        return int(std::to_chars(out, out + kWholeDigitsRoom, whole).ptr - out);
    }
    const double r = std::round(value);
    // NaN and infinity are written as "0"; a finite value this large returns 0 characters, which
    // sends wholeText to its own formatting.
    if (!std::isfinite(r)) {
        out[0] = '0';
        return 1;
    }
    return 0;
}

QString wholeText(double value)
{
    char digits[kWholeDigitsRoom];
    if (const int n = wholeDigits(value, digits))
        return QString::fromLatin1(digits, n);
    return QString::asprintf("%.0f", std::round(value));
}

QString wholeNumber(const QString &text, double factor)
{
    double value = 0;
    if (!readNumber(text, value))
        return QStringLiteral("0");
    return wholeText(value * factor);
}

bool readHex(const QString &text, qint64 &value)
{
    if (text.isEmpty())
        return false;
    qint64 result = 0;
    for (const QChar c : text) {
        const int d = hexDigit(c);
        if (d < 0)
            return false;
        result = result * 16 + d;
        // Checked after each digit, so result stays far below the 64-bit limit however long the
        // text is; leading zeros cost nothing.
        if (result > std::numeric_limits<qint32>::max())
            return false;
    }
    value = result;
    return true;
}

double fixedCoordinate(const QString &text)
{
    return fixedHeight(text, 0.0f);
}

double fixedHeight(const QString &text, float offset)
{
    double value = 0;
    if (!readNumber(text, value))
        value = 0;
    return fixedHeightOf(value, offset);
}

double fixedHeightOf(double value, float offset)
{
    const double sum = value + double(offset);
    // Tested before the cast, because converting a double outside float's range is undefined.
    if (std::fabs(sum) > double(std::numeric_limits<float>::max()))
        return 0;
    // Single precision on purpose: the older editor's numbers were made so.
    const float single = static_cast<float>(sum);
    // The cast has already dropped the digits a float can't hold, and the factor, a power of two,
    // loses no more. 1000.1 so becomes 65542552, where double precision would give 65542554. The
    // product can still overflow to infinity, hence the test below.
    const float product = single * 65536.0f;
    if (!std::isfinite(product))
        return 0;
    return std::round(double(product));
}

bool fitsFixed(double fixed)
{
    // The limit is the same on both sides: -32768 would fit as -2147483648, but its negation would
    // not, so it is refused.
    return std::fabs(fixed) <= double(std::numeric_limits<qint32>::max());
}

QString Coord_To_Fixed(const QString &text)
{
    return wholeText(fixedCoordinate(text));
}

QString Height_To_Fixed(const QString &text, float offset)
{
    return wholeText(fixedHeight(text, offset));
}

QString RGB_To_Number(const QString &text)
{
    qint64 result = 0;
    for (int pair = 0; pair < 3; ++pair) {
        qint64 byte = 0;
        // mid() past the end gives an empty text, which readHex refuses. "0A0B" therefore reads as
        // 10, 11 and 0, giving 658176.
        if (!readHex(text.mid(pair * 2, 2), byte))
            byte = 0;
        result = result * 256 + byte;
    }
    return QString::number(result);
}

bool facingFromTheta(const QString &theta, QString &out)
{
    double value = 0;
    if (!readNumber(theta, value))
        return false;
    // THETA 0 gives 90 and THETA 120 gives -30. THETA 90 gives a negative zero, which wholeText
    // writes as "0".
    out = wholeText(-std::round(value - 90.0));
    return true;
}

bool startTime(const QString &timeOfDay, QString &out)
{
    QString hour = timeOfDay.left(2);
    // "10" is kept whole, since without its zero it would read as hour 1 instead of 16. "09"
    // becomes "9", and "00" becomes empty and is set back to "0" below.
    if (hour != QLatin1String("10"))
        hour.remove(QLatin1Char('0'));
    if (hour.isEmpty())
        hour = QStringLiteral("0");
    qint64 h = 0;
    if (!readHex(hour, h))
        return false;
    const QString digits = QString::number(h);
    // The decimal hour is padded to four characters: "9" becomes "0900" and "12" becomes "1200".
    switch (digits.size()) {
    case 1: out = QLatin1Char('0') + digits + QLatin1String("00"); break;
    case 2: out = digits + QLatin1String("00"); break;
    case 3: out = digits + QLatin1Char('0'); break;
    default: out = digits;
    }
    return true;
}

bool minutesPerDay(const QString &rate, QString &out)
{
    qint64 minutes = 0;
    if (!readHex(rate, minutes))
        return false;
    out = QString::number(minutes);
    return true;
}

} // namespace zul
