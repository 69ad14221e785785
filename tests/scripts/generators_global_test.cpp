// The global settings text: the start settings, the adaptive accuracy, the
// screen message and the two-line guard; the count-down rows; the time
// alteration's arithmetic at its edges.
#include "scripts/generators/globalsettings.h"

#include <gtest/gtest.h>

using namespace generators;

namespace {

// V78 holds the last player count between passes. Inside, it briefly becomes twice the count for
// the spread: 3 players give 24 - 6 = 18, 8 give 8, and 9 take the else branch to 1. The last
// assignment puts the plain count back, as otherwise the outer comparison would hold on the next
// pass too.
const QStringList kAdaptive = {
    "if (V78 != humans) and (humans < 10) then",
    "\tif (humans < 9) then",
    "\t\tif (V78 > 1) then",
    "\t\t\twave(\"javlock.wav\")",
    "\t\t\tif (humans < V78) then",
    "\t\t\t\tconsol(\"  it becomes a little easier !\")",
    "\t\t\telse",
    "\t\t\t\tconsol(\"  it becomes a little harder !\")",
    "\t\t\tendif",
    "\t\tendif",
    "\t\tV78 = (humans * 2)",
    "\t\taccuracyspread = 24 - V78",
    "\telse",
    "\t\taccuracyspread = 1",
    "\t\twave(\"alarm9.wav\")",
    "\t\tconsol(\"  Guy's, now it becomes hard !\")",
    "\tendif",
    "\tV78 = humans",
    "endif",
    "",
};

TEST(GlobalSettingsText, StartSettings)
{
    GlobalSettings s;
    EXPECT_TRUE(globalSettingsText(s).isEmpty());

    s.timeOfDay = true;
    // The time was not set, so 12:00 is the default. One ticked setting is enough to bring the
    // whole frame with its blank first and last lines.
    EXPECT_EQ(globalSettingsText(s), (QStringList{"", "if never then", "\tTOD(12:00)", "endif", ""}));

    s.variableInit = true;
    // The start is the first variable's number and the count says how many follow: 10 and 3 give
    // v10, v11 and v12, each set to 0.
    s.variableCount = 3;
    s.variableStart = 10;
    s.breathtime = true;
    s.fallMps = true;
    s.fallMpsItem = "31";
    // The order of the calls is fixed by the generator and not by when the fields were set:
    // variables, time of day, breath time, then fall damage.
    EXPECT_EQ(globalSettingsText(s), (QStringList{"", "if never then", "\tset(v10,0)", "\tset(v11,0)", "\tset(v12,0)",
                                                  "\tTOD(12:00)", "\tbreathtime = 20", "\tfallmps = 31", "endif", ""}));
}

TEST(GlobalSettingsText, AdaptiveAccuracy)
{
    GlobalSettings s;
    s.intelligentAccuracy = true;
    // The accuracy needs its starting spread even when no start setting is ticked, so it brings
    // its own never block ahead of the adaptive part.
    EXPECT_EQ(globalSettingsText(s),
              QStringList({"", "if never then", "\taccuracyspread = 24", "endif", ""}) + kAdaptive);

    // With a start setting the spread stands in its block, and no second one.
    s.breathtime = true;
    EXPECT_EQ(globalSettingsText(s),
              QStringList({"", "if never then", "\tbreathtime = 20", "\taccuracyspread = 24", "endif", ""})
                  + kAdaptive);

    // The spread is 40 minus twice the level: 40 - 20 = 20, 40 - 16 = 24, 40 - 2 = 38.
    const std::pair<int, int> levels[] = {{10, 20}, {8, 24}, {1, 38}};
    for (const auto &[level, spread] : levels)
        EXPECT_EQ(accuracySpread(level), spread) << level;
}

TEST(GlobalSettingsText, ScreenMessage)
{
    GlobalSettings s;
    s.screenMessage = true;
    s.line1 = "Press I Key for more Information !";
    // The quotes around the name are copied into the call as they are, without escaping, and the
    // expected text pins that.
    s.line2 = "map designed by \"Mira\"";
    s.line3 = "map name: Harbour";
    EXPECT_EQ(globalSettingsText(s),
              (QStringList{"", "if OnTick(60) then", "\tconsol(\"Press I Key for more Information !\")",
                           "\tconsol(\"map designed by \"Mira\"\")", "\tconsol(\"map name: Harbour\")",
                           "\twave(\"command1.wav\")", "endif", ""}));

    s.messageRepeat = true;
    s.messageOnBottom = true;
    s.line1.clear();
    EXPECT_EQ(globalSettingsText(s),
              (QStringList{"", "if past(60) and elapse(300) then", "\ttext(\"map designed by \"Mira\"\")",
                           "\twave(\"command1.wav\")", "endif", ""}));

    // Line 3 alone is no message, and one line is nothing to write.
    s.messageOnBottom = false;
    s.line2.clear();
    EXPECT_TRUE(globalSettingsText(s).isEmpty());
}

// Ticked and with a start item, but with no action chosen yet, so the block stays empty until a
// test sets one.
CountDownSettings countDown()
{
    CountDownSettings c;
    c.ticked = true;
    c.startId = "2050";
    return c;
}

// v51 counts seconds and v52 the minutes still to come. When v51 reaches 0 and v52 does not, one
// minute is taken off and v51 starts again at 60. The block runs while v51 is not 0, so setting it
// to 0 ends the count-down.
const QStringList kCountDownHead = {
    "if ssndead(2050) enter",
    "\tv51 = 60",
    "\tv52 = 0",
    "\twave(\"command1.wav\")",
    "endif",
    "if v51 then",
    "\tdec(v51)",
    "\tconsol#(\" Minutes:  \",v52)",
    "\tconsol#(\" Seconds: \",v51)",
    "\tif !v51 and v52 then",
    "\t\tdec(v52)",
    "\t\tv51 = 60",
    "\tendif",
};

TEST(CountDown, Rows)
{
    CountDownSettings c = countDown();
    EXPECT_TRUE(countDownBlock(c).isEmpty()); // action NONE

    c.action = CountDownAction::FinishGame;
    // This hint is a finished call and is written as it stands, while one that ends in an open
    // bracket, such as "killssn(", has the picked ID and the closing bracket added.
    c.actionHint = "win(2)";
    EXPECT_EQ(countDownBlock(c),
              kCountDownHead + QStringList({"\tif !v51 and !v52 then", "\t\twin(2)", "\tendif", "endif", ""}));

    c = countDown();
    // The first minute is already in v51 as 60 seconds, so v52 starts at 11 for 12 minutes: 11 *
    // 60 + 60 = 720 seconds.
    c.minutes = 12;
    c.startHint = "if ssnride(";
    c.action = CountDownAction::KillSsn;
    c.actionHint = "killssn(";
    c.actionId = "3005";
    // The stop part comes after the test for zero. It sets v51 to 0 too late for that test in the
    // same pass, and the next pass skips the block, so stopping does not set off the action.
    c.stopHint = "if ssnride(";
    c.stopId = "4000";
    // Just the start condition and the minutes differ from the shared head, so these two lines are
    // replaced in a copy.
    QStringList head = kCountDownHead;
    head[0] = "if ssnride(2050) enter";
    head[2] = "\tv52 = 11";
    EXPECT_EQ(countDownBlock(c),
              head
                  + QStringList({"\tif !v51 and !v52 then", "\t\tkillssn(3005)", "\tendif", "\tif ssnride(4000) then",
                                 "\t\tv51 = 0", "\t\twave(\"command1.wav\")",
                                 "\t\tconsol(\"  CountDown deactivated !!\")", "\tendif", "endif", ""}));

    // "KILL SSN" without a picked item kills nobody.
    c.actionId.clear();
    c.stopId.clear();
    // Without an item for the action or for the stop, both inner parts are dropped and the bare
    // count-down remains.
    EXPECT_EQ(countDownBlock(c), head + QStringList({"endif", ""}));

    // A count-down without a start item could not be triggered, so nothing is written, whatever
    // else is set.
    c.startId.clear();
    EXPECT_TRUE(countDownBlock(c).isEmpty());
    c = countDown();
    c.action = CountDownAction::FinishGame;
    c.ticked = false;
    EXPECT_TRUE(countDownBlock(c).isEmpty());
}

TEST(TimeAlteration, Arithmetic)
{
    struct Case {
        const char *rate;
        int factor;
        int till;
        qint64 hours, step, tillMinutes, upper;
    };
    // The rate is hexadecimal minutes per day: 5A0 is 1440, or 24 hours. The step is the factor
    // times 24 / hours in whole numbers, so 12 hours give 10 * 2 = 20 and 40 hours give 0. The
    // upper limit is the end in minutes plus the step plus 10: 60 + 20 + 10 = 90. Unreadable or
    // empty text counts as 1440, in contrast to "0", which becomes one hour.
    const Case cases[] = {
        {"5A0", 10, 1, 24, 10, 60, 80},                                    // real time
        {"2D0", 10, 1, 12, 20, 60, 90},                                    // 12 hours
        {"", 10, 22, 24, 10, 1320, 1340},                                  // none: 1440
        {"day", 10, 22, 24, 10, 1320, 1340}, {"960", 10, 0, 40, 0, 0, 10}, // over a day: no step
        {"3B", 2, 5, 1, 48, 300, 358},                                     // under an hour counts as one
        {"0", 40, 23, 1, 960, 1380, 2350},   {"5a0", 3, 0, 24, 3, 0, 13},
    };
    for (const Case &c : cases) {
        const TimeAlterationSteps n = timeAlterationSteps(c.rate, c.factor, c.till);
        EXPECT_EQ(n.hours, c.hours) << c.rate;
        EXPECT_EQ(n.step, c.step) << c.rate;
        EXPECT_EQ(n.till, c.tillMinutes) << c.rate;
        EXPECT_EQ(n.upper, c.upper) << c.rate;
    }
}

TEST(TimeAlteration, BlockAndWhenTheMapIsRead)
{
    int reads = 0;
    TimeAlterationSettings t;
    // The rate is passed as a function and not as a value, so that the counter can show when the
    // map is read.
    t.timeOfDayRate = [&] {
        ++reads;
        return QStringLiteral("5A0");
    };
    t.tillHour = 1;
    EXPECT_TRUE(timeAlterationBlock(t).isEmpty());
    t.ticked = true;
    // An empty opener gives no block even when ticked, and the rate must not be asked for in that
    // case either.
    t.opener.clear();
    EXPECT_TRUE(timeAlterationBlock(t).isEmpty());
    EXPECT_EQ(reads, 0); // reading creates TERRAIN's child: only when written

    t.opener = "if never() then";
    // Time moves on by 10 until it falls between 60 and 80, where v22 = 0 switches the second
    // block off. The window is wider than the step, so a step cannot jump over it.
    EXPECT_EQ(timeAlterationBlock(t),
              (QStringList{"if never() then", "\tv22 = CURTOD", "endif", "if v22 then", "\tv22 = v22 + 10",
                           "\tTOD(v22)", "\tif v22 >= 60 and v22 < 80 then", "\t\tv22 = 0", "\tendif", "endif", ""}));
    EXPECT_EQ(reads, 1);

    // Both blocks follow the message, count-down first; alone they are enough.
    GlobalSettings s;
    s.timeAlteration = t;
    s.timeAlteration.opener = "if ssndead(12) enter";
    s.countDown = countDown();
    s.countDown.action = CountDownAction::FinishGame;
    s.countDown.actionHint = "win(2)";
    const QStringList text = globalSettingsText(s);
    // One blank line comes first, then 18 lines of count-down (13 of the head and 5 of the action
    // and end), then 11 of time alteration. The second opener therefore stands at index 1 + 18 =
    // 19.
    ASSERT_EQ(text.size(), 1 + 18 + 11);
    EXPECT_EQ(text[1], "if ssndead(2050) enter");
    EXPECT_EQ(text[19], "if ssndead(12) enter");
}

TEST(GlobalMapTexts, MessageLinesAndRate)
{
    XmlDocument doc;
    doc.setXml("<MORL_PROJECT><MISSION_NAME>Harbour</MISSION_NAME></MORL_PROJECT>");
    doc.setActive(true);
    const GlobalMessageLines lines = globalMessageLines(doc.documentElement());
    // The project has no designer name, so the line ends after "by " with its space. Reading the
    // name also creates the empty DESIGNER_NAME, as checked below.
    EXPECT_EQ(lines.line2, "map designed by ");
    EXPECT_EQ(lines.line3, "map name: Harbour");
    EXPECT_TRUE(doc.documentElement().hasChild("DESIGNER_NAME"));
    // A missing rate reads as empty text, which the arithmetic treats as 1440 minutes. The read
    // creates both TERRAIN and its child, which is why the block puts it off until it is needed.
    EXPECT_EQ(readTimeOfDayRate(doc.documentElement()), "");
    EXPECT_TRUE(doc.documentElement().findChild("TERRAIN").hasChild("TIME_OF_DAY_RATE"));
}

} // namespace
