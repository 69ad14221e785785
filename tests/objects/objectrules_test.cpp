// Number texts, the hit-point and AI-profile look-ups and the texts of the
// whole-map commands.
#include "objects/objectrules.h"

#include "core/platform/resources.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

TEST(ObjectRules, DecimalsRoundExactHalvesAwayFromZeroWhateverTheLocale)
{
    // A locale with "," as separator must not leak into the texts.
    const QLocale saved;
    // The default locale holds for the whole process, so the old one is kept and put back at the
    // end. The checks are EXPECTs, which do not leave the test early and skip that.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    struct Case {
        double value;
        int decimals;
        const char *text;
    };
    // 12.25 goes up to 12.3 and -0.25 away from zero to -0.3. 0.15 is stored slightly below the
    // half and still gives 0.2. -0.04 rounds to zero and loses its minus sign, 9.96 carries into a
    // new digit, and 1e20 is too large for a 64-bit integer.
    const Case cases[] = {
        {12.345678, 1, "12.3"},
        {12.25, 1, "12.3"},
        {-0.25, 1, "-0.3"},
        {0.15, 1, "0.2"},
        {0.0, 1, "0.0"},
        {-0.04, 1, "0.0"},
        {7.0, 1, "7.0"},
        {9.96, 1, "10.0"},
        {99.95, 1, "100.0"},
        {0.5, 6, "0.500000"},
        {12.0, 6, "12.000000"},
        {-3.0000005, 6, "-3.000001"},
        {1e20, 1, "100000000000000000000.0"},
        {1e-300, 6, "0.000000"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(objects::formatDecimals(c.value, c.decimals), QLatin1String(c.text)) << c.value;
    QLocale::setDefault(saved);
}

TEST(ObjectRules, ReadDecimalTakesDotNumbersOnly)
{
    struct Case {
        const char *text;
        double value;
    };
    // Blanks around a number are accepted, as are a missing digit on one side of the dot and an
    // exponent. A decimal comma, a second dot, inf and nan give 0.0 and not the part that could be
    // read.
    const Case cases[] = {{"12.5", 12.5}, {" 2.5 ", 2.5}, {"-7", -7.0}, {".5", 0.5},    {"3.", 3.0},  {"1e2", 100.0},
                          {"2,5", 0.0},   {"", 0.0},      {"abc", 0.0}, {"1.2.3", 0.0}, {"inf", 0.0}, {"nan", 0.0}};
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(objects::readDecimal(QString::fromLatin1(c.text)), c.value) << c.text;
}

TEST(ObjectRules, DefaultHitPointsByTypeKey)
{
    // The line for 1291 stands before the one for 12, so a search that compared just the first
    // characters would return 3000 for key 12.
    const QStringList lines{QStringLiteral("1291 3000"), QStringLiteral("12 5"), QStringLiteral("1300"),
                            QStringLiteral("1341 150"), QStringLiteral("77 1234567890")};
    EXPECT_EQ(objects::defaultHitPoints(lines, QStringLiteral("1291")), QStringLiteral("3000"));
    EXPECT_EQ(objects::defaultHitPoints(lines, QStringLiteral("1341")), QStringLiteral("150"));
    // The key is the text before the first blank: 12 does not match 1291.
    EXPECT_EQ(objects::defaultHitPoints(lines, QStringLiteral("12")), QStringLiteral("5"));
    // A line without a blank never matches.
    EXPECT_EQ(objects::defaultHitPoints(lines, QStringLiteral("1300")), QString());
    // An unknown key gives an empty text, the same result as a line without a value, so a caller
    // cannot tell the two apart.
    EXPECT_EQ(objects::defaultHitPoints(lines, QStringLiteral("9999")), QString());
    // At most eight characters.
    EXPECT_EQ(objects::defaultHitPoints(lines, QStringLiteral("77")), QStringLiteral("12345678"));
}

// Runs the same look-up on the list carried in the program's resources, so a change to that list
// or its format shows here.
TEST(ObjectRules, CarriedHitPointList)
{
    QStringList lines;
    ASSERT_TRUE(LoadResourceList(QStringLiteral("HP"), lines));
    EXPECT_EQ(objects::defaultHitPoints(lines, QStringLiteral("1291")), QStringLiteral("3000"));
    EXPECT_EQ(objects::defaultHitPoints(lines, QStringLiteral("1300")), QStringLiteral("15000"));
    EXPECT_EQ(objects::defaultHitPoints(lines, QStringLiteral("1341")), QStringLiteral("150"));
}

TEST(ObjectRules, ProfileTextFromTheCarriedList)
{
    QStringList lines;
    ASSERT_TRUE(LoadResourceList(QStringLiteral("AIP"), lines));
    const QString text = objects::profileText(lines, QStringLiteral("D_HMMWV.AIP"));
    const QStringList shown = text.split(QLatin1Char('\n'));
    // Guards the access to the last entry but one below.
    ASSERT_GE(shown.size(), 2);
    EXPECT_TRUE(shown.first().startsWith(QLatin1String("D_HMMWV.AIP\t\"")));
    // The text ends with a line break, so the last part of the split is empty and the part before
    // it is the profile's last line.
    EXPECT_EQ(shown[shown.size() - 2], QStringLiteral("max_chase_dist\tn/a"));
    EXPECT_TRUE(text.endsWith(QLatin1Char('\n')));
    EXPECT_FALSE(text.contains(QLatin1String("//")));
    // Matching is on the upper case of the lines: mixed-case names match.
    EXPECT_TRUE(objects::profileText(lines, QStringLiteral("D_5TON.AIP")).startsWith(QLatin1String("D_5ton.AIP")));
    EXPECT_EQ(objects::profileText(lines, QString()), QString());
    EXPECT_EQ(objects::profileText(lines, QStringLiteral("NOSUCH.AIP")), QString());
}

// A profile ends at a line of slashes or after thirty lines, whichever comes first.
TEST(ObjectRules, ProfileTextStopsAtThirtyLinesOrSlashes)
{
    QStringList lines;
    for (int i = 0; i < 40; ++i)
        lines << QStringLiteral("line %1").arg(i);
    EXPECT_EQ(objects::profileText(lines, QStringLiteral("LINE 5")).count(QLatin1Char('\n')), 30);
    lines[7] = QStringLiteral("////");
    EXPECT_EQ(objects::profileText(lines, QStringLiteral("LINE 5")), QStringLiteral("line 5\nline 6\n"));
}

TEST(ObjectRules, NoRadarIsAddedAsAWholeWordOnce)
{
    struct Case {
        const char *old, *result;
    };
    // A blank is put before the new word if the old text does not end in one. Text that already
    // has the word comes back unchanged, even without a blank at its end. NORADARX is another word
    // and does not count.
    const Case cases[] = {
        {"", "NORADAR "},         {"ACTIVE ", "ACTIVE NORADAR "},       {"ACTIVE", "ACTIVE NORADAR "},
        {"NORADAR ", "NORADAR "}, {"ACTIVE NORADAR", "ACTIVE NORADAR"}, {"NORADARX ", "NORADARX NORADAR "}};
    for (const Case &c : cases)
        EXPECT_EQ(objects::withNoRadar(QString::fromLatin1(c.old)), QLatin1String(c.result)) << c.old;
}

// The facing is the number less 180, so 0 to 359 covers -180 to 179, written with six decimals.
TEST(ObjectRules, FacingTexts)
{
    EXPECT_EQ(objects::facingText(0), QStringLiteral("-180.000000"));
    EXPECT_EQ(objects::facingText(180), QStringLiteral("0.000000"));
    EXPECT_EQ(objects::facingText(359), QStringLiteral("179.000000"));
}

} // namespace
