/*
 * Tests the rules of the syntax check on plain strings, with no window open. A line is split into
 * lower-case words, and each word is looked up in a dictionary built from the ALL_COMMANDS list
 * and group names. The full check takes a whole script through checkScript, the watch takes one
 * line through checkLine. The cases run both over the same input and pin down where they differ,
 * as with a single quote or a bracketed name.
 */
#include "script_editor/linecommands.h"
#include "script_editor/quilletlists.h"
#include "script_editor/syntaxcheck.h"

#include <gtest/gtest.h>

using namespace quillet;

namespace {

QStringList words(std::initializer_list<const char *> list)
{
    QStringList result;
    for (const char *w : list)
        result << QString::fromUtf8(w);
    return result;
}

// The full check splits a line only after normaliseLine, while lineCheckWords takes the line as it
// is. Joining the two steps here lets both checks be compared on the same raw text.
QStringList fullWords(const QString &line)
{
    return fullCheckWords(normaliseLine(line).text);
}

QSet<QString> realDictionary(const QStringList &groups = {})
{
    QStringList commands;
    // EXPECT and not ASSERT, because ASSERT returns without a value and so cannot be used in a
    // function that returns one.
    EXPECT_TRUE(loadQuilletList(QStringLiteral("ALL_COMMANDS"), commands));
    return buildDictionary(commands, groups);
}

} // namespace

