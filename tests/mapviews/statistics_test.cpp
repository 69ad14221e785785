// The Statistic page's figures: counts and different types in one pass, the
// script's condition counts, the map attribute flags.
#include "mapviews/statistics.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Wraps item elements into a map, parses them into the caller's document and returns the root,
// from which statistics::countItems takes its figures in one pass. The script and attribute tests
// need no document: they pass plain lines and flag texts straight to the functions and compare the
// results with tables. Loading into the same document again replaces its content, so one document
// can serve several counts.
XmlNode load(XmlDocument &doc, const QByteArray &items)
{
    doc.setXml("<?xml version=\"1.0\" encoding=\"windows-1252\"?>\r\n<MORL_PROJECT>\r\n" + items
               + "</MORL_PROJECT>\r\n");
    doc.setActive(true);
    return doc.documentElement();
}

// The type goes into the element unescaped, so a caller can pass mark-up such as a comment within
// the number. The ID is 1 for every item, so the counts cannot depend on distinct IDs.
QByteArray item(const char *kind, const char *type)
{
    return QByteArray("\t<") + kind + "><ID>1</ID><TYPE_ID>" + type + "</TYPE_ID></" + kind + ">\r\n";
}

} // namespace

// Types 12 and 13 belong to the AIs, 6005 to the markers, and 40, 41 and 42 to the one item that
// has each. The static object, the sound marker and the dynamic object come later with a type
// already met and add none.
TEST(StatisticsItems, ATypeCountsOnceForTheFirstItemOfAnyKindThatCarriesIt)
{
    XmlDocument doc;
    const XmlNode root = load(doc, item("AI", "12") + item("AI", "12") + item("AI", "13") + item("STATIC", "12")
                                       + item("MARKER", "6005") + item("MARKER", "6005") + item("SND_MARKER", "13")
                                       + item("VEHICLE", "40") + item("LFP", "41") + item("EFFECT", "42")
                                       + item("DYNAMIC", "6005") + "\t<WAYPOINT_LIST><ID>3</ID></WAYPOINT_LIST>\r\n");
    const statistics::ItemCounts counts = statistics::countItems(root);

    using namespace statistics;
    EXPECT_EQ(counts.items, (std::array<int, KindCount>{3, 1, 1, 1, 2, 1, 1, 1}));
    // The dynamic object's 6005 was met first on a marker; the sound
    // marker's 13 on an AI.
    EXPECT_EQ(counts.differentTypes, (std::array<int, KindCount>{2, 0, 0, 1, 1, 0, 1, 1}));
    // The different types sum to 6 over all kinds; without the markers' one that is 5.
    EXPECT_EQ(counts.typesTotal(), 5); // markers left out
    // The dynamic object with type 6005 is no waypoint; only the two markers are.
    EXPECT_EQ(counts.waypoints, 2);
    EXPECT_EQ(counts.waypointLists, 1);
    EXPECT_EQ(counts.overviewPersons(), 3);
    // The four overview figures 3, 2, 2 and 4 sum to the same 11 as the eight item counts, so no
    // item is lost or counted twice by the grouping.
    EXPECT_EQ(counts.overviewStatic(), 2);
    EXPECT_EQ(counts.overviewDynamic(), 2);
    EXPECT_EQ(counts.overviewMarkers(), 4);
    EXPECT_EQ(counts.totalObjects(), 11);
}

TEST(StatisticsItems, TypesAreComparedAsTextsWhateverTheirMarkUp)
{
    // Takes the whole type element, so an item can also go without one.
    const auto typed = [](const char *kind, const char *typeElement) {
        return QByteArray("\t<") + kind + "><ID>1</ID>" + typeElement + "</" + kind + ">\r\n";
    };
    XmlDocument doc;
    // The map is declared as windows-1252, so the byte E9 and the reference 233 are the same
    // letter, while the plain e is another type: two for the vehicles. The marker type with a
    // leading blank is a type of its own and no waypoint, which leaves one waypoint.
    const XmlNode root =
        load(doc, typed("AI", "<TYPE_ID>12</TYPE_ID>") + typed("AI", "<TYPE_ID><![CDATA[12]]></TYPE_ID>")
                      + typed("AI", "<TYPE_ID>1<!-- split -->2</TYPE_ID>") + typed("STATIC", "")
                      + typed("STATIC", "<TYPE_ID/>") + typed("VEHICLE", "<TYPE_ID>\xE9</TYPE_ID>")
                      + typed("VEHICLE", "<TYPE_ID>&#233;</TYPE_ID>") + typed("VEHICLE", "<TYPE_ID>e</TYPE_ID>")
                      + typed("MARKER", "<TYPE_ID><![CDATA[6005]]></TYPE_ID>")
                      + typed("MARKER", "<TYPE_ID> 6005</TYPE_ID>"));
    const statistics::ItemCounts counts = statistics::countItems(root);

    using namespace statistics;
    EXPECT_EQ(counts.items, (std::array<int, KindCount>{3, 2, 0, 3, 2, 0, 0, 0}));
    // "12" three times, the missing and the empty type alike, the accented
    // letter written twice, and the two marker types apart.
    EXPECT_EQ(counts.differentTypes, (std::array<int, KindCount>{1, 1, 0, 2, 2, 0, 0, 0}));
    EXPECT_EQ(counts.waypoints, 1);
}

