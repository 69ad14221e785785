/*
 * Converts between Windows-1252 bytes and QString in both directions and compares the results with
 * fixed values. encode reports through its flag whether each character had a byte, and encodeLines
 * and encodeInto are held to the same replacement rule as encode.
 */
#include "core/platform/cp1252.h"

#include <gtest/gtest.h>

TEST(Cp1252, EveryByteSurvivesARoundTrip)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    bool ok = false;
    EXPECT_EQ(cp1252::encode(cp1252::decode(all), &ok), all);
    EXPECT_TRUE(ok);
}

TEST(Cp1252, DecodesTheWindowsOnlyCharacters)
{
    // 0x81 and 0x9D have no character in Windows-1252, so they stand for the control codes of the
    // same number. That keeps the mapping reversible.
    const struct {
        unsigned char byte;
        char16_t unicode;
    } cases[] = {
        {0x80, u'\u20AC'}, {0x8A, u'\u0160'}, {0x93, u'\u201C'}, {0x96, u'\u2013'}, {0x9F, u'\u0178'},
        {0x81, u'\u0081'}, {0x9D, u'\u009D'}, {0xF1, u'\u00F1'}, {0xA0, u'\u00A0'},
    };
    for (const auto &c : cases) {
        const QByteArray byte(1, static_cast<char>(c.byte));
        EXPECT_EQ(cp1252::decode(byte), QString(QChar(c.unicode))) << int(c.byte);
        EXPECT_EQ(cp1252::encode(QString(QChar(c.unicode))), byte) << int(c.byte);
    }
}

TEST(Cp1252, UnencodableCharactersBecomeQuestionMarks)
{
    bool ok = true;
    // A C1 control that the code page maps elsewhere, a CJK character and one outside the BMP.
    EXPECT_EQ(cp1252::encode(u"a\u0080b\u4E2Dc\U0001F600d", &ok), QByteArray("a?b?c?d"));
    EXPECT_FALSE(ok);
    // ok is still false from the call before, so the check below proves that a successful encode
    // sets it to true again. The literal is split because "\xF1a" would be read as one longer hex
    // escape.
    EXPECT_EQ(cp1252::encode(u"Peña \u20AC", &ok), QByteArray("Pe\xF1"
                                                              "a \x80"));
    EXPECT_TRUE(ok);
}

TEST(Cp1252, LinesAreEachLineEncodedAndEnded)
{
    const auto text = [](QStringView view) { return view.toString(); };
    const QStringList lines = {text(u"plain"), QString(), text(u"Pe\u00F1a \u20AC"), text(u"a\u4E2Db\U0001F600"),
                               text(u"\U0001F600")};
    QByteArray expected;
    for (const QString &line : lines)
        expected += cp1252::encode(line) + "\r\n";
    EXPECT_EQ(cp1252::encodeLines(lines, "\r\n"), expected);
    EXPECT_EQ(cp1252::encodeLines({text(u"x"), text(u"y")}, ";"), QByteArray("x;y;"));
    EXPECT_TRUE(cp1252::encodeLines({}, "\r\n").isEmpty());

    // Written in place, one byte per character at most.
    char out[8];
    bool ok = true;
    // The emoji is two UTF-16 units but gives one question mark: E9, ?, ! makes 3 bytes.
    EXPECT_EQ(cp1252::encodeInto(u"\u00E9\U0001F600!", out, &ok), 3);
    EXPECT_EQ(QByteArray(out, 3), QByteArray("\xE9?!"));
    EXPECT_FALSE(ok);
}
