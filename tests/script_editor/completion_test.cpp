/*
 * Feeds fixed lines, words and cursor columns to the completion functions and compares the results
 * with literal values and with the word lists that loadQuilletList supplies. The start of a line
 * decides which list completionEntries returns, and matchingEntries then narrows that list to the
 * entries fitting a typed word. The remaining checks cover the list's height, parameter hints and
 * the replacement of text just before the cursor. The tests need no editor window and share no
 * state, so they can run in any order.
 */
#include "script_editor/completion.h"
#include "script_editor/quilletlists.h"

#include <gtest/gtest.h>

using namespace quillet;

namespace {

// EXPECT_TRUE is used because an ASSERT would need a void function. A failed load is therefore
// reported by name while the caller goes on with whatever the list holds.
QStringList list(const char *name)
{
    QStringList lines;
    EXPECT_TRUE(loadQuilletList(QString::fromLatin1(name), lines)) << name;
    return lines;
}

} // namespace

TEST(Completion, CarriedLists)
{
    const QStringList all = list("all_commands"), command = list("COMMAND"), condition = list("CONDITION");
    EXPECT_EQ(all.size(), 464);
    // Duplicates in a list are kept, so the sizes checked here count both.
    EXPECT_EQ(all.count(QStringLiteral("anim_grenade_1r")), 2);
    EXPECT_EQ(command.size(), 404);
    // Separator lines and the empty last line are ordinary entries: index 135 is zero-based, and
    // both count towards the 404.
    EXPECT_EQ(command.at(135), QStringLiteral("//--------------------------------------------------"));
    EXPECT_EQ(command.last(), QString());
    EXPECT_EQ(condition.size(), 66);
    EXPECT_EQ(condition.first(), QStringLiteral("elapse()"));
    // The sound names are found whatever the letter case of the name asked.
    EXPECT_EQ(list("WAVs").first(), QStringLiteral("125dlp.wav"));
    EXPECT_EQ(list("tsrv_wav").first(), QStringLiteral("30mmc3.wav"));
}

TEST(Completion, WordListByLineStart)
{
    const QStringList command = list("COMMAND"), condition = list("CONDITION");
    const QStringList groups = {QStringLiteral("Alpha"), QStringLiteral("Bravo")};
    // A condition line wins over a group line, as "if gloop" shows; with both flags false the
    // plain commands are expected. Only the start is compared, without a word boundary, so "iffy"
    // counts as a condition while "endif" does not.
    struct Case {
        const char *line;
        bool conditionWords;
        bool groupEntries;
    } cases[] = {
        {"   ElseIf v1 then", true, false}, {"\tif", true, false},         {"iffy", true, false},
        {"else if", true, false},           {"else", false, false},        {"endif", false, false},
        {"  gloop(", false, true},          {"kill() GLOOP", false, true}, {"if gloop", true, false},
    };
    for (const Case &c : cases) {
        const QStringList entries = completionEntries(QString::fromUtf8(c.line), command, condition, groups);
        EXPECT_EQ(isConditionLine(QString::fromUtf8(c.line)), c.conditionWords) << c.line;
        if (c.conditionWords) {
            EXPECT_EQ(entries, condition) << c.line;
        } else if (c.groupEntries) {
            // Groups come ahead of the commands in reverse order: Alpha, Bravo becomes Bravo,
            // Alpha.
            EXPECT_EQ(entries.mid(0, 2), QStringList({QStringLiteral("GROUP Bravo"), QStringLiteral("GROUP Alpha")}));
            EXPECT_EQ(entries.mid(2), command) << c.line;
        } else {
            EXPECT_EQ(entries, command) << c.line;
        }
    }
}

