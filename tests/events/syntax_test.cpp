// The Event Syntax page's line rules: the condition and action lines, the
// values put in by position, the format sentence and the clipboard text.
#include "events/eventsyntax.h"

#include <gtest/gtest.h>

using namespace events::syntax;

namespace {

// The rows pin the exact text of each line, blanks and letter case included, since a chosen
// entry's text comes back in lower case inside the finished line.
TEST(EventSyntax, LinesOfAChosenEntry)
{
    // The flag is the execute-once choice: when true, "never and" goes in right after "if", ahead
    // of the condition itself.
    EXPECT_EQ(conditionLine(QStringLiteral("night()"), false), QStringLiteral("if night() then"));
    EXPECT_EQ(conditionLine(QStringLiteral("ssnnearssn(SSN,SSN,DISTANCE)"), true),
              QStringLiteral("if never and ssnnearssn(ssn,ssn,distance) then"));
    // An action gets no "if" or "then" around it; only its letters change to lower case.
    EXPECT_EQ(actionLine(QStringLiteral("KillSSN(SSN)")), QStringLiteral("killssn(ssn)"));

    const QString line = QStringLiteral("if ssndead(1001) then");
    // Switching the flag on and off again must give back the very same line, so once is fed into
    // the second call.
    const QString once = executeOnceLine(line, true);
    EXPECT_EQ(once, QStringLiteral("if never and ssndead(1001) then"));
    EXPECT_EQ(executeOnceLine(once, false), line);
    // The prefix is found in whatever case it was typed, and the line then starts with a
    // lower-case "if".
    EXPECT_EQ(executeOnceLine(QStringLiteral("IF Never AND x then"), false), QStringLiteral("if x then"));

    // Each line ends with CR LF, the last one too, and a tab indents the action.
    EXPECT_EQ(clipboardText(QStringLiteral("Condition"), QStringLiteral("Action"), QStringLiteral("endif")),
              QStringLiteral("Condition\r\n\tAction\r\nendif\r\n"));
}

TEST(EventSyntax, ValuesGoInByPosition)
{
    // Here parameter counts from 1, name is what an emptied value falls back to, and action
    // decides about quotes. It stays empty for conditions.
    struct Case {
        const char *line;
        int parameter;
        const char *value;
        const char *name;
        const char *action;
        const char *result;
    };
    const QString longTail = QStringLiteral(",") + QString(60, QLatin1Char('x')) + QStringLiteral(",distance) then");
    // The place is found by counting commas after the opening parenthesis. Parameter 2 of
    // "(1001,ssn,distance)" is the text between the first and second comma, so equal names such as
    // ssn,ssn are told apart. In the last row the comma typed earlier makes b the second value, so
    // 5 replaces b and number stays.
    const Case cases[] = {
        {"if ssndead(ssn) then", 1, "1001", "SSN", "", "if ssndead(1001) then"},
        {"if ssnnearssn(ssn,ssn,distance) then", 1, "1001", "SSN", "", "if ssnnearssn(1001,ssn,distance) then"},
        {"if ssnnearssn(1001,ssn,distance) then", 2, "1002", "SSN", "", "if ssnnearssn(1001,1002,distance) then"},
        {"if ssnnearssn(1001,1002,distance) then", 3, "50", "DISTANCE", "", "if ssnnearssn(1001,1002,50) then"},
        {"ssnonssn(ssn,ssn)", 2, "7", "SSN", "Unit move", "ssnonssn(ssn,7)"},
        // An emptied edit puts the name back as the template writes it.
        {"if ssnnearssn(1001,1002,50) then", 3, "", "DISTANCE", "", "if ssnnearssn(1001,1002,DISTANCE) then"},
        {"if ssndead(1001) then", 1, "", "SSN", "", "if ssndead(SSN) then"},
        // Text and wave actions quote their TEXT; conditions never do.
        {"consol(text)", 1, "Hello", "TEXT", "Text to Consol", "consol(\"Hello\")"},
        {"wave(text)", 1, "boom", "TEXT", "Play Wave", "wave(\"boom\")"},
        {"win(number)", 1, "2", "NUMBER", "Win", "win(2)"},
        {"if true(text) then", 1, "x", "TEXT", "", "if true(x) then"},
        // A typed comma moves the cut of the next value.
        {"set(var,number)", 1, "a,b", "VAR", "Set", "set(a,b,number)"},
        {"set(a,b,number)", 2, "5", "NUMBER", "Set", "set(a,5,number)"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(renderLine(QString::fromLatin1(c.line), c.parameter, QString::fromLatin1(c.value),
                             QString::fromLatin1(c.name), QString::fromLatin1(c.action)),
                  QString::fromLatin1(c.result))
            << c.line << " / " << c.parameter << " / " << c.value;

    // However long the rest of the line, it stays whole.
    EXPECT_EQ(
        renderLine(QStringLiteral("if ssnnearssn(ssn") + longTail, 1, QStringLiteral("1001"), QStringLiteral("SSN")),
        QStringLiteral("if ssnnearssn(1001") + longTail);
}

TEST(EventSyntax, FormatSentence)
{
    // The format names %3 before %2, so a fill by order of appearance would be caught: the third
    // value, 50, must land in front of the m.
    const QString format = QStringLiteral("'%1' is within %3m of '%2'");
    // The quotes around a placeholder go, and each one without a value shows as an underscore. An
    // empty string in the list counts as no value, so %2 stays "_" below.
    EXPECT_EQ(formatSentence(format), QStringLiteral("_ is within _m of _"));
    EXPECT_EQ(formatSentence(format, {QStringLiteral("1001"), QString(), QStringLiteral("50")}),
              QStringLiteral("1001 is within 50m of _"));
    // A typed placeholder is shown as typed.
    EXPECT_EQ(formatSentence(QStringLiteral("%1 and %2"), {QStringLiteral("%2"), QStringLiteral("x")}),
              QStringLiteral("%2 and x"));
}

TEST(EventSyntax, PlayerTypesFillTheirText)
{
    const QString humans = QStringLiteral("Player (coop)  TEXT = HUMANS always !!");
    const QString single = QStringLiteral("Player (single player mode) TEXT = 10000");
    struct Case {
        int type;
        QString name;
        const char *zrc;
        const char *result;
        const char *value;
    };
    // The value is the word after "TEXT = ", so "always !!" is dropped. It goes into the template
    // as written but comes back in lower case. Nothing is filled, and the value stays empty, when
    // the template has no TEXT, the name has no "TEXT =" part, or the type is 4.
    const Case cases[] = {
        {5, humans, "true(TEXT)", "true(HUMANS)", "humans"},
        {6, single, "ssnonssn(TEXT,SSN)", "ssnonssn(10000,SSN)", "10000"},
        {6, single, "meride(SSN)", "meride(SSN)", ""},
        {5, QStringLiteral("Player (coop)"), "true(TEXT)", "true(TEXT)", ""},
        {4, humans, "true(TEXT)", "true(TEXT)", ""},
    };
    for (const Case &c : cases) {
        const PlayerValue v = playerValue(c.type, c.name, QString::fromLatin1(c.zrc));
        EXPECT_EQ(v.zrcTemplate, QString::fromLatin1(c.result)) << c.zrc;
        EXPECT_EQ(v.value, QString::fromLatin1(c.value)) << c.zrc;
    }
}

} // namespace
