/*
 * Checks the conversions between the texts stored under a TERRAIN element and the values an editor
 * shows, in both directions. The small text and number helpers are tested first, with tables of
 * inputs. The three steps built on them follow: showTerrain reads the element and adds missing
 * children, changedTerrainValues compares editor values with the stored ones and returns a list of
 * writes, and writeTerrainValues applies that list under the root. The later tests run these steps
 * on small in-memory documents. Much of what they guard is that showing a value in rounded or
 * limited form does not alter the file by itself.
 */
#include "mapviews/terrainrules.h"

#include <gtest/gtest.h>

#include <memory>

using namespace terrain;

namespace {

// Wraps the body in the root element that the tests reach through documentElement(). A counter is
// captured by address, so it has to outlive the returned document.
std::unique_ptr<XmlDocument> document(const QByteArray &body, int *changes = nullptr)
{
    auto doc = std::make_unique<XmlDocument>();
    doc->setXml("<MORL_PROJECT>\n" + body + "</MORL_PROJECT>\n");
    doc->setActive(true);
    // Installed after setXml and setActive, so loading cannot add to the count and a test can
    // expect exact numbers such as 0 or 11.
    if (changes)
        doc->setChangeCallback([changes] { ++*changes; });
    return doc;
}

// Several values are picked because their shown form differs from the stored text: 12.4 shows as
// 12, 250 is limited to 100, and zz is no colour. All thirteen children are present, so showing
// this element adds nothing.
const QByteArray kTerrain = "<TERRAIN>\n"
                            "\t<TERRAIN_FILE>RQ2-C4-4A.trn</TERRAIN_FILE>\n"
                            "\t<ENVIRONMENT_FILE>BANIGHT_01.ENV</ENVIRONMENT_FILE>\n"
                            "\t<FOG_TYPE>2</FOG_TYPE>\n"
                            "\t<WATER_LEVEL>12.4</WATER_LEVEL>\n"
                            "\t<WATER_MURK>250.000000</WATER_MURK>\n"
                            "\t<WATER_COLOR>00ff80</WATER_COLOR>\n"
                            "\t<FOG_DISTANCE>900.000000</FOG_DISTANCE>\n"
                            "\t<FOG_COLOR>zz</FOG_COLOR>\n"
                            "\t<SKY_HEIGHT>400.000000</SKY_HEIGHT>\n"
                            "\t<SKY_SPEED>0.050000</SKY_SPEED>\n"
                            "\t<SKYFOG_COLOR>C0C0C0</SKYFOG_COLOR>\n"
                            "\t<TIME_OF_DAY>100000</TIME_OF_DAY>\n"
                            "\t<TIME_OF_DAY_RATE>2D0</TIME_OF_DAY_RATE>\n"
                            "</TERRAIN>\n";

// The editors exactly as showing kTerrain fills them.
TerrainEditors editorsOf(const TerrainShown &s, const QStringList &dayEntries)
{
    TerrainEditors e;
    e.environment = s.environment;
    e.fogType = s.fogType;
    e.waterLevel = s.waterLevel;
    e.waterMurk = s.waterMurk;
    e.fogDistance = s.fogDistance;
    e.skyHeight = s.skyHeight;
    e.skySpeed = s.skySpeed;
    e.waterColor = s.waterColor;
    e.fogColor = s.fogColor;
    e.skyFogColor = s.skyFogColor;
    e.timeOfDay = s.timeOfDay;
    // The day length travels as the text of its list entry, not as hours. For kTerrain, 2D0 is 720
    // minutes or 12 hours, which is entry 12, "12 Hours = 1Day". An index of -1 would make value()
    // return an empty string.
    e.dayLength = dayEntries.value(dayLengthEntryIndex(dayEntries, s.dayLengthHours));
    return e;
}

} // namespace

