/*
 * Checks the names file in both directions and the merging of AI names into a script. Names and a
 * title colour become lines through namesFileLines, and parseNamesFile turns lines back into names
 * and an optional colour. mergeSsnnameBlock writes the ids of such names as ssnname lines. The
 * tests work on string lists, without files on disk.
 */
#include "mapviews/briefingnames.h"

#include <gtest/gtest.h>

using briefing::AiName;

namespace briefing {
// Must stay in the namespace of AiName, because GoogleTest finds PrintTo by argument-dependent
// lookup.
void PrintTo(const AiName &n, std::ostream *os)
{
    *os << '{' << n.name.toStdString() << '|' << n.id.toStdString() << '|' << n.realName.toStdString() << '}';
}
} // namespace briefing

TEST(BriefingNames, FileLinesEndWithTheTitleColourAsWindowsValue)
{
    // Red and blue swap places in the number, so 0xFF0000 is written as 255.
    EXPECT_EQ(briefing::namesFileLines({{"Soldier 1", "17", "Hans"}, {"a;b", "23", "Real"}}, 0xFF0000),
              QStringList({"Soldier 1;17;Hans", "a;b;23;Real", "255"}));
    EXPECT_EQ(briefing::namesFileLines({}, 0xC0C0C0), QStringList({"12632256"}));
    EXPECT_EQ(briefing::namesFileLines({}, 0x0080FF), QStringList({QString::number(0xFF8000)}));
}

TEST(BriefingNames, ReadingSplitsAtFirstAndLastSemicolon)
{
    const QString long150(150, QLatin1Char('r'));
    // The colour comes from the last line even when the names stopped earlier. 4227327 is 0x4080FF
    // and swaps to 0xFF8040; 2147483663 is 0x8000000F, more than 24 bits, and gives no colour. A
    // ';' inside a name ends up in the id, so "a;b" does not come back as written.
    const struct {
        const char *name;
        QStringList lines;
        QList<AiName> names;
        std::optional<quint32> color;
    } cases[] = {
        {"rows and colour",
         {"Soldier 1;17;Hans", "Bo;23;", "255"},
         {{"Soldier 1", "17", "Hans"}, {"Bo", "23", ""}},
         0xFF0000},
        {"a ';' inside a name", {"a;b;23;Real", "12632256"}, {{"a", "b;23", "Real"}}, 0xC0C0C0},
        {"one ';' only", {"Bob;Real", "65280"}, {{"Bob", "", "Real"}}, 0x00FF00},
        {"long real name", {"x;1;" + long150, "0"}, {{"x", "1", long150.left(100)}}, 0x000000},
        {"stops at the first line without ';'", {"a;1;A", "junk", "b;2;B", "255"}, {{"a", "1", "A"}}, 0xFF0000},
        {"only the colour", {"4227327"}, {}, 0xFF8040},
        {"no colour line", {"a;1;A"}, {{"a", "1", "A"}}, std::nullopt},
        {"last line no colour", {"a;1;A", "red"}, {{"a", "1", "A"}}, std::nullopt},
        {"colour out of range", {"-1"}, {}, std::nullopt},
        {"system colour", {"2147483663"}, {}, std::nullopt},
        {"empty file", {}, {}, std::nullopt},
    };
    for (const auto &c : cases) {
        const briefing::NamesFile file = briefing::parseNamesFile(c.lines);
        EXPECT_EQ(file.names, c.names) << c.name;
        EXPECT_EQ(file.titleColor, c.color) << c.name;
    }
}

TEST(BriefingNames, SsnnameBlockMerge)
{
    const QList<AiName> names = {{"A", "17", "a"}, {"B", "23", "b"}};
    const QStringList block = {"", "if never then", "\tssnname(17,TL1)", "\tssnname(23,TL2)", "endif", ""};
    // Old ssnname lines go whatever their case, indent or trailing comment, and the new ones take
    // the place of the first, inside the if and endif already there. Without such a line, or with
    // the only one at the very top, the whole block is appended.
    const struct {
        const char *name;
        QStringList script;
        QStringList merged;
    } cases[] = {
        {"no script", {}, block},
        {"no ssnname line", {"if a then", "endif"}, QStringList({"if a then", "endif"}) + block},
        {"old block inside if never then",
         {"x", "", "if never then", "\tssnname(5,TL1)", "\tSSNName(6,TL2)", "endif", "y", "  ssnNAME(7,TL3) // old"},
         {"x", "", "if never then", "\tssnname(17,TL1)", "\tssnname(23,TL2)", "endif", "y"}},
        {"only ssnname on the first line", {"ssnname(5,TL1)", "y"}, QStringList({"y"}) + block},
    };
    for (const auto &c : cases)
        EXPECT_EQ(briefing::mergeSsnnameBlock(c.script, names), c.merged) << c.name;
}
