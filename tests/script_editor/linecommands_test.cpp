#include "script_editor/linecommands.h"

#include <gtest/gtest.h>

using namespace quillet;

namespace {

QStringList L(std::initializer_list<const char *> lines)
{
    QStringList list;
    for (const char *line : lines)
        list << QString::fromUtf8(line);
    return list;
}

} // namespace

TEST(SelectedLines, RangeRule)
{
    struct Case {
        int anchorLine, anchorColumn, caretLine, caretColumn, first, last;
    } cases[] = {
        {3, 2, 3, 2, 3, 3},                     // no selection: the cursor's line
        {1, 0, 4, 0, 1, 3},                     // ends at column 0 of line 4: line 4 is left out
        {4, 0, 1, 0, 1, 3},                     // the same made from bottom to top
        {1, 0, 4, 1, 1, 4}, {2, 5, 2, 0, 2, 2}, // on one line column 0 leaves nothing out
        {5, 3, 2, 0, 2, 5},                     // the end is the later position, here column 3
    };
    for (const Case &c : cases) {
        const LineRange r = selectedLines(c.anchorLine, c.anchorColumn, c.caretLine, c.caretColumn);
        EXPECT_EQ(r.first, c.first) << c.anchorLine << "," << c.anchorColumn << " " << c.caretLine;
        EXPECT_EQ(r.last, c.last) << c.anchorLine << "," << c.anchorColumn << " " << c.caretLine;
    }
}

TEST(RemLines, CommentsAndUncomments)
{
    struct Case {
        QStringList in, out;
    } cases[] = {
        {L({"  a", "", "//b"}), L({"//  a", "", "////b"})},             // mixed: "//" before both
        {L({"  //a", "   ", "//b // c"}), L({"  a", "   ", "b // c"})}, // all commented: first "//" goes
        {L({"", "  "}), L({"", "  "})},                                 // blank lines never change
    };
    for (Case &c : cases) {
        remLines(c.in);
        EXPECT_EQ(c.in, c.out);
    }
    QStringList twice = L({"if never then", "    kill(3)", "", "endif"});
    const QStringList before = twice;
    remLines(twice);
    remLines(twice);
    EXPECT_EQ(twice, before);
}

TEST(TabCommands, InsertAndRemove)
{
    struct Case {
        QStringList in, out;
    } cases[] = {
        {L({"   a", "  b", " c", "    d"}), L({" a", "b", " c", "  d"})}, // three blanks first: two go
        {L({"a", "    b"}), L({"a", "    b"})},                           // a letter first: nothing
        {L({" a", "b", "  c"}), L({"a", "b", " c"})},
        {L({"      a", "  b", "        c"}), L({"  a", "  b", "    c"})}, // fewer than four stay
    };
    for (Case &c : cases) {
        tabRemove(c.in);
        EXPECT_EQ(c.in, c.out);
    }
    QStringList lines = L({"a", "", "  b"});
    tabInsert(lines);
    EXPECT_EQ(lines, L({"    a", "    ", "      b"}));
    tabRemove(lines);
    EXPECT_EQ(lines, L({"a", "", "  b"}));
}

TEST(DebugMessages, InsertNumbersConditionLines)
{
    QStringList lines = L({"// x", "", "if never then", "    kill(3)", "endif", "", "", "  IF past(1) enter //wait",
                           "endif", "if a then b endif"});
    const DebugResult result = insertDebugMessages(lines);
    EXPECT_FALSE(result.refused);
    EXPECT_EQ(result.count, 2);
    EXPECT_EQ(lines.at(3), QStringLiteral("            consol(\"1 <if never then> Line 3\") // debug message 1"));
    // The first message moved the second condition down to line 9; its
    // comment goes, the blank before it stays.
    EXPECT_EQ(lines.at(9), QStringLiteral("            consol(\"2 <IF past(1) enter > Line 9\") // debug message 2"));
    EXPECT_EQ(lines.size(), 12);
    EXPECT_EQ(lines.last(), QStringLiteral("if a then b endif"));

    const QStringList withMessages = lines;
    EXPECT_TRUE(insertDebugMessages(lines).refused);
    EXPECT_EQ(lines, withMessages);

    const DebugResult deleted = deleteDebugMessages(lines);
    EXPECT_EQ(deleted.count, 2);
    EXPECT_EQ(lines.size(), 10);
    EXPECT_EQ(deleteDebugMessages(lines).count, 0);
}

TEST(DebugMessages, ConditionOnTheLastLine)
{
    QStringList lines = L({"x", "if night enter"});
    EXPECT_EQ(insertDebugMessages(lines).count, 1);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines.at(2), QStringLiteral("            consol(\"1 <if night enter> Line 2\") // debug message 1"));
}

TEST(OrderlyCode, IndentsNestedBlocks)
{
    const QStringList in = L({"if a then", "kill(1)", "  // note", "else",    "   if b then", "x", "endif",
                              "endif",     "endif",   "doseq",     "a",       "next",         "b", "next",
                              "c",         "enddo",   "GLOOP 3",   "kill(v)", "END",          ""});
    const QStringList out =
        L({"if a then", "    kill(1)", "// note", "else",        "    if b then", "        x", "    endif",
           "endif",     "endif",       "doseq",   "    a",       "next",          "    b",     "next",
           "    c",     "enddo",       "GLOOP 3", "    kill(v)", "END",           ""});
    EXPECT_EQ(orderlyCode(in), out);
}

TEST(WrapSelection, WithAndWithoutSelection)
{
    const QString never = QString::fromLatin1(ConditionTemplates[0].text);
    const QStringList lines = L({"", "    kill(1)", "a", "b", "c", "d"});

    // A blank cursor line: the whole template at the cursor.
    Wrap w = wrapSelection(lines, 0, 0, 0, never);
    EXPECT_TRUE(w.atCursor);
    EXPECT_EQ(w.text, QStringLiteral("if never then\r\n    \r\nendif"));

    // An indented line without selection is wrapped, keeping its indentation.
    w = wrapSelection(lines, 1, 1, 3, never);
    EXPECT_FALSE(w.atCursor);
    EXPECT_EQ(w.first, 1);
    EXPECT_EQ(w.last, 1);
    EXPECT_EQ(w.block, L({"    if never then", "            kill(1)", "    endif"}));

    // Three lines up to column 0 of the fourth: the fourth stays below.
    w = wrapSelection(lines, 2, 5, 0, never);
    EXPECT_EQ(w.last, 4);
    EXPECT_EQ(w.block, L({"if never then", "    a", "    b", "    c", "endif"}));

    // A "(don't select)" template loses its middle lines when wrapping.
    const QString outside = QString::fromLatin1(ConditionTemplates[12].text);
    w = wrapSelection(lines, 2, 3, 1, outside);
    EXPECT_EQ(w.block, L({"if outside() then", "    a", "    b", "endif"}));
    w = wrapSelection(lines, 0, 0, 0, outside);
    EXPECT_EQ(w.text, QStringLiteral("if outside() then\r\n    \r\nelse\r\n    \r\nendif"));

    // GLOOP keeps its trailing blank.
    w = wrapSelection(lines, 0, 0, 0, QString::fromLatin1(ConditionTemplates[20].text));
    EXPECT_EQ(w.text, QStringLiteral("GLOOP \r\n    \r\nEND"));
}