TEST(TerrainColors, HexTextBothWays)
{
    // The text has red first, while the number has red in its lowest byte, so the two-digit pieces
    // are taken in reverse. ABCDEF12 reverses to 12EFCDAB and keeps its first six digits, 12EFCD.
    // Empty text, a bad digit or a space inside gives no colour at all, which differs from black.
    const struct {
        const char *text;
        std::optional<quint32> color;
    } toColor[] = {
        {"00FF80", 0x80FF00},                                               // red 00, green FF, blue 80
        {"FF0000", 0x0000FF}, {"c0c0c0", 0xC0C0C0}, {"ABCDEF12", 0x12EFCD}, // the fourth piece comes first, cut to six
        {"AB", 0xAB},         {"", std::nullopt},   {"zz0000", std::nullopt}, {"00 F80", std::nullopt},
    };
    for (const auto &c : toColor)
        EXPECT_EQ(HexTextToColor(QLatin1String(c.text)), c.color) << c.text;

    // The top byte of the number is dropped: 0xFF123456 gives 56, 34, 12. Small numbers are
    // padded, so black is six zeros.
    const struct {
        quint32 color;
        const char *text;
    } toText[] = {{0x80FF00, "00FF80"}, {0x0000FF, "FF0000"}, {0x000000, "000000"}, {0xFF123456, "563412"}};
    for (const auto &c : toText)
        EXPECT_EQ(ColorToHexText(c.color), QLatin1String(c.text)) << c.text;
    for (const char *text : {"00FF80", "123ABC", "FFFFFF"})
        EXPECT_EQ(ColorToHexText(*HexTextToColor(QLatin1String(text))), QLatin1String(text));
}

TEST(TerrainNumbers, ShownValuesAndLimits)
{
    // Shown numbers are rounded to whole ones, with 12.5 going up to 13 and -0.4 giving 0 without
    // a minus sign. Sky speed is multiplied by 100 first, so 0.050000 shows as 5. Text that is no
    // number, including 1,5 with a comma, counts as 0, while spaces around a number are accepted.
    const struct {
        const char *stored;
        const char *shown;
        const char *skySpeed;
    } numbers[] = {
        {"12.4", "12", "1240"}, {"12.5", "13", "1250"}, {"-0.4", "0", "-40"},
        {"0.050000", "0", "5"}, {"abc", "0", "0"},      {"", "0", "0"},
        {"1,5", "0", "0"},      {"9.99", "10", "999"},  {" 7 ", "7", "700"},
    };
    for (const auto &c : numbers) {
        EXPECT_EQ(shownNumber(QLatin1String(c.stored)), QLatin1String(c.shown)) << c.stored;
        EXPECT_EQ(shownSkySpeed(QLatin1String(c.stored)), QLatin1String(c.skySpeed)) << c.stored;
    }

    // The limits work from above only: murk stops at 100 and fog distance at 1024, while -5
    // passes. Text that is no number comes back as typed. 99999999999 does not fit 32 bits and
    // must still end at the limit rather than pass as unreadable.
    const struct {
        const char *text;
        const char *murk;
        const char *fog;
    } limits[] = {
        {"250", "100", "250"},          {"100", "100", "100"}, {"101", "100", "101"}, {"1025", "100", "1024"},
        {"1024", "100", "1024"},        {"-5", "-5", "-5"},    {"abc", "abc", "abc"}, {"", "", ""},
        {"99999999999", "100", "1024"},
    };
    for (const auto &c : limits) {
        EXPECT_EQ(limitMurk(QLatin1String(c.text)), QLatin1String(c.murk)) << c.text;
        EXPECT_EQ(limitFogDistance(QLatin1String(c.text)), QLatin1String(c.fog)) << c.text;
    }
}

TEST(TerrainTime, TimeOfDayBothWays)
{
    // The leading two digits are the hour in hexadecimal: 10 is 16, 17 is 23, and 18 would be 24,
    // which has no entry and gives -1. Empty text counts as midnight. 200000 is expected to give
    // 2, so a plain read of 20 as 32 with a range check would fail here.
    const struct {
        const char *stored;
        int index;
    } reads[] = {
        {"100000", 16}, {"0C0000", 12}, {"000000", 0},  {"", 0},  {"170000", 23}, {"0A0000", 10},
        {"010000", 1},  {"180000", -1}, {"ZZ0000", -1}, {"0", 0}, {"200000", 2},  {"1F0000", -1},
    };
    for (const auto &c : reads)
        EXPECT_EQ(timeOfDayIndex(QLatin1String(c.stored)), c.index) << c.stored;

    const QStringList entries = timeOfDayEntries();
    ASSERT_EQ(entries.size(), 24);
    EXPECT_EQ(entries.first(), QLatin1String("00:00"));
    EXPECT_EQ(entries.last(), QLatin1String("23:00"));
    EXPECT_EQ(timeOfDayText(12), QLatin1String("0C0000"));
    EXPECT_EQ(timeOfDayText(23), QLatin1String("170000"));
    // The list position is the hour itself, so writing and reading back must return the same index
    // for each of the 24 entries.
    for (int hour = 0; hour < 24; ++hour)
        EXPECT_EQ(timeOfDayIndex(timeOfDayText(hour)), hour);
}

