/*
 * Checks the conversions that turn a map's texts into the numbers of a ZUL mission file:
 * coordinates, heights, colours, whole numbers, facings and times. The tests walk tables of input
 * and expected text and stream the input, so a failure names its case. Number reading and the
 * height offsets accept a QString or raw bytes, and the same text goes through both so that the
 * two cannot drift apart. Where a table covers too little, seeded random values are compared with
 * std::from_chars and std::round. The tests share no state and can run in any order.
 */
#include "export_zul/zulencodings.h"
#include "export_zul/zulheightoffsets.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

// A row for conversions that need nothing but a text. Tests that also need a factor, an offset or
// a flag declare a Case of their own.
struct TextCase {
    const char *input;
    const char *expected;
};

TEST(ZulEncodings, CoordinatesAreSixteenSixteenInSinglePrecision)
{
    const TextCase cases[] = {
        {"0", "0"},
        {"100", "6553600"},
        {"2.5", "163840"},
        {"-20.25", "-1327104"},
        {" 7 ", "458752"},
        {"1e3", "65536000"},
        // Single precision first: 1000.00000763 is 1000.0 as a float (in
        // double the product would be 65536000.5 and round up).
        {"1000.00000763", "65536000"},
        // Halves round away from zero: 1 + 2^-17 gives 65536.5.
        {"1.00000762939453125", "65537"},
        {"-1.00000762939453125", "-65537"},
        {"-0", "0"},
        // No number counts as 0; a value single precision cannot hold fails to "0".
        {"abc", "0"},
        {"", "0"},
        {"1,5", "0"},
        {"inf", "0"},
        {"1e39", "0"},
        // Written as computed; whether it fits the file is the export's check.
        {"40000", "2621440000"},
    };
    for (const TextCase &c : cases) {
        EXPECT_EQ(zul::Coord_To_Fixed(QString::fromLatin1(c.input)), QLatin1String(c.expected)) << c.input;
        // The same read from the text's bytes.
        double value = 0;
        // The conversion in its separate steps: readNumber parses, fixedHeightOf scales with an
        // offset of 0 and wholeText writes the digits. A failed read is replaced by 0, so it does
        // not matter what readNumber leaves in value then.
        const bool number = zul::readNumber(QByteArrayView(c.input), value);
        EXPECT_EQ(zul::wholeText(zul::fixedHeightOf(number ? value : 0, 0.0f)), QLatin1String(c.expected)) << c.input;
    }
    // Bytes that are no ASCII are no number, as their characters are not.
    double value = 0;
    // The text is the digit 1 and a superscript two: three bytes in the view, two characters in
    // the QString. A reader that stopped at the first character it does not know would accept it
    // as 1.
    EXPECT_FALSE(zul::readNumber(QByteArrayView("1\xC2\xB2"), value));
    EXPECT_FALSE(zul::readNumber(QString::fromUtf8("1\xC2\xB2"), value));
}

// Every decimal text reads as the nearest double, bit for bit what from_chars
// reads, whatever its length, point, sign or exponent.
TEST(ZulEncodings, NumbersReadAsTheNearestDouble)
{
    const auto expectAsFromChars = [](const std::string &text) {
        // from_chars takes a leading minus but no plus, so the plus is stepped over for the
        // expected value while readNumber still gets the whole text.
        const char *first = text[0] == '+' ? text.data() + 1 : text.data();
        double expected = 0;
        std::from_chars(first, text.data() + text.size(), expected);
        double fromText = 0, fromBytes = 0;
        ASSERT_TRUE(zul::readNumber(QString::fromStdString(text), fromText)) << text;
        ASSERT_TRUE(zul::readNumber(QByteArrayView(text.data(), qsizetype(text.size())), fromBytes)) << text;
        // The bytes are compared because == holds 0 and -0 to be equal, and "-0" has to keep its
        // sign.
        EXPECT_EQ(std::memcmp(&fromText, &expected, sizeof expected), 0) << text;
        EXPECT_EQ(std::memcmp(&fromBytes, &expected, sizeof expected), 0) << text;
    };
    // Chosen around the limits of a double: 9007199254740993 is 2^53 + 1, halfway between two
    // doubles, and reads as the even neighbour 9007199254740992. The others vary the digit count,
    // leading zeros, the exponent and a point at either end.
    for (const char *text : {"0", "-0", "-0.000", "+7", "0.1", "0.3", "2.675", "-1327.104", "999999999999999",
                             "99999999999999.9", "0.000000000000001", "9007199254740993", "1234567890123456",
                             "0.1234567890123456", "1.5e3", "-2E-2", "00000000000000000001.5", ".5", "5."})
        expectAsFromChars(text);
    // A fixed seed gives the same texts on every run, so a failure can be repeated.
    std::mt19937 random(33);
    for (int k = 0; k < 20000; ++k) {
        std::string text = random() % 2 ? "-" : "";
        const int digits = 1 + int(random() % 18);
        // A point of 0 or of digits writes no point at all, since the loop puts it only before a
        // later digit: with 3 digits, point 1 gives a text like "1.23", and 0 or 3 a whole number.
        const int point = int(random() % (digits + 1));
        for (int d = 0; d < digits; ++d) {
            if (d == point && d > 0)
                text += '.';
            text += char('0' + random() % 10);
        }
        expectAsFromChars(text);
    }
}