TEST(Completion, MatchingOnTheTextAfterTheCategory)
{
    const QStringList entries = completionEntries(QStringLiteral("gloop"), list("COMMAND"), {},
                                                  {QStringLiteral("Alpha"), QStringLiteral("Bravo")});
    EXPECT_EQ(matchingEntries(entries, QStringLiteral("al")), QStringList({QStringLiteral("GROUP Alpha")}));
    EXPECT_EQ(entryText(QStringLiteral("GROUP Alpha")), QStringLiteral("Alpha"));
    EXPECT_EQ(entryCategory(QStringLiteral("GROUP Alpha")), QStringLiteral("GROUP"));
    // A category before the blank is skipped when matching, so "TELE" finds "singleplay tele()" by
    // its second word, whatever the letter case.
    EXPECT_EQ(matchingEntries(list("COMMAND"), QStringLiteral("TELE")),
              QStringList({QStringLiteral("teleport(,)"), QStringLiteral("singleplay tele()"),
                           QStringLiteral("zul telessn()")}));
    EXPECT_EQ(entryText(QStringLiteral("singleplay tele()")), QStringLiteral("tele()"));
    EXPECT_EQ(entryCategory(QStringLiteral("kill()")), QString());
    EXPECT_EQ(matchingEntries(entries, QString()), entries);
    // Column 10 is the end of the line, and the word reaches back to the blank at index 4.
    EXPECT_EQ(wordBefore(QStringLiteral("  if ssnde"), 10), QStringLiteral("ssnde"));
    EXPECT_EQ(wordBefore(QStringLiteral("text#("), 5), QStringLiteral("text#"));
    // The bracket just before the cursor ends the word, leaving nothing to complete.
    EXPECT_EQ(wordBefore(QStringLiteral("kill("), 5), QString());
}

TEST(Completion, ListHeight)
{
    // Both uncapped results fit 16 per entry plus 8: 30 * 16 + 8 = 488 and 2 * 16 + 8 = 40. A
    // limit of 300 cuts the first, and -1 sets no limit.
    EXPECT_EQ(completionListHeight(30, 8, -1), 488);
    EXPECT_EQ(completionListHeight(30, 8, 300), 300);
    EXPECT_EQ(completionListHeight(2, 8, 300), 40);
}

TEST(Completion, TemplatesHintsAndCorrections)
{
    QStringList templates;
    for (const char *t : CommandTemplates)
        templates << QString::fromLatin1(t);
    EXPECT_EQ(templates.at(firstLineContaining(templates, QStringLiteral("ssn"))), QStringLiteral("disablessn()"));
    EXPECT_EQ(firstLineContaining(templates, QStringLiteral("gameover")), -1); // letter case counts
    // An empty search must give -1, although every string contains the empty one.
    EXPECT_EQ(firstLineContaining(templates, QString()), -1);

    EXPECT_EQ(parameterHint(QStringLiteral("SSNWAVE")), QStringLiteral("SSNwave(<ssn>,<\"filename.wav\">,<distance>)"));
    EXPECT_EQ(parameterHint(QStringLiteral("lt")), QStringLiteral("lt(<var>,value/var>)"));
    // A hint needs the whole name, in any letter case; a beginning is not enough.
    EXPECT_EQ(parameterHint(QStringLiteral("kil")), QString());

    // The length counts the characters to replace before the cursor: 7 for "never()", so "if "
    // stays. Zero means no correction, as for a longer word, filled brackets or another letter
    // case.
    struct Case {
        const char *before;
        int length;
        const char *replacement;
    } cases[] = {
        {"if never()", 7, "never"}, {"flash()", 7, "flash"}, {"xnever()", 0, ""},
        {"never(1)", 0, ""},        {"Never()", 0, ""},
    };
    for (const Case &c : cases) {
        const Correction k = autoCorrection(QString::fromLatin1(c.before), ScriptCorrections, ScriptCorrectionCount);
        EXPECT_EQ(k.length, c.length) << c.before;
        EXPECT_EQ(k.replacement, QString::fromLatin1(c.replacement)) << c.before;
    }
    // The table passed in decides: the same text has no match in the single entry offered here.
    EXPECT_EQ(autoCorrection(QStringLiteral("flash()"), SnippetCorrections, 1).length, 0);
}
