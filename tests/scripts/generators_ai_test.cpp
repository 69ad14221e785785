// The AI attribute block (the order of the calls, "Description"), what "Set
// sel AIs" writes into a row, and the random bounds.
#include "scripts/generators/aiattributes.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

#include <set>

using namespace generators;

namespace {

// Values left out give a row with blank cells, which stands for an AI nothing was entered for.
AiEventRow row(const char *id, const char *name, AiValues values = {})
{
    return {id, name, std::move(values)};
}

TEST(AiAttributeBlock, CallOrderAndDescription)
{
    AiValues guard;
    guard[Max] = "180";
    guard[Att] = "80";
    guard[Hide] = "X";
    // The cells stand as maximum, minimum, attack, spawn, hit points, hide, unhide, but the calls
    // come out attack first, then maximum and minimum. The 300 at index 0 thus ends up in the
    // second call for AI 14.
    AiValues all = {"300", "2", "90", "3", "650", "", "X"};
    const QList<AiEventRow> rows = {row("12", "Guard_A", guard), row("13", "Idle"), row("14", "Sniper", all)};
    EXPECT_EQ(aiAttributeBlock(rows, false),
              (QStringList{"", "if never then", "\tssnatt(12,80)", "\tssnmax(12,180)", "\thideSSN(12)",
                           "\tssnatt(14,90)", "\tssnmax(14,300)", "\tssnmin(14,2)", "\tSSNSpawn(14,3)",
                           "\tssnhp(14,650)", "\tunhideSSN(14)", "endif", ""}));
    // With the flag set, a tab and the row's name follow each call, while the if and endif lines
    // stay bare.
    EXPECT_EQ(aiAttributeBlock(rows.mid(0, 1), true),
              (QStringList{"", "if never then", "\tssnatt(12,80)\t// Guard_A", "\tssnmax(12,180)\t// Guard_A",
                           "\thideSSN(12)\t// Guard_A", "endif", ""}));
}

TEST(AiAttributeBlock, NothingWithoutValues)
{
    // Rows without a value must not leave an empty if/endif frame behind.
    EXPECT_TRUE(aiAttributeBlock({}, false).isEmpty());
    EXPECT_TRUE(aiAttributeBlock({row("12", "A"), row("13", "B")}, true).isEmpty());
}

TEST(AiValuesSet, ArmedUnarmedAndMerge)
{
    AiValues cells = {"300", "5", "90", "2", "100", "X", "X"};
    AiValueControls c;
    // Just the attack cell is armed and keepValue is off, so the other six cells are blanked, both
    // X marks included. The text " 70" loses its space on the way in.
    c.armed[Att] = true;
    c.texts[Att] = " 70";
    AiValues blanked = cells;
    setAiValues(blanked, c, {});
    EXPECT_EQ(blanked, (AiValues{"", "", "70", "", "", "", ""}));

    // With keepValue on, unarmed cells keep their contents. Arming Unhide writes an X although no
    // text was given for it.
    c.keepValue = true;
    c.armed[Unhide] = true;
    AiValues kept = {"300", "5", "90", "2", "100", "", ""};
    setAiValues(kept, c, {});
    EXPECT_EQ(kept, (AiValues{"300", "5", "70", "2", "100", "", "X"}));
}

TEST(AiValuesSet, RandomStopDistancePerRow)
{
    // The fixed seed repeats the same draws on each run, so the check that 400 draws hit all 29
    // values cannot fail by chance.
    QRandomGenerator generator(17);
    // bounded(range) yields 0 to range - 1, so 2 to 30 inclusive takes a range of 29 with 2 added.
    const auto random = [&](int range) { return int(generator.bounded(range)); };
    AiValueControls c;
    c.armed[Min] = true;
    c.randomMin = true;
    std::set<int> seen;
    for (int k = 0; k < 400; ++k) {
        AiValues cells;
        setAiValues(cells, c, random);
        const int v = cells[Min].toInt();
        EXPECT_TRUE(v >= 2 && v <= 30) << v;
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 29u); // every value of 2 to 30 drawn

    // Neighbouring bounds show that both ends count: a range one too small would give just 5, one
    // too large would also give 7.
    c.randomLower = 5;
    c.randomUpper = 6;
    seen.clear();
    for (int k = 0; k < 100; ++k) {
        AiValues cells;
        setAiValues(cells, c, random);
        seen.insert(cells[Min].toInt());
    }
    EXPECT_EQ(seen, (std::set<int>{5, 6}));
}

TEST(AiValuesSet, RandomBounds)
{
    struct Case {
        bool lowerPicked;
        RandomBounds before;
        RandomBounds after;
    };
    // The bound just picked stays and the other one moves to keep lower below upper: lower 99
    // lifts upper 30 to 100, upper 10 pulls lower 20 to 9. Upper 0 leaves no room below, so the
    // pair becomes 0 and 1.
    const Case cases[] = {
        {true, {99, 30}, {99, 100}}, {true, {30, 30}, {30, 31}}, {true, {2, 30}, {2, 30}},  {false, {5, 0}, {0, 1}},
        {false, {0, 0}, {0, 1}},     {false, {20, 10}, {9, 10}}, {false, {2, 30}, {2, 30}},
    };
    for (const Case &c : cases) {
        const RandomBounds b = c.lowerPicked ? lowerBoundPicked(c.before) : upperBoundPicked(c.before);
        EXPECT_EQ(b.lower, c.after.lower) << c.before.lower << " " << c.before.upper;
        EXPECT_EQ(b.upper, c.after.upper) << c.before.lower << " " << c.before.upper;
    }
}

} // namespace
