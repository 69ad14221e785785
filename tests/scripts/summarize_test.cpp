#include "scripts/summarize.h"

#include <gtest/gtest.h>

using namespace scripts;
using Outcome = SummarizeResult::Outcome;

namespace {

QStringList lines(std::initializer_list<const char *> texts)
{
    QStringList out;
    for (const char *t : texts)
        out.append(QString::fromLatin1(t));
    return out;
}

} // namespace

TEST(Summarize, TopLevelNeverBlocksBecomeOneBlockBelowTheHeaderComments)
{
    const SummarizeResult r = summarize(lines({"// map script", "; by me", "if never() then", "\ta", "  b  ", "endif",
                                               "IF NEVER THEN // once", "\tc", "endif"}));
    ASSERT_EQ(r.outcome, Outcome::Merged);
    EXPECT_EQ(r.lines, lines({"// map script", "; by me", "", "if never then", "\ta", "\tb", "\tc", "endif", "", ""}));
}

TEST(Summarize, WhatIsMergedAndWhatStays)
{
    // A never block nested in another if stays; one opened by
    // "never() and never()" is merged; a nested if keeps its lines, one TAB
    // each instead of their indentation; the block goes before the first
    // line that is no comment.
    const SummarizeResult r =
        summarize(lines({"// c", "x = 1", "if alive(1) then", "\tif never then", "\t\ty", "\tendif", "endif",
                         "if never() and never() then", "\tif a then", "\t\tb", "\tendif", "endif"}));
    ASSERT_EQ(r.outcome, Outcome::Merged);
    EXPECT_EQ(r.lines, lines({"// c", "", "if never then", "\tif a then", "\tb", "\tendif", "endif", "", "", "x = 1",
                              "if alive(1) then", "\tif never then", "\t\ty", "\tendif", "endif"}));
}

TEST(Summarize, CleanUpShrinksEmptyRunsAndDropsWeatherMarkersButNotTheFirstLineOrTheBlock)
{
    const SummarizeResult r =
        summarize(lines({"//-------  Weather first", "", "x", "", " \t", "  //------ start weather",
                         "//------ start weather", "if never then", "\ta", "endif", "", "", "y"}));
    ASSERT_EQ(r.outcome, Outcome::Merged);
    // The block stands before the empty second line and counts as a line
    // that is not empty, so that line stays after it.
    EXPECT_EQ(r.lines, lines({"//-------  Weather first", "", "if never then", "\ta", "endif", "", "", "", "x", "",
                              "  //------ start weather", "", "y"}));
}

TEST(Summarize, RefusedOrNothingToMerge)
{
    const struct {
        QStringList lines;
        Outcome outcome;
        int ifs;
        int endifs;
    } cases[] = {
        {lines({"x = 1", "// if never then"}), Outcome::Refused, 0, 0},
        {lines({"if never then", "\ta", "endif", "if b then"}), Outcome::Refused, 2, 1},
        // "if a then b endif" counts both ways; the block's endif is never reached.
        {lines({"if never then", "if a then b endif", "endif"}), Outcome::Refused, 2, 2},
        {lines({"if a then", "\tb", "endif"}), Outcome::NothingToMerge, 1, 1},
        {lines({"if never then", "endif", "x", "if never then", "endif"}), Outcome::NothingToMerge, 2, 2},
    };
    for (const auto &c : cases) {
        const SummarizeResult r = summarize(c.lines);
        EXPECT_EQ(r.outcome, c.outcome) << c.lines.join('|').toStdString();
        EXPECT_EQ(r.ifCount, c.ifs) << c.lines.join('|').toStdString();
        EXPECT_EQ(r.endifCount, c.endifs) << c.lines.join('|').toStdString();
        EXPECT_TRUE(r.lines.isEmpty());
    }
    SummarizeResult counts;
    counts.ifCount = 2;
    counts.endifCount = 1;
    EXPECT_EQ(
        refusalMessage(counts),
        QStringLiteral("Sorry can't do it !!!    \n\nYour Condition not currect at all !!!   \n\nIF = 2\nENDIF = 1"));
}
