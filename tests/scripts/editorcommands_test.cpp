/*
 * Runs the editor's text commands as plain functions, from a text with a selection to a result,
 * without opening a window. Most tests write both sides as marked strings: editor() turns the
 * first into a text and a selection, the command returns an EditResult, and shown() turns that
 * back into a marked string. One comparison thus covers the text, the caret or selection and
 * whether anything changed. The tests do not depend on each other's order, but the first debug
 * message test feeds each result into the next command, so its steps must stay in sequence.
 */
#include "scripts/editorcommands.h"
#include "tests/scripts/editortestsupport.h"

#include <gtest/gtest.h>

using namespace scripts;
using scripts::testing::editor;
using scripts::testing::shown;

namespace {

// Both strings use the marks of editor() and shown(); a leading "=" in after means that the
// command reported no change.
struct Case {
    const char *before;
    const char *after;
};

// A template, so that plain functions and the lambdas that fix an extra argument can both be
// passed.
template <typename Command> void expectCases(Command command, std::initializer_list<Case> cases)
{
    for (const Case &c : cases)
        EXPECT_EQ(shown(command(editor(c.before))), QString::fromUtf8(c.after)) << c.before;
}

// Set before main runs, so snippetTemplate must work without an application object. Templates
// break their lines with a bare "\n", while the text a command returns has CR LF there.
const QString kNever = snippetTemplate(1);

} // namespace

TEST(EditorLines, MixedLineEndsCountAsTheControlCountsThem)
{
    // The characters are a 0, LF 1, b 2, CR 3, LF 4, c 5, CR 6 and d 7. LF, CR LF and a lone CR
    // each end one line, which gives the starts 2, 5 and 7.
    const EditorLines lines(QStringLiteral("a\nb\r\nc\rd"));
    ASSERT_EQ(lines.count(), 4);
    EXPECT_EQ(lines.start(1), 2);
    EXPECT_EQ(lines.start(2), 5);
    EXPECT_EQ(lines.start(3), 7);
    EXPECT_EQ(lines.lineEnd(1), u"\r\n");
    EXPECT_EQ(lines.lineOf(4), 1); // the LF of CR LF belongs to its line
    EXPECT_EQ(lines.lineOf(5), 2);
    // Position 8 is the end of the text, one past "d", and still belongs to the last line.
    EXPECT_EQ(lines.lineOf(8), 3);
    // A final line break opens one more, empty line, and an empty text still has one line, so the
    // count does not fall to 0.
    EXPECT_EQ(EditorLines(QStringLiteral("a\r\n")).count(), 2);
    EXPECT_EQ(EditorLines(QString()).count(), 1);

    // Lines a command keeps keep their own line ends.
    const EditResult r = remSelected({QStringLiteral("a\nb\r\nc"), {0, 7}});
    EXPECT_EQ(r.text, QStringLiteral("//a\n//b\r\n//c"));
}

TEST(ReplacementBetween, OneReplacementTurnsTheOldTextIntoTheNew)
{
    const std::pair<const char *, const char *> pairs[] = {
        {"abc", "abc"}, {"", "x"}, {"a\r\nb", "a\r\r\nb"}, {"a\r\nb\r\n", "a\r\n"}, {"xyz", "xz"}, {"aaa", "aaaa"},
    };
    for (const auto &[b, a] : pairs) {
        const QString before = QString::fromLatin1(b), after = QString::fromLatin1(a);
        const Replacement r = replacementBetween(before, after);
        QString applied = before;
        // The field to is an end position, not a length, hence the subtraction.
        applied.replace(r.from, r.to - r.from, r.text);
        EXPECT_EQ(applied, after) << b << " -> " << a;
        // A replacement must not begin between the CR and the LF of one line break.
        EXPECT_FALSE(r.from > 0 && before[r.from - 1] == '\r' && r.from < before.size() && before[r.from] == '\n');
    }
    EXPECT_EQ(replacementBetween(QStringLiteral("abc"), QStringLiteral("abc")).text, QString());
    // The two texts share "a\r", so a plain comparison would start at 2, inside the old CR LF. The
    // start moves back to 1 and the whole break is replaced.
    EXPECT_EQ(replacementBetween(QStringLiteral("a\r\nb"), QStringLiteral("a\r\r\nb")).from, 1);
}