TEST(TerrainTime, DayLengthBothWays)
{
    // The entries count down, so position i stands for 24 - i hours. Position 0 has its own
    // wording and position 23 uses the singular "Hour"; reading the hours back must cope with
    // both.
    const QStringList fixed = dayLengthEntries();
    ASSERT_EQ(fixed.size(), 24);
    EXPECT_EQ(fixed.at(0), QLatin1String("24 Hours = RealTime"));
    EXPECT_EQ(fixed.at(1), QLatin1String("23 Hours = 1Day"));
    EXPECT_EQ(fixed.at(22), QLatin1String("02 Hours = 1Day"));
    EXPECT_EQ(fixed.at(23), QLatin1String("01 Hour = 1Day"));

    // The stored text is a number of minutes in hexadecimal, divided by 60 with the rest dropped:
    // 77 is 119 minutes and gives 1 hour, 1E is 30 minutes and gives 0. Empty or unreadable text
    // counts as 24 hours. Hours without a fixed entry, here 0 and 100, give index -1.
    const struct {
        const char *stored;
        int hours;
        int index;
    } reads[] = {
        {"5A0", 24, 0}, {"2D0", 12, 12}, {"03C", 1, 23},    {"", 24, 0},
        {"XYZ", 24, 0}, {"1E", 0, -1},   {"1770", 100, -1}, {"77", 1, 23},
    };
    for (const auto &c : reads) {
        EXPECT_EQ(dayLengthHours(QLatin1String(c.stored)), c.hours) << c.stored;
        EXPECT_EQ(dayLengthEntryIndex(fixed, c.hours), c.index) << c.stored;
    }

    // Every fixed entry writes its hours; appended entries of 0 and 100 hours
    // are found again by their whole leading number.
    for (int i = 0; i < fixed.size(); ++i)
        EXPECT_EQ(dayLengthHours(dayLengthText(*entryHours(fixed.at(i)))), 24 - i) << fixed.at(i).toStdString();
    // Minutes are written as upper-case hexadecimal with at least three digits: 24 hours are 1440
    // minutes, or 5A0, and 1 hour is 60, or 03C.
    EXPECT_EQ(dayLengthText(24), QLatin1String("5A0"));
    EXPECT_EQ(dayLengthText(1), QLatin1String("03C"));
    EXPECT_EQ(dayLengthText(0), QLatin1String("000"));
    // Extra entries go to the end, at positions 24 and 25, so the fixed positions stay valid.
    QStringList grown = fixed;
    grown << dayLengthEntry(0) << dayLengthEntry(100);
    EXPECT_EQ(grown.at(25), QLatin1String("100 Hours = 1Day"));
    EXPECT_EQ(dayLengthText(*entryHours(grown.at(25))), QLatin1String("1770")); // 6000 minutes, not 600
    EXPECT_EQ(dayLengthEntryIndex(grown, 100), 25);
    // 10 hours must be found at 24 - 10 = 14 and not be confused with the entry that starts with
    // "100".
    EXPECT_EQ(dayLengthEntryIndex(grown, 10), 14);
    EXPECT_EQ(dayLengthEntryIndex(grown, 0), 24);
    EXPECT_EQ(entryHours(QStringLiteral("Hours")), std::nullopt);
}