// The offset is added before scaling: 10 with -15.5 is -5.5, and -5.5 * 65536 is -360448. A text
// that is no number counts as 0 but keeps the offset, so "abc" with 1.5 gives 98304.
TEST(ZulEncodings, HeightsAddTheOffsetOfTheirTable)
{
    struct Case {
        const char *y;
        float offset;
        const char *expected;
    };
    const Case cases[] = {
        {"0", zul::objectHeightOffset(QStringLiteral("1310")), "-65536"},  // offset -1
        {"10", zul::objectHeightOffset(QStringLiteral("189")), "-360448"}, // 10 - 15.5
        {"0", zul::lfpHeightOffset(QStringLiteral("131")), "33665"},       // the offset alone
        {"6", zul::objectHeightOffset(QStringLiteral("1201")), "0"},       // 6 - 6
        {"0", zul::objectHeightOffset(QStringLiteral("6005")), "0"},       // unlisted
        {"abc", 1.5f, "98304"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(zul::Height_To_Fixed(QString::fromLatin1(c.y), c.offset), QLatin1String(c.expected)) << c.y;
}

// Objects and LFPs have separate tables: 189 is -15.5 for an object and 0 for an LFP. Type ids are
// compared as texts, not as numbers, so a leading space or zero finds no entry, and no entry means
// 0.
TEST(ZulEncodings, OffsetTablesMatchTypeIdTextsExactly)
{
    struct Case {
        bool lfp;
        const char *typeId;
        float offset;
    };
    const Case cases[] = {
        {true, "130", 4.098297f},     {true, "1884", 1.538696f}, {true, "189", 0.0f},        {false, "189", -15.5f},
        {false, "298", 30.97409f},    {false, "1890", -1.0f},    {false, "4211", 8.134491f}, {false, "160", 0.513687f},
        {false, "131", 0.0f},         {false, " 189", 0.0f},     {false, "0189", 0.0f},      {false, "", 0.0f},
        {false, "189\xC2\xA0", 0.0f},
    };
    for (const Case &c : cases) {
        const QString typeId = QString::fromLatin1(c.typeId);
        EXPECT_EQ(c.lfp ? zul::lfpHeightOffset(typeId) : zul::objectHeightOffset(typeId), c.offset)
            << (c.lfp ? "LFP " : "object ") << c.typeId;
        const QByteArrayView bytes(c.typeId);
        EXPECT_EQ(c.lfp ? zul::lfpHeightOffset(bytes) : zul::objectHeightOffset(bytes), c.offset)
            << (c.lfp ? "LFP " : "object ") << c.typeId << " as bytes";
    }
    // The sizes are pinned so that a row lost from or added to a table shows even if no case above
    // looks it up.
    EXPECT_EQ(zul::lfpHeightOffsetCount(), 9);
    EXPECT_EQ(zul::objectHeightOffsetCount(), 246);
}

// Each pair of hexadecimal digits is one byte, the first the highest: FF8000 is 255 * 65536 + 128
// * 256 = 16744448. A lone "F" is 15 in the first place, 983040. In "-10000" the first pair is
// "-1", which is not hexadecimal, so the sign does not make the colour negative.
TEST(ZulEncodings, ColourNumbers)
{
    const TextCase cases[] = {
        {"FF8000", "16744448"}, {"0000FF", "255"}, {"ff8000", "16744448"}, {"", "0"},
        {"FFGG01", "16711681"}, // a pair that is not hexadecimal counts as 0
        {"F", "983040"},        // a short pair is read as it stands
        {"-10000", "0"},
    };
    for (const TextCase &c : cases)
        EXPECT_EQ(zul::RGB_To_Number(QString::fromLatin1(c.input)), QLatin1String(c.expected)) << c.input;
}

// The text is multiplied by the factor first and rounded afterwards: 12.25 * 2 is 24.5 and gives
// 25, where rounding first would give 24. A result of zero has no sign, and 1e20, too large for a
// 64-bit integer, is still written digit by digit.
TEST(ZulEncodings, WholeNumbersRoundHalvesAwayFromZero)
{
    struct Case {
        const char *text;
        double factor;
        const char *expected;
    };
    const Case cases[] = {
        {"12.5", 2, "25"},
        {"12.25", 2, "25"},
        {"3.5", 1, "4"},
        {"-2.5", 1, "-3"},
        {"0.4", 1, "0"},
        {"-0.4", 1, "0"},
        {"512", 256, "131072"},
        {"-1.5", 256, "-384"},
        {"abc", 2, "0"},
        {"", 1, "0"},
        {"1e20", 1, "100000000000000000000"},
        {"300.4", 1, "300"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(zul::wholeNumber(QString::fromLatin1(c.text), c.factor), QLatin1String(c.expected)) << c.text;

    // Every value as std::round rounds it, written whole: halves and the
    // doubles beside them, around 2^52 (where the fraction ends) and 9e15
    // (where the digits end), signs, -0 and what is no number.
    const auto expected = [](double value) {
        // A result of -0 is caught by r == 0; "%.0f" would print it as "-0".
        const double r = std::round(value);
        return r == 0 || !std::isfinite(r) ? QStringLiteral("0") : QString::asprintf("%.0f", r);
    };
    // 0.49999999999999994 is the double just below 0.5; rounding by adding 0.5 and cutting off
    // would make it 1. The same shortcut fails for 4503599627370497, where the sum is no longer
    // exact.
    std::vector<double> values = {0.49999999999999994,
                                  -0.49999999999999994,
                                  0.5,
                                  -0.5,
                                  -0.0,
                                  1.5,
                                  2.5,
                                  -2.5,
                                  4503599627370495.5,
                                  -4503599627370495.5,
                                  4503599627370497.0,
                                  8999999999999999.0,
                                  9.0e15,
                                  -9.0e15,
                                  9007199254740993.0,
                                  1e300,
                                  -1e300,
                                  std::numeric_limits<double>::infinity(),
                                  std::numeric_limits<double>::quiet_NaN()};
    std::mt19937_64 random(52);
    for (int k = 0; k < 5000; ++k) {
        // Ranges from -2^52 + 0.5 to 2^52 - 0.5, where a double can still hold a half exactly. Its
        // two neighbours are added as well, one towards zero and one away from it, as they must
        // round to different sides.
        const double half = double(std::int64_t(random() % (std::uint64_t(1) << 53)) - (std::int64_t(1) << 52)) + 0.5;
        values.insert(values.end(), {half, std::nextafter(half, 0.0), std::nextafter(half, half * 2),
                                     std::ldexp(double(random() % 1000000) - 500000.0, -int(random() % 20))});
    }
    for (const double value : values) {
        EXPECT_EQ(zul::wholeText(value), expected(value)) << value;
        char digits[zul::kWholeDigitsRoom];
        // A return of 0 means that no digits were given, and then wholeText alone is checked. The
        // view takes its length from n, so the buffer needs no terminating null.
        if (const int n = zul::wholeDigits(value, digits)) {
            EXPECT_EQ(QLatin1StringView(digits, n), expected(value)) << value;
        }
    }
}

// The difference is rounded, not theta: 89.5 leaves 0.5 and gives 1, where rounding theta first
// would give 0. The result is not brought into 0 to 360, so 270 stays -180.
TEST(ZulEncodings, FacingIsNinetyMinusTheta)
{
    const TextCase cases[] = {{"0", "90"}, {"270", "-180"}, {"90", "0"}, {"90.5", "-1"}, {"89.5", "1"}, {"45.4", "45"}};
    for (const TextCase &c : cases) {
        QString facing;
        ASSERT_TRUE(zul::facingFromTheta(QString::fromLatin1(c.input), facing)) << c.input;
        EXPECT_EQ(facing, QLatin1String(c.expected)) << c.input;
    }
    // Unlike a coordinate, a theta that is no number, or a null text, is reported as a failure and
    // not taken as 0.
    QString facing;
    EXPECT_FALSE(zul::facingFromTheta(QStringLiteral("abc"), facing));
    EXPECT_FALSE(zul::facingFromTheta(QString(), facing));
}

TEST(ZulEncodings, StartTimeAndDayLength)
{
    // The first two characters are a hexadecimal hour and the minutes are dropped: "1700" is hour
    // 23, and "0a30" gives "1000". A single digit is the hour itself, and an empty text is
    // midnight.
    const TextCase times[] = {
        {"0C00", "1200"}, {"0800", "0800"}, {"1000", "1600"}, {"1700", "2300"},
        {"0000", "0000"}, {"", "0000"},     {"5", "0500"},    {"0a30", "1000"},
    };
    for (const TextCase &c : times) {
        QString out;
        ASSERT_TRUE(zul::startTime(QString::fromLatin1(c.input), out)) << c.input;
        EXPECT_EQ(out, QLatin1String(c.expected)) << c.input;
    }
    for (const char *bad : {"0G00", "G", " 800"}) {
        QString out;
        EXPECT_FALSE(zul::startTime(QString::fromLatin1(bad), out)) << bad;
    }

    // The whole text is one hexadecimal number, so "1440" is 5184 and not 1440.
    const TextCase rates[] = {{"5A0", "1440"}, {"5a0", "1440"}, {"0", "0"}, {"1440", "5184"}};
    for (const TextCase &c : rates) {
        QString out;
        ASSERT_TRUE(zul::minutesPerDay(QString::fromLatin1(c.input), out)) << c.input;
        EXPECT_EQ(out, QLatin1String(c.expected)) << c.input;
    }
    // An empty text is refused here, though startTime accepts one. So are a sign, a leading space
    // and nine digits, even though all nine are hexadecimal.
    for (const char *bad : {"", "X1", " 5A0", "-5", "123456789"}) {
        QString out;
        EXPECT_FALSE(zul::minutesPerDay(QString::fromLatin1(bad), out)) << bad;
    }
}

} // namespace
