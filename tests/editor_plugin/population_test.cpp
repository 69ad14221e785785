// The population core on its own: number readings, limits, the default
// area, the progress step, the generator and the early returns.

#include "editor_plugin/population.h"
#include "tests/editor_plugin/testhost.h"

#include <gtest/gtest.h>
#include <limits>
#include <thread>

using namespace brennik;

// The reading skips leading spaces, takes digits up to the first other character and gives 0 when
// no digit leads. A minus counts only in a signed read, and a plus is not accepted in the one case
// tried.
TEST(PopulationCore, ReadsNumbersAsADialogEditDoes)
{
    struct Case {
        const char *text;
        bool isSigned;
        // Signed even for unsigned reads, so a large unsigned value comes back as the same 32
        // bits: 3000000000 - 4294967296 = -1294967296.
        std::int32_t value;
    };
    // Overflow gives 0 rather than the nearest limit. The edges are tried from both sides:
    // 2147483647 and 4294967295 are still read, one more is not.
    const Case cases[] = {{"", true, 0},
                          {"", false, 0},
                          {"17", false, 17},
                          {"  42", true, 42},
                          {"12abc", true, 12},
                          {"abc", true, 0},
                          {"-20", true, -20},
                          {"-20", false, 0},
                          {"-", true, 0},
                          {"--3", true, 0},
                          {"2147483647", true, 2147483647},
                          {"2147483648", true, 0},
                          {"-2147483648", true, -2147483647 - 1},
                          {"-2147483649", true, 0},
                          {"3000000000", false, -1294967296},
                          {"4294967295", false, -1},
                          {"4294967296", false, 0},
                          {"99999999999999999999", false, 0},
                          {"+5", true, 0}};
    for (const Case &c : cases)
        EXPECT_EQ(ReadDialogInt(c.text, c.isSigned), c.value) << c.text << " " << c.isSigned;
}

TEST(PopulationCore, LimitsAndDefaultArea)
{
    // Both bounds are inclusive, and a value outside them moves to the nearer one.
    EXPECT_EQ(LimitValue(12000, 0, 9999), 9999);
    EXPECT_EQ(LimitValue(-1294967296, 0, 9999), 0); // "3000000000" in an unsigned field
    EXPECT_EQ(LimitValue(-12000, -9999, 9999), -9999);
    EXPECT_EQ(LimitValue(45, 0, 90), 45);

    // Each axis is judged alone and is widened to 0..1024 only when both its ends are 0. Equal
    // ends elsewhere, such as 500 and 500, keep their zero width.
    const std::pair<SelectedArea, SelectedArea> areas[] = {{{0, 0, 0, 0}, {0, 0, 1024, 1024}},
                                                           {{0, 10, 0, 200}, {0, 10, 1024, 200}},
                                                           {{500, 0, 500, 0}, {500, 0, 500, 1024}},
                                                           {{3, 4, 5, 6}, {3, 4, 5, 6}}};
    // Taken by value because ApplyDefaultArea changes its argument in place and the table is
    // const.
    for (auto [area, expected] : areas) {
        ApplyDefaultArea(area);
        EXPECT_EQ(area.x0, expected.x0);
        EXPECT_EQ(area.y0, expected.y0);
        EXPECT_EQ(area.x1, expected.x1);
        EXPECT_EQ(area.y1, expected.y1);
    }
}

TEST(PopulationCore, ProgressStepCountsStartedCells)
{
    // The step is 100 divided by the number of 100 x 100 cells begun, rounded down but at least 1.
    // 250 x 150 begins 3 x 2 = 6 cells, giving 16; 1024 x 1024 begins 121, giving 0, raised to 1.
    // The last row has sides of 4294967295, too wide for 32-bit arithmetic.
    const std::pair<SelectedArea, std::int32_t> cases[] = {
        {{0, 0, 1024, 1024}, 1}, {{0, 0, 250, 150}, 16},
        {{0, 0, 100, 100}, 100}, {{0, 0, 101, 100}, 50},
        {{0, 0, 1, 1}, 100},     {{0, 0, 300, 100}, 33},
        {{0, 0, 700, 100}, 14},  {{0, 0, 500, 1000}, 2},
        {{0, 0, 9900, 100}, 1},  {{0, 0, 5100, 100}, 1},
        {{100, 100, 0, 0}, 100}, {{-2147483647 - 1, -2147483647 - 1, 2147483647, 2147483647}, 1}};
    for (const auto &[area, step] : cases)
        EXPECT_EQ(ProgressStep(area), step) << area.x1 - area.x0 << " x " << area.y1 - area.y0;
}