TEST(Snippets, TwentyFourEntriesWithTheirTemplates)
{
    ASSERT_EQ(snippetEntries().size(), 24);
    EXPECT_EQ(snippetEntries().first(), QStringLiteral("//--------------------- (do not sel) "));
    EXPECT_EQ(snippetTemplate(0), QStringLiteral("\n//") + QString(79, QLatin1Char('-')) + QStringLiteral("\n"));
    EXPECT_EQ(snippetEntries()[3], QStringLiteral("ontick(10)"));
    EXPECT_EQ(snippetTemplate(3), QStringLiteral("if ontick(9) then\n\t\nendif"));
    EXPECT_EQ(snippetTemplate(23), QStringLiteral("if SSNexists() then\n\t\nendif"));
    // Valid numbers run from 0 to 23; one below and one above give an empty string, which
    // insertSnippet answers with no change.
    EXPECT_EQ(snippetTemplate(-1), QString());
    EXPECT_EQ(snippetTemplate(24), QString());
}

TEST(InsertSnippet, BlockModeReplacesTheBlankCaretLine)
{
    const auto never = [](const EditorText &in) { return insertSnippet(in, kNever); };
    // In the first case the caret line holds a blank and a TAB. They are put back as TAB then
    // blank before the three template lines, so the middle one reads TAB, blank, TAB. The caret
    // goes to the end of the condition line.
    expectCases(never, {
                           // The line's own indentation, its TABs first, before every line; no
                           // empty line is left below.
                           {"a\n \t^\nb", "a\n\t if never then^\n\t \t\n\t endif\nb"},
                           // Below the final line break the text keeps ending in one.
                           {"a\n^", "a\nif never then^\n\t\nendif\n"},
                           {"^", "if never then^\n\t\nendif\n"},
                       });
    // No snippet chosen yet: nothing happens.
    EXPECT_EQ(shown(insertSnippet(editor("a\n^"), QString())), QStringLiteral("=a\n^"));
}

TEST(InsertSnippet, WrapModeEnclosesTheSelectedLinesOrTheCaretLine)
{
    // The selection in the next check ends right after a line break, so the line with "y" stays
    // outside. The condition and endif take the indentation of "A", and the enclosed lines move
    // one TAB further in.
    const QString enter = snippetTemplate(8); // "ssndead enter"
    EXPECT_EQ(shown(insertSnippet(editor("x\n{\tA\n\tB\n}y"), enter)),
              QStringLiteral("x\n\tif ssndead() enter^\n\t\tA\n\t\tB\n\tendif\ny"));
    const auto never = [](const EditorText &in) { return insertSnippet(in, kNever); };
    expectCases(never, {
                           {"\tfo^o", "\tif never then^\n\t\tfoo\n\tendif"},
                           // The lines between get one TAB and the indentation's blanks.
                           {"\t  fo^o\nz", "\t  if never then^\n\t  \t  foo\n\t  endif\nz"},
                           // A blank last line is dropped.
                           {"{a\n  }", "if never then^\n\ta\nendif"},
                       });
    // The middle template lines are not used.
    EXPECT_EQ(shown(insertSnippet(editor("x^"), snippetTemplate(18))),
              QStringLiteral("if outside() then^\n\tx\nendif"));
}

TEST(CommandItems, FourLevelsOfFiftySixCommandsInsertTheirCaptions)
{
    const QList<QStringList> &levels = commandLevels();
    // The checks below index up to level 3, so the test must stop here if a level is missing.
    ASSERT_EQ(levels.size(), 4);
    qsizetype total = 0;
    for (const QStringList &level : levels)
        total += level.size();
    EXPECT_EQ(total, 56);
    EXPECT_EQ(levels[0].first(), QStringLiteral("SSNtoWP(,)"));
    EXPECT_EQ(levels[1][4], QStringLiteral("SSNwave(,\"\",50)"));
    EXPECT_EQ(levels[3].last(), QStringLiteral("tele()"));
    // The "&" that marks a menu's shortcut key must not reach the text.
    EXPECT_EQ(menuItemText(QStringLiteral("&KillSSN()")), QStringLiteral("KillSSN()"));
}