TEST(TerrainShow, ReadsEveryValueAndAddsWhatIsMissing)
{
    int changes = 0;
    auto doc = document(kTerrain, &changes);
    XmlNode terrain = firstChildNamed(doc->documentElement(), QStringLiteral("TERRAIN"));
    const TerrainShown s = showTerrain(terrain);
    // Every child exists already, so showing must leave the document untouched.
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(s.terrainFile, QLatin1String("RQ2-C4-4A.trn"));
    // The picture key is the file name without its extension and with each "-" turned into "_".
    EXPECT_EQ(s.pictureKey, QLatin1String("RQ2_C4_4A"));
    // The extension is removed although it is stored in capitals.
    EXPECT_EQ(s.environment, QLatin1String("BANIGHT_01"));
    EXPECT_EQ(s.fogType, 2);
    EXPECT_EQ(s.waterLevel, QLatin1String("12"));
    EXPECT_EQ(s.waterMurk, QLatin1String("100"));
    EXPECT_EQ(s.waterColor, 0x80FF00u);
    EXPECT_EQ(s.fogDistance, QLatin1String("900"));
    EXPECT_EQ(s.fogColor, 0u); // does not convert: black
    EXPECT_EQ(s.skySpeed, QLatin1String("5"));
    EXPECT_EQ(s.timeOfDay, 16);
    EXPECT_EQ(s.dayLengthHours, 12);

    // Missing children are added empty, in reading order; the values of a
    // bare TERRAIN are zeros, black, 00:00 and 24 hours.
    auto bare = document("<TERRAIN>\n\t<SKY_HEIGHT>3</SKY_HEIGHT>\n\t<FOG_TYPE>7</FOG_TYPE>\n</TERRAIN>\n", &changes);
    // The counter is still 0 from the first document, so it now counts just the additions to this
    // one.
    XmlNode t = bare->documentElement().findChild(QStringLiteral("TERRAIN"));
    const TerrainShown b = showTerrain(t);
    QStringList names;
    for (const XmlNode &child : t.children())
        names << child.nodeName();
    EXPECT_EQ(names, QStringList({"SKY_HEIGHT", "FOG_TYPE", "TERRAIN_FILE", "ENVIRONMENT_FILE", "WATER_LEVEL",
                                  "WATER_MURK", "WATER_COLOR", "FOG_DISTANCE", "FOG_COLOR", "SKY_SPEED", "SKYFOG_COLOR",
                                  "TIME_OF_DAY", "TIME_OF_DAY_RATE"}));
    // Thirteen children are expected and two were there, which leaves eleven additions.
    EXPECT_EQ(changes, 11);
    // 7 matches no entry of the fog list, so the shown index is -1.
    EXPECT_EQ(b.fogType, -1);
    EXPECT_EQ(b.skyHeight, QLatin1String("3"));
    EXPECT_EQ(b.skySpeed, QLatin1String("0"));
    EXPECT_EQ(b.environment, QString());
    EXPECT_EQ(b.timeOfDay, 0);
    EXPECT_EQ(b.dayLengthHours, 24);

    // A longer element name that merely starts with TERRAIN must not match.
    EXPECT_TRUE(firstChildNamed(document("<TERRAIN_TILES/>\n")->documentElement(), QStringLiteral("TERRAIN")).isNull());
}

TEST(TerrainApply, WritesOnlyWhatTheEditorsChanged)
{
    auto doc = document(kTerrain);
    XmlNode root = doc->documentElement();
    XmlNode terrain = root.findChild(QStringLiteral("TERRAIN"));
    const QStringList days = dayLengthEntries();
    const TerrainEditors shown = editorsOf(showTerrain(terrain), days);

    // Unchanged editors write nothing: the rounded water level, the murk above
    // the limit and the colour that did not convert keep their texts.
    EXPECT_TRUE(changedTerrainValues(terrain, shown).isEmpty());

    // Each case changes a few editors and lists the exact writes expected. Numbers are written
    // with six decimals, sky speed is divided by 100 again, and the environment gets ".env" back.
    // An index of -1 means that nothing is selected and must not overwrite the stored value.
    const struct {
        const char *name;
        void (*change)(TerrainEditors &);
        QList<TerrainWrite> writes;
    } cases[] = {
        {"sky speed", [](TerrainEditors &e) { e.skySpeed = "7"; }, {{"SKY_SPEED", "0.070000"}}},
        {"murk", [](TerrainEditors &e) { e.waterMurk = "50"; }, {{"WATER_MURK", "50.000000"}}},
        {"water level typed", [](TerrainEditors &e) { e.waterLevel = "13"; }, {{"WATER_LEVEL", "13.000000"}}},
        {"environment", [](TerrainEditors &e) { e.environment = "FULL_03"; }, {{"ENVIRONMENT_FILE", "FULL_03.env"}}},
        {"fog type", [](TerrainEditors &e) { e.fogType = 0; }, {{"FOG_TYPE", "0"}}},
        {"fog list without entry", [](TerrainEditors &e) { e.fogType = -1; }, {}},
        {"fog colour", [](TerrainEditors &e) { e.fogColor = 0x0000FF; }, {{"FOG_COLOR", "FF0000"}}},
        {"water colour", [](TerrainEditors &e) { e.waterColor = 0x80FF01; }, {{"WATER_COLOR", "01FF80"}}},
        {"time", [](TerrainEditors &e) { e.timeOfDay = 12; }, {{"TIME_OF_DAY", "0C0000"}}},
        {"time list without entry", [](TerrainEditors &e) { e.timeOfDay = -1; }, {}},
        {"day length", [](TerrainEditors &e) { e.dayLength = "100 Hours = 1Day"; }, {{"TIME_OF_DAY_RATE", "1770"}}},
        {"two at once, in write order",
         [](TerrainEditors &e) {
             // The day length is set first but expected last: the writes follow a fixed element
             // order, not the order of editing.
             e.dayLength = "24 Hours = RealTime";
             e.skyHeight = "0";
         },
         {{"SKY_HEIGHT", "0.000000"}, {"TIME_OF_DAY_RATE", "5A0"}}},
    };
    for (const auto &c : cases) {
        // Each case starts from the unchanged editors. All share one terrain, so comparing must
        // not write to it, or a later case would report extra entries.
        TerrainEditors e = shown;
        c.change(e);
        EXPECT_EQ(changedTerrainValues(terrain, e), c.writes) << c.name;
    }

    // Writing touches only those texts.
    const QByteArray before = doc->xml();
    // Comparing the whole text also proves that indentation and the rounded or limited values stay
    // as they were.
    TerrainEditors e = shown;
    e.skySpeed = QStringLiteral("7");
    writeTerrainValues(root, changedTerrainValues(terrain, e));
    QByteArray expected = before;
    expected.replace("<SKY_SPEED>0.050000</SKY_SPEED>", "<SKY_SPEED>0.070000</SKY_SPEED>");
    EXPECT_EQ(doc->xml(), expected);
}