TEST(PopulationCore, NothingToDoMeansNoDrawAndNoCall)
{
    FakeHost host;
    FakeData data;
    data.setPalette({"Rock"});
    PopulationSettings settings{};
    // Both terrain options are on, so a call that got past the early return could show up in the
    // query counters as well.
    settings.useTerrainHeight = 1;
    settings.useSlopeClamp = 1;
    const SelectedArea area{0, 0, 1024, 1024};
    // Each call spoils exactly one argument and keeps the others usable, so every early return is
    // tried by itself.
    PopulateArea(area, 0, 1, data.entries.data(), &host, &data, &data, settings);
    PopulateArea(area, 5, 0, data.entries.data(), &host, &data, &data, settings);
    PopulateArea(area, 5, 1, nullptr, &host, &data, &data, settings);
    PopulateArea(area, 5, 1, data.entries.data(), nullptr, &data, &data, settings);
    PopulateArea(area, 5, 1, data.entries.data(), &host, nullptr, &data, settings);
    PopulateArea(area, 5, 1, data.entries.data(), &host, &data, nullptr, settings);
    EXPECT_TRUE(host.calls.empty());
    EXPECT_TRUE(data.created.empty());
    EXPECT_EQ(data.heightQueries + data.slopeQueries, 0);
}

TEST(PopulationCore, GeneratorStartsAtOneOnEveryThread)
{
    // A thread of its own: nothing has drawn on it yet.
    std::vector<int> draws;
    // Generator state belongs to the thread, so draws made by other tests on the main thread can't
    // shift this sequence. The join must come before draws is read.
    std::thread([&draws] {
        for (int i = 0; i < 6; ++i)
            draws.push_back(NextRandom());
    }).join();
    EXPECT_EQ(draws, (std::vector<int>{41, 18467, 6334, 26500, 19169, 15724}));
}

TEST(PopulationCore, ClampsAndTerrainQueries)
{
    FakeHost host;
    FakeData data;
    data.setPalette({"Rock"});
    const SelectedArea area{0, 0, 1024, 1024};
    PopulationSettings settings{};

    // No terrain height and no slope clamp: no terrain query at all.
    PopulateArea(area, 10, 1, data.entries.data(), &host, &data, &data, settings);
    EXPECT_EQ(data.created.size(), 10u);
    EXPECT_EQ(data.heightQueries + data.slopeQueries, 0);

    // Bounds pass; a minimum above the maximum rejects everything, and the
    // slope is asked for only where the height passed.
    settings.useHeightClamp = 1;
    // Terrain height is off, so this is the height the clamp tests: 7 within 7..7 passes.
    settings.baseHeight = 7;
    settings.heightClampMin = 7;
    settings.heightClampMax = 7;
    settings.useSlopeClamp = 1;
    settings.slopeClampMin = 30;
    settings.slopeClampMax = 30;
    data.slope = [](float, float) { return 30.0f; };
    // The fake keeps adding to its records across calls. created is emptied here, while
    // slopeQueries runs on through the test: 10, 10, then 20.
    data.created.clear();
    PopulateArea(area, 10, 1, data.entries.data(), &host, &data, &data, settings);
    EXPECT_EQ(data.created.size(), 10u);
    EXPECT_EQ(data.slopeQueries, 10);

    // The range is now 8..7, which height 7 fails, so the slope count stays at 10.
    settings.heightClampMin = 8;
    data.created.clear();
    host.calls.clear();
    PopulateArea(area, 10, 1, data.entries.data(), &host, &data, &data, settings);
    EXPECT_TRUE(data.created.empty());
    EXPECT_EQ(data.slopeQueries, 10);
    // Progress is still reported once although all ten placements were rejected.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"StepProgress 1"}));

    settings.heightClampMin = 7;
    // Half a degree over the maximum is enough to reject, so the slope isn't cut to a whole number
    // before the comparison.
    data.slope = [](float, float) { return 30.5f; };
    PopulateArea(area, 10, 1, data.entries.data(), &host, &data, &data, settings);
    EXPECT_TRUE(data.created.empty());
    EXPECT_EQ(data.slopeQueries, 20);
    // Comparisons with NaN are false, so it is neither below the minimum nor above the maximum and
    // the object is placed. Rewriting the clamp as an "inside the range" check would reject it.
    data.slope = [](float, float) { return std::numeric_limits<float>::quiet_NaN(); };
    PopulateArea(area, 10, 1, data.entries.data(), &host, &data, &data, settings);
    EXPECT_EQ(data.created.size(), 10u);
}