// Texts of digits that name one number are still different types, and a
// number written with mark-up is the same type as written plainly.
TEST(StatisticsItems, DigitTypesAreTheirTextsNotTheirNumbers)
{
    // In the third case 999999999 and 0999999999 are one number but two texts, and 1234567890
    // twice adds one more, which makes 3. In the last, the empty type, "0", "-0" and "+0" stay
    // four types.
    const struct {
        std::vector<const char *> types;
        int different;
    } cases[] = {
        {{"12", "012", "0012", "12"}, 3},
        {{"0", "00", "0"}, 2},
        {{"999999999", "0999999999", "1234567890", "1234567890"}, 3},
        {{"12", "1<!--x-->2", "<![CDATA[1]]>2", "12 "}, 2},
        {{"6005", "06005", "60050"}, 3},
        {{"", "0", "-0", "+0"}, 4},
    };
    for (const auto &test : cases) {
        QByteArray items;
        for (const char *type : test.types)
            items += item("AI", type);
        // Puts the items of the case into any failure message, as the cases share the same check.
        SCOPED_TRACE(items.toStdString());
        XmlDocument doc;
        const statistics::ItemCounts counts = statistics::countItems(load(doc, items));
        EXPECT_EQ(counts.differentTypes[statistics::Person], test.different);
    }
    // Only the four digits 6005 make a waypoint.
    XmlDocument doc;
    // Two of the five count: the plain 6005 and the one split by a comment, whose text is still
    // 6005.
    const statistics::ItemCounts counts =
        statistics::countItems(load(doc, item("MARKER", "6005") + item("MARKER", "06005") + item("MARKER", "60050")
                                             + item("MARKER", "600") + item("MARKER", "60<!--x-->05")));
    EXPECT_EQ(counts.waypoints, 2);
}

// The tile set is a text child too and has to be left out, so 25 text children make 24 tiles.
TEST(StatisticsItems, TilesAreTheTextChildrenOfEachTileGroupButTheTileSet)
{
    QByteArray tiles = "\t<TERRAIN_TILES>\r\n\t\t<TILESET>sand.bmp</TILESET>\r\n";
    for (int i = 0; i < 24; ++i)
        tiles += "\t\t<TILE>1 1 " + QByteArray::number(i % 64) + "</TILE>\r\n";
    // Neither an element with children nor an empty one is a tile.
    tiles += "\t\t<GRID><X>1</X></GRID>\r\n\t\t<EMPTY/>\r\n\t</TERRAIN_TILES>\r\n";
    XmlDocument doc;
    EXPECT_EQ(statistics::countItems(load(doc, tiles)).tiles, 24);
    // Two groups add up; a group without any text child shows no tile, not -1.
    EXPECT_EQ(statistics::countItems(load(doc, tiles + tiles + "\t<TERRAIN_TILES/>\r\n")).tiles, 48);
}

TEST(StatisticsScript, ConditionStartsAndEnds)
{
    struct Case {
        const char *line;
        // Case and leading blanks or tabs do not matter. An end counts at the start of a line or
        // at its end, but not inside a comment, as the first row shows.
        int starts, ends;
    } const cases[] = {
        {"if a then // endif", 1, 0},
        {"   ENDIF", 0, 1},
        {"if x then y endif", 1, 1},
        {"\tIf x then", 1, 0},
        {"endif ; closes the block", 0, 1},
        {"; if commented out", 0, 0},
        {"x = 1 // if", 0, 0},
        {"  endif\t", 0, 1},
        {"endifx", 0, 1}, // the first five characters are enough
        {"wait(1)", 0, 0},
        {"", 0, 0},
    };
    for (const Case &c : cases) {
        // Each case is a list of one line, so even the empty text must count as a line.
        const statistics::ScriptCounts counts = statistics::countScript({QString::fromLatin1(c.line)});
        EXPECT_EQ(counts.lines, 1) << c.line;
        EXPECT_EQ(counts.conditionStarts, c.starts) << c.line;
        EXPECT_EQ(counts.conditionEnds, c.ends) << c.line;
    }
    const statistics::ScriptCounts all = statistics::countScript({"if a then", "if b then", "endif", ""});
    EXPECT_EQ(all.lines, 4);
    EXPECT_EQ(all.conditionStarts, 2);
    EXPECT_EQ(all.conditionEnds, 1);
}

TEST(StatisticsAttributes, FlagsAppendAndGoWithTheCharacterAfterThem)
{
    // The caption lacks the prefix: "STR" is stored as "GENSTR ". A last flag without a blank
    // behind it goes as well, and taking out a flag that is absent leaves the text unchanged.
    struct Case {
        const char *before, *caption;
        bool checked;
        const char *after;
    } const cases[] = {
        {"", "STR", true, "GENSTR "}, {"GENSTR ", "STR", false, ""},        {"GENIFL GENZRC ", "IFL", false, "GENZRC "},
        {"GENZRC", "ZRC", false, ""}, {"GENIFL ", "STR", false, "GENIFL "}, {"GENIFL ", "ZRC", true, "GENIFL GENZRC "},
    };
    for (const Case &c : cases)
        EXPECT_EQ(statistics::withAttribute(c.before, c.caption, c.checked), QString::fromLatin1(c.after))
            << c.before << " " << c.caption;
    EXPECT_TRUE(statistics::hasAttribute("GENIFL GENSTR ", "STR"));
    EXPECT_FALSE(statistics::hasAttribute("GENIFL ", "ZRC"));
}