TEST(SyntaxCheck, WordRules)
{
    // "Kill" goes in with a capital and is found below as "kill", so building the dictionary must
    // lower its entries.
    const QSet<QString> dictionary = buildDictionary({QStringLiteral("Kill"), QStringLiteral("if")}, {});
    struct Case {
        const char *word;
        bool known;
    } cases[] = {
        {"v212", true},  {"v?", true},       {"vanish", true},                           // variables
        {"1419", true},  {"/", true},        {"#x", true},     {"'a", true}, {"", true}, // below "9"
        {".", false},    {".5", false},                                                  // a dot is no number
        {"tlabc", true}, {"xtollany", true},                                             // "tl..." and "tollan"
        {"kill", true},  {"killx", false},   {"kil", false},                             // the dictionary, lower case
        {"a", false},    {"ä", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(isKnownWord(QString::fromUtf8(c.word), dictionary), c.known) << c.word;
}

TEST(SyntaxCheck, WordSplitting)
{
    // A comment line gives no words at all, but an empty line gives one empty word. That does no
    // harm, since isKnownWord accepts "". Operators such as "!=" leave no word behind.
    struct Case {
        const char *line;
        QStringList full, watch;
    } cases[] = {
        {"if ssndead() and never then", words({"if", "ssndead", "and", "never", "then"}),
         words({"if", "ssndead", "and", "never", "then"})},
        {"  // comment", {}, {}},
        {"; old comment", {}, {}},
        {"   kill(1) // note; x", words({"kill", "1"}), words({"kill", "1"})},
        {"kill(1); note", words({"kill", "1"}), words({"kill", "1"})},
        // Both quotes and what lies between them go; a single one differs.
        {"text(\"a.b x\") kill", words({"text", "kill"}), words({"text", "kill"})},
        {"text(\"abc kill", words({"text", "abc", "kill"}), words({"text"})},
        {"Set(V1, 2.5)", words({"set", "v1", "2", ".", "5"}), words({"set", "v1", "2", ".", "5"})},
        {"ssnname([Alpha],1)", words({"ssnname", "alpha", "1"}), words({"ssnname", "alpha", "1"})},
        {"if v212 != humans and past(1) then", words({"if", "v212", "humans", "and", "past", "1", "then"}),
         words({"if", "v212", "humans", "and", "past", "1", "then"})},
        {"a(()b", words({"a", "b"}), words({"a", "b"})}, // "()" goes first, the rest become blanks
        {"", words({""}), words({""})},
    };
    for (const Case &c : cases) {
        const QString line = QString::fromUtf8(c.line);
        EXPECT_EQ(fullWords(line), c.full) << c.line;
        EXPECT_EQ(lineCheckWords(line), c.watch) << c.line;
    }
    EXPECT_TRUE(isCommentLine(QStringLiteral("   ;x")));
    EXPECT_FALSE(isCommentLine(QStringLiteral("x //y")));
}

TEST(SyntaxCheck, FullCheckRowsAndMarkColumns)
{
    const QStringList script = {
        QStringLiteral("if ssndead(1) then"),     QStringLiteral("    kill(2.5) blah blah"),
        QStringLiteral("[Gate] ok gate"),         QStringLiteral("// foo"),
        QStringLiteral("xx() text(\"a.b\") foo"), QStringLiteral("GATE"),
    };
    const QList<CheckedLine> checked = checkScript(script, realDictionary());
    // ASSERT, since the indexes below would run past the end of a shorter list.
    ASSERT_EQ(checked.size(), 3);
    // Lines and columns count from 0. In "    kill(2.5) blah blah" the four blanks, "kill", "("
    // and "2" fill columns 0 to 9, so the dot is at 10 and the first "blah" at 14.
    EXPECT_EQ(checked[0].line, 1);
    // The dot of a number is a word of its own; each word is marked on the
    // editor's columns, its first occurrence only.
    EXPECT_EQ(checked[0].unknown,
              QList<UnknownWord>(
                  {{QStringLiteral("."), 10, 1}, {QStringLiteral("blah"), 14, 4}, {QStringLiteral("blah"), 14, 4}}));
    EXPECT_EQ(checked[1].line, 2); // a bracketed name is known everywhere
    EXPECT_EQ(checked[1].unknown, QList<UnknownWord>({{QStringLiteral("ok"), 7, 2}}));
    EXPECT_EQ(checked[2].line, 4);
    // The quoted "a.b" gives no word, so its dot is not reported. It still counts for the columns,
    // which puts "foo" at 17.
    EXPECT_EQ(checked[2].unknown, QList<UnknownWord>({{QStringLiteral("xx"), 0, 2}, {QStringLiteral("foo"), 17, 3}}));

    // The watch does not know bracketed names, and a line of comment only
    // has nothing to report.
    const QSet<QString> dictionary = realDictionary();
    // The same line passed the full check above, because "[Gate]" stands elsewhere in that script.
    // checkLine sees one line only and reports the word in lower case.
    EXPECT_EQ(checkLine(script[5], dictionary), QList<UnknownWord>({{QStringLiteral("gate"), 0, 4}}));
    EXPECT_TRUE(checkLine(script[3], dictionary).isEmpty());
    EXPECT_TRUE(checkScript({}, dictionary).isEmpty());
}

TEST(SyntaxCheck, TemplatesDebugMessagesAndGroupsPassBothChecks)
{
    const QSet<QString> dictionary = realDictionary({QStringLiteral("RedTeam")});
    QStringList script;
    for (const ConditionTemplate &t : ConditionTemplates)
        script << QString::fromLatin1(t.text)
                      .replace(QLatin1Char('\t'), QStringLiteral("    "))
                      .split(QStringLiteral("\r\n"));
    QStringList withMessages = script;
    // Without this the test could pass with no debug message in the script.
    ASSERT_GT(insertDebugMessages(withMessages).count, 0);
    withMessages << QStringLiteral("gloop(redteam) kill(REDTEAM)") << QStringLiteral("Gloop PLOOP End");
    EXPECT_TRUE(checkScript(withMessages, dictionary).isEmpty());
    for (const QString &line : withMessages)
        EXPECT_TRUE(checkLine(line, dictionary).isEmpty()) << line.toStdString();
}

TEST(SyntaxCheck, ErrorWindowHeight)
{
    // The height is 14 for each row plus 70, but at most a quarter of the editor, rounded down. 40
    // rows would need 630 and get 547 / 4 = 136; 2 rows need 98 and get it; 1 row needs 84 but an
    // editor of 100 allows 25.
    EXPECT_EQ(errorWindowHeight(40, 547), 136);
    EXPECT_EQ(errorWindowHeight(2, 547), 98);
    EXPECT_EQ(errorWindowHeight(1, 100), 25);
}
