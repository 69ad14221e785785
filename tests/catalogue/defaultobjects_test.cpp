/*
 * Checks the table of default objects against fixed counts, positions and texts. The table is one
 * flat list of three consecutive blocks, one for each mod, and the tests reach it by index and by
 * a search on mod and type id. The numbers hang together: block sizes of 656, 1128 and 1974 give
 * the starts 0, 656 and 1784 and the total 3758. Adding or removing a row inside a block therefore
 * shifts the indexes used in several tests.
 */
#include "catalogue/defaultobjects.h"

#include <gtest/gtest.h>
#include <map>
#include <string>

namespace {

using catalogue::defaultObject;
using catalogue::defaultObjectCount;
using catalogue::findDefaultObject;

TEST(DefaultObjects, BlocksAndCategoryCounts)
{
    ASSERT_EQ(defaultObjectCount(), 3758u);
    std::map<std::string, int> perMod;
    std::map<std::pair<std::string, std::string>, int> perCategory;
    std::string previousMod;
    int blocks = 0;
    for (std::size_t i = 0; i < defaultObjectCount(); ++i) {
        const auto &row = defaultObject(i);
        ++perMod[std::string(row.mod)];
        ++perCategory[{std::string(row.mod), std::string(row.category)}];
        // Counts a block whenever the mod differs from the row before, so a TSR row in the middle
        // of the VRH rows would give more than 3 even if all totals were right.
        if (row.mod != previousMod) {
            ++blocks;
            previousMod = std::string(row.mod);
        }
    }
    EXPECT_EQ(blocks, 3) << "the blocks follow each other without mixing";
    EXPECT_EQ(perMod["TSR"], 656);
    EXPECT_EQ(perMod["VRH"], 1128);
    EXPECT_EQ(perMod["RQ4"], 1974);

    // Has to run before the lambda below is used: operator[] inserts a missing key, so asking for
    // TSR's EFFECT raises the size from 23 to 24.
    EXPECT_EQ(perCategory.size(), 8u * 3 - 1) << "no category beyond the eight (TSR has no EFFECT)";

    // Each line adds up to its mod's total, for TSR 366 + 110 + 63 + 31 + 45 + 39 + 0 + 2 = 656. A
    // row that changes its category moves two of these numbers.
    const struct {
        const char *mod;
        int staticRows, sndMarker, dynamic, vehicle, marker, person, effect, lfp;
    } expected[] = {
        {"TSR", 366, 110, 63, 31, 45, 39, 0, 2},
        {"VRH", 679, 139, 75, 39, 50, 39, 80, 27},
        {"RQ4", 1201, 139, 140, 155, 103, 116, 79, 41},
    };
    for (const auto &e : expected) {
        SCOPED_TRACE(e.mod);
        auto count = [&](const char *category) { return perCategory[{e.mod, category}]; };
        EXPECT_EQ(count("STATIC"), e.staticRows);
        EXPECT_EQ(count("SND_MARKER"), e.sndMarker);
        EXPECT_EQ(count("DYNAMIC"), e.dynamic);
        EXPECT_EQ(count("VEHICLE"), e.vehicle);
        EXPECT_EQ(count("MARKER"), e.marker);
        EXPECT_EQ(count("PERSON"), e.person);
        EXPECT_EQ(count("EFFECT"), e.effect);
        EXPECT_EQ(count("LFP"), e.lfp);
    }
}

TEST(DefaultObjects, EachBlockOpensWithItsNullRow)
{
    const struct {
        std::size_t row;
        const char *mod;
    } blocks[] = {{0, "TSR"}, {656, "VRH"}, {1784, "RQ4"}};
    for (const auto &b : blocks) {
        const auto &row = defaultObject(b.row);
        EXPECT_EQ(row.description, "null");
        EXPECT_EQ(row.mod, b.mod);
        EXPECT_EQ(row.typeId, "0");
        EXPECT_EQ(row.category, "MARKER");
        if (b.row > 0) {
            EXPECT_NE(defaultObject(b.row - 1).mod, b.mod) << "the row before ends the previous block";
        }
    }
    EXPECT_EQ(defaultObject(655).description, "power up ammo pack infinite");
    EXPECT_EQ(defaultObject(3757).mod, "RQ4");
}

TEST(DefaultObjects, RowsAreKeptAsWritten)
{
    // The texts are compared in full: double spaces, an ending cut short and a ';//' remark are
    // part of the description, so trimming or tidying the table fails here.
    const struct {
        std::size_t row;
        const char *description, *typeId, *category;
    } rows[] = {
        {1, "drivable dune buggy", "1291", "VEHICLE"},
        {256, "wooden ramp, 6m long,  4m high (elevation change)", "2295", "STATIC"},
        {307, "sam  launcher #2 s + d", "2059", "DYNAMIC"},
        {417, "mfence1   8 ft. section of chain link fence w", "4313", "STATIC"},
        {590, "snd: crit-bug gnats lp [30m]", "620", "SND_MARKER"},
        {2349, "fx_rq4: torch_fire_02 - with small light  ;// was campfire with burning wood - no dynamic light", "567",
         "STATIC"},
        {3193, "rq3: desert region sldr #1 with weak rpg    ;// use rpg_ai ammo", "9551", "PERSON"},
        {3200, "rq3: desert region friendly #4 with dragunov  ;//legion", "9558", "PERSON"},
        // Equal in all four fields, both kept.
        {753, "lfp tower with change team + spawn volume, pole only", "508", "LFP"},
        {754, "lfp tower with change team + spawn volume, pole only", "508", "LFP"},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.row);
        EXPECT_EQ(defaultObject(r.row).description, r.description);
        EXPECT_EQ(defaultObject(r.row).typeId, r.typeId);
        EXPECT_EQ(defaultObject(r.row).category, r.category);
    }
}

TEST(DefaultObjects, LookupByTypeIdFindsTheFirstRowOfTheMod)
{
    EXPECT_EQ(findDefaultObject("TSR", "0"), 0);
    EXPECT_EQ(findDefaultObject("VRH", "0"), 656);
    EXPECT_EQ(findDefaultObject("RQ4", "0"), 1784);
    // 2044 stands twice in the TSR block: the marker comes first.
    EXPECT_EQ(findDefaultObject("TSR", "2044"), 537);
    EXPECT_EQ(defaultObject(537).description, "map named location");
    EXPECT_EQ(findDefaultObject("RQ4", "1110"), 2013);
    for (std::size_t i = 0; i < defaultObjectCount(); ++i) {
        const auto &row = defaultObject(i);
        const int found = findDefaultObject(row.mod, row.typeId);
        // A miss has to stop the test, because -1 is no index for the calls below. The upper bound
        // holds since the first match cannot lie behind the row itself; for row 754 it is 753 at
        // the latest.
        ASSERT_GE(found, 0) << i;
        ASSERT_LE(found, int(i)) << i;
        EXPECT_EQ(defaultObject(found).mod, row.mod);
        EXPECT_EQ(defaultObject(found).typeId, row.typeId);
    }
    EXPECT_EQ(findDefaultObject("TSR", "6220"), -1);
    EXPECT_EQ(findDefaultObject("tsr", "0"), -1) << "exact, case-sensitive texts";
    EXPECT_EQ(findDefaultObject("TSR", "0 "), -1);
}

} // namespace