TEST(TerrainApply, MissingOrEmptyElementsAreWritten)
{
    // The fog and sky fog colours are left unset on purpose; the default has to be black, as the
    // 000000 below expects.
    TerrainEditors e;
    e.environment = QStringLiteral("FULL_00");
    e.fogType = 1;
    e.waterLevel = e.waterMurk = e.fogDistance = e.skyHeight = QStringLiteral("0");
    e.skySpeed = QStringLiteral("5");
    e.waterColor = 0x80FF00;
    e.timeOfDay = 12;
    e.dayLength = QStringLiteral("24 Hours = RealTime");

    // No TERRAIN at all: it is created with all twelve values.
    auto doc = document("<MISSION_NAME>m</MISSION_NAME>\n");
    XmlNode root = doc->documentElement();
    // A null node stands for a missing TERRAIN. Every editor value then counts as changed, even a
    // 0. TERRAIN_FILE has no editor, which is why there are twelve writes and not thirteen.
    const QList<TerrainWrite> all = changedTerrainValues(XmlNode(), e);
    ASSERT_EQ(all.size(), 12);
    // The root is passed, not the TERRAIN node, because the element may have to be created first.
    writeTerrainValues(root, all);
    XmlNode terrain = root.findChild(QStringLiteral("TERRAIN"));
    ASSERT_FALSE(terrain.isNull());
    EXPECT_EQ(terrain.childCount(), 12);
    EXPECT_EQ(terrain.findChildText(QStringLiteral("ENVIRONMENT_FILE")), QLatin1String("FULL_00.env"));
    EXPECT_EQ(terrain.findChildText(QStringLiteral("SKY_SPEED")), QLatin1String("0.050000"));
    EXPECT_EQ(terrain.findChildText(QStringLiteral("WATER_COLOR")), QLatin1String("00FF80"));
    EXPECT_EQ(terrain.findChildText(QStringLiteral("FOG_COLOR")), QLatin1String("000000"));
    EXPECT_EQ(terrain.findChildText(QStringLiteral("TIME_OF_DAY")), QLatin1String("0C0000"));
    EXPECT_EQ(terrain.findChildText(QStringLiteral("TIME_OF_DAY_RATE")), QLatin1String("5A0"));
    // What was written must show as the same editor values, so a second comparison finds nothing
    // to do: 5 became 0.050000, which shows as 5 again.
    EXPECT_TRUE(changedTerrainValues(terrain, e).isEmpty());

    // An empty element is written even when it shows as the editor does
    // (empty shows as 0 and black); one without SKY_SPEED gets it.
    auto partial = document("<TERRAIN>\n\t<WATER_LEVEL></WATER_LEVEL>\n\t<FOG_COLOR/>\n</TERRAIN>\n");
    XmlNode p = partial->documentElement().findChild(QStringLiteral("TERRAIN"));
    QStringList written;
    for (const TerrainWrite &w : changedTerrainValues(p, e))
        written << w.element;
    EXPECT_TRUE(written.contains(QLatin1String("WATER_LEVEL")));
    EXPECT_TRUE(written.contains(QLatin1String("FOG_COLOR")));
    EXPECT_TRUE(written.contains(QLatin1String("SKY_SPEED")));
    // Two elements are empty and ten are missing, so all twelve values are due.
    EXPECT_EQ(written.size(), 12);
}