TEST(GoToLine, TargetLine)
{
    const struct {
        const char *answer;
        const char *preset;
        std::optional<qsizetype> line;
    } cases[] = {
        {"", "3", std::nullopt}, {"3", "3", std::nullopt}, {"5", "3", 5},  {" 7 ", "3", 7},
        {"abc", "3", 0},         {"99", "3", 9},           {"-2", "3", 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(goToLine(QString::fromLatin1(c.answer), QString::fromLatin1(c.preset), 10), c.line) << c.answer;
}

TEST(RemAndUnRem, ActOnTheLinesOfTheSelection)
{
    // The added slashes fall inside a selection that starts at the line's beginning, while a lone
    // caret moves right with its character.
    expectCases(remSelected, {
                                 // A selection that ends just after a line break leaves the next line.
                                 {"{a\nb\n}c", "{//a\n//b\n}c"},
                                 {"a\nb^", "a\n//b^"},
                                 // The line of the last selected character counts, however little of
                                 // it is selected.
                                 {"a\n{b}", "a\n{//b}"},
                                 {"{a\nb}c", "{//a\n//b}c"},
                             });
    // Only a marker that comes first after the line's blanks or TABs is taken, and only one:
    // "//;x" keeps its ";" and "x // c" stays as it is. The blanks around the marker remain, so
    // three blanks, "//" and one blank leave four.
    expectCases(unRemSelected, {
                                   {"^   // word", "^    word"},
                                   {"^x // c", "=^x // c"},
                                   {"^\t;x // y", "^\tx // y"},
                                   {"^//;x", "^;x"},
                                   {"^  ;a//b", "^  a//b"},
                                   {"{//a\n;b\nc}", "{a\nb\nc}"},
                                   {"//ab^c", "ab^c"},
                               });
}

TEST(TabCommands, OnlyWithASelection)
{
    // "b" stays as it is in the last case, because the selection ends before it.
    expectCases(addTabSelected, {{"a^", "=a^"}, {"{a\nb}", "{\ta\n\tb}"}, {"x\n{a\n}b", "x\n{\ta\n}b"}});
    // One leading TAB goes from a line; leading blanks are no substitute, so "  b" is left alone.
    expectCases(removeTabSelected, {{"\ta^", "=\ta^"}, {"{\ta\n  b\n\tc}", "{a\n  b\nc}"}});
}

TEST(Loops, PloopAndGloopEncloseTheLines)
{
    const auto ploop = [](const EditorText &in) { return loopSelected(in, Loop::Player); };
    const auto gloop = [](const EditorText &in) { return loopSelected(in, Loop::Group); };
    // PLOOP and END take the indentation of the first line, while the lines between get just one
    // TAB before what they had, an empty line included.
    expectCases(ploop, {
                           // Around the blank last line: END takes its place.
                           {"a\n^", "a\nPLOOP^\nEND\n"},
                           {"a^", "PLOOP^\n\ta\nEND"},
                           {"{  x\n\n  y}\nz", "  PLOOP^\n\t  x\n\t\n\t  y\n  END\nz"},
                       });
    // Unlike PLOOP, GLOOP is followed by a blank with the caret behind it, where the group's name
    // can be typed.
    expectCases(gloop, {{"{  x\n  y}", "  GLOOP ^\n\t  x\n\t  y\n  END"}});
}

TEST(DebugMessages, InsertedAfterEveryConditionOnceAndRenumberedWhenLinesMove)
{
    // The line number in a message is the one in the finished text: "IF b" is the third line here,
    // but the first message pushes it down, so its own message says 4.
    const EditResult first = insertDebugMessages(editor("^if a then // note\nx\nIF b\nendif"));
    EXPECT_EQ(first.count, 2);
    EXPECT_EQ(shown(first), QStringLiteral("^if a then // note\n"
                                           "consol(\"1. > Line 1 > if a then \") // debug message 1\n"
                                           "x\n"
                                           "IF b\n"
                                           "consol(\"2. > Line 4 > IF b\") // debug message 2\n"
                                           "endif"));
    // Twice in a row adds nothing.
    const EditResult again = insertDebugMessages({first.text, first.selection});
    // Each condition already has a message with the right line number below it, so the second run
    // has nothing to add.
    EXPECT_FALSE(again.changed);
    EXPECT_EQ(again.count, 0);

    // A line added above: each condition gets a new message above its old one.
    const EditResult moved = insertDebugMessages({QStringLiteral("new\r\n") + first.text, {}});
    EXPECT_EQ(moved.count, 2);
    EXPECT_EQ(shown(moved), QStringLiteral("^new\nif a then // note\n"
                                           "consol(\"1. > Line 2 > if a then \") // debug message 1\n"
                                           "consol(\"1. > Line 1 > if a then \") // debug message 1\n"
                                           "x\n"
                                           "IF b\n"
                                           "consol(\"2. > Line 6 > IF b\") // debug message 2\n"
                                           "consol(\"2. > Line 4 > IF b\") // debug message 2\n"
                                           "endif"));

    const EditResult deleted = deleteDebugMessages({moved.text, {}});
    // Two current and two outdated messages: the deletion does not look at their line numbers.
    EXPECT_EQ(deleted.count, 4);
    EXPECT_EQ(shown(deleted), QStringLiteral("^new\nif a then // note\nx\nIF b\nendif"));
    EXPECT_FALSE(deleteDebugMessages({deleted.text, {}}).changed);
}

TEST(DebugMessages, ConditionTextEndsBeforeTheLastSlashAndTheLastLineGetsANewOne)
{
    // The comment holds a "/", so the cut falls inside it; the condition is
    // the last line, so its message becomes the new last line.
    EXPECT_EQ(shown(insertDebugMessages(editor("^if a // b/c"))),
              QStringLiteral("^if a // b/c\nconsol(\"1. > Line 1 > if a // \") // debug message 1"));
    // With a line break behind the condition the message goes between that break and the end, and
    // the text still ends in one break.
    EXPECT_EQ(shown(insertDebugMessages(editor("^if a\n"))),
              QStringLiteral("^if a\nconsol(\"1. > Line 1 > if a\") // debug message 1\n"));
}

TEST(ReplaceTabs, OnlyWithoutASelectionAndTheCaretEndsAtTheEnd)
{
    // A TAB becomes five blanks wherever it stands, without regard to columns, so the one after
    // "a" gives five as well.
    expectCases(replaceTabs, {{"^\ta\tb", "     a     b^"}, {"{\ta}", "={\ta}"}});
}

TEST(DesignerData, ThreeLinesAboveTheText)
{
    DesignerData data{QStringLiteral("B.R.A.S.K Quorvantelisk 6.6.5"), QStringLiteral("River"), QStringLiteral("river"),
                      QString()};
    // Without a designer's name the second line ends after its two blanks, where "created by"
    // would follow.
    EXPECT_EQ(designerDataLines(data),
              (QStringList{QStringLiteral("// ZRC file generated by B.R.A.S.K Quorvantelisk 6.6.5"),
                           QStringLiteral("// River  ( river.zrc )  "), QStringLiteral(" ")}));
    data.designerName = QStringLiteral("Ann");
    EXPECT_EQ(designerDataLines(data)[1], QStringLiteral("// River  ( river.zrc )  created by Ann"));
    // The lines go in front of the whole text, and the caret moves along so that it still stands
    // behind "x".
    EXPECT_EQ(shown(insertDesignerData(editor("x^"), designerDataLines(data))),
              QStringLiteral("// ZRC file generated by B.R.A.S.K Quorvantelisk 6.6.5\n"
                             "// River  ( river.zrc )  created by Ann\n \nx^"));
}
