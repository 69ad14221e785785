/*
 * Runs the ZUL export on whole maps and compares the files it makes byte for byte with stored ones
 * or with expected lines. A map is loaded into an XmlDocument, buildExport turns its root element
 * into file contents in memory, and writeExport puts those on disk; exportMap does both in one
 * call and has to give the same result. The first fixture loads and builds, and the second adds a
 * temporary folder holding a map with its script and briefing. A map must be loaded before it is
 * built, and built before writeExport is given its files.
 */
#include "export_zul/zulexport.h"

#include "core/document/xmldocument.h"
#include "core/platform/textfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Title and time are passed to the export as fixed texts, so its output does not depend on the
// clock and can be compared with stored files.
const QString kTitle = QStringLiteral("B.R.A.S.K Quorvantelisk 6.6.5");
const QString kStamp = QStringLiteral("01.02.2024 13:14:15");

QString dataPath(const QString &name)
{
    // The data folder comes from the environment. With the variable unset the path starts at
    // "/export_zul/", and the tests that read files fail.
    return qEnvironmentVariable("BRASK_TEST_DATA") + QStringLiteral("/export_zul/") + name;
}

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    // The marker makes a missing file differ from an expected one without stopping the test. Two
    // files that are both missing compare equal, which suits the comparison of two output folders
    // further down.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void copyFile(const QString &from, const QString &to)
{
    // QFile::copy refuses to overwrite, so an existing target has to go first. The assertion
    // leaves only this function, and the caller carries on after a failed copy.
    QFile::remove(to);
    ASSERT_TRUE(QFile::copy(from, to)) << from.toStdString();
}

// Holds one loaded map, a snapshot of its XML and the results of the last build. Tests may load
// several maps in turn; each load takes a new snapshot.
class ZulExport : public ::testing::Test {
protected:
    void load(const QByteArray &xml)
    {
        doc.setXml(xml);
        doc.setActive(true);
        // The snapshot is taken from the document and not from the given bytes, because the
        // document may write the same content differently. The callback is set after loading, so
        // that a first load is not counted as a change.
        before = doc.xml();
        doc.setChangeCallback([this] { ++changes; });
    }
    void loadFile(const QString &name) { load(bytesOf(dataPath(name))); }

    // Builds the files as the export does, with the map's script when given.
    bool build(const QStringList &script = {}, bool hasScript = false)
    {
        // Both results are emptied so that a test that builds repeatedly cannot pass on files or
        // an error left by the build before.
        files = {};
        error.clear();
        return zul::buildExport(doc.documentElement(), kTitle, kStamp, script, hasScript, files, error);
    }

    // The document is only read: not one child is added, nothing fires.
    void expectDocumentUntouched()
    {
        // The counter catches a change that was reported, even if it was undone again; the
        // comparison catches one that was not reported.
        EXPECT_EQ(changes, 0);
        EXPECT_EQ(doc.xml(), before);
    }

    XmlDocument doc;
    QByteArray before;
    int changes = 0;
    zul::ExportFiles files;
    QString error;
};

// The mission file, ID table and renumbered script of a map with an AI, an
// LFP, every object kind, waypoint lists and groups before and after their
// members, and map tiles, written by hand from the file layout.
TEST_F(ZulExport, WritesTheMapsFilesLineByLine)
{
    loadFile(QStringLiteral("outpost.ktv"));
    QStringList script;
    bool present = false;
    // The map's path is given, not the script's: the script is looked for beside the map. It is an
    // input to the build because the exported script has to use the new numbers.
    ASSERT_TRUE(zul::loadMapScript(dataPath(QStringLiteral("outpost.ktv")), script, present, error));
    ASSERT_TRUE(present);
    ASSERT_TRUE(build(script, true)) << error.toStdString();

    QTemporaryDir dir;
    // The name and folder differ from the map's, so the question about replacing the map's own
    // script must not be asked; the callback fails the test if it is.
    const QString mission = dir.filePath(QStringLiteral("export.mis"));
    ASSERT_TRUE(zul::writeExport(
        files, mission, dataPath(QStringLiteral("outpost.ktv")),
        [] {
            ADD_FAILURE() << "asked about another folder's script";
            return false;
        },
        error))
        << error.toStdString();
    EXPECT_EQ(bytesOf(mission), bytesOf(dataPath(QStringLiteral("expected/outpost.mis"))));
    EXPECT_EQ(bytesOf(dir.filePath(QStringLiteral("export.IDs"))),
              bytesOf(dataPath(QStringLiteral("expected/outpost.IDs"))));
    EXPECT_EQ(bytesOf(dir.filePath(QStringLiteral("export.zrc"))),
              bytesOf(dataPath(QStringLiteral("expected/outpost.zrc"))));
    // The briefing file is copied from beside the map without a change, so the source itself is
    // the expected content.
    EXPECT_EQ(bytesOf(dir.filePath(QStringLiteral("export.bin"))), bytesOf(dataPath(QStringLiteral("outpost.bin"))));
    expectDocumentUntouched();
}

TEST_F(ZulExport, AMapWithoutItemsGivesTheHeadAlone)
{
    loadFile(QStringLiteral("empty.ktv"));
    ASSERT_TRUE(build()) << error.toStdString();
    QTemporaryDir dir;
    const QString mission = dir.filePath(QStringLiteral("empty.mis"));
    // The map path lies in the new temporary folder, where there is neither a script nor a
    // briefing to pick up. The ID table is written even for a map without items.
    ASSERT_TRUE(zul::writeExport(
        files, mission, dir.filePath(QStringLiteral("empty.ktv")), [] { return true; }, error));
    EXPECT_EQ(bytesOf(mission), bytesOf(dataPath(QStringLiteral("expected/empty.mis"))));
    EXPECT_EQ(bytesOf(dir.filePath(QStringLiteral("empty.IDs"))),
              bytesOf(dataPath(QStringLiteral("expected/empty.IDs"))));
    // No script beside the map: none is written.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("empty.zrc"))));
    expectDocumentUntouched();
}

// A value the older editor cannot take stops the export before any file is
// made, naming the item and the value.
TEST_F(ZulExport, StopsOnValuesThatDoNotConvert)
{
    // The terrain text goes inside the TERRAIN element and the items after it. The message is
    // compared in full, as it is what tells the user which item to correct.
    struct Case {
        const char *terrain;
        const char *items;
        const char *message;
    };
    const char *const goodTerrain = "<TIME_OF_DAY>0C00</TIME_OF_DAY><TIME_OF_DAY_RATE>5A0</TIME_OF_DAY_RATE>";
    // A THETA that is present but empty stops the export, while items without one are built in
    // other tests. Likewise a missing TIME_OF_DAY is accepted, but a missing TIME_OF_DAY_RATE is
    // not. -32768 is refused although its product, -2147483648, fits 32 bits, because the limits
    // are the same on both sides. The LFP's 32760 is inside them as written; the offset of its
    // type takes it out, and the message still shows the map's own value.
    const Case cases[] = {
        {goodTerrain, "<AI><ID>7</ID><POSITION><THETA>abc</THETA></POSITION></AI>",
         "AI 7: POSITION/THETA \"abc\" is not a number."},
        {goodTerrain, "<STATIC><ID>8</ID><POSITION><THETA/></POSITION></STATIC>",
         "STATIC 8: POSITION/THETA \"\" is not a number."},
        {goodTerrain, "<MARKER><ID>9</ID><RADIUS>wide</RADIUS></MARKER>", "MARKER 9: RADIUS \"wide\" is not a number."},
        {"<TIME_OF_DAY>0G00</TIME_OF_DAY><TIME_OF_DAY_RATE>5A0</TIME_OF_DAY_RATE>", "",
         "TERRAIN: TIME_OF_DAY \"0G00\" does not start with a hexadecimal hour."},
        {"<TIME_OF_DAY>0C00</TIME_OF_DAY>", "", "TERRAIN: TIME_OF_DAY_RATE \"\" is not a hexadecimal number."},
        {goodTerrain, "<TERRAIN_TILES><TILE>0 0 1</TILE></TERRAIN_TILES>",
         "TERRAIN_TILES: TILE \"0 0 1\" is not a map tile (x, z, rotation and tile number)."},
        {goodTerrain, "<TERRAIN_TILES><TILE>1 2 7 x</TILE></TERRAIN_TILES>",
         "TERRAIN_TILES: TILE \"1 2 7 x\" is not a map tile (x, z, rotation and tile number)."},
        // Every axis alike, the height with its offset included.
        {goodTerrain, "<AI><ID>1</ID><POSITION><X>40000</X></POSITION></AI>",
         "AI 1: POSITION/X 40000 is out of range; the ZUL mission file holds coordinates from -32767.99998 to "
         "32767.99998."},
        {goodTerrain, "<VEHICLE><ID>2</ID><POSITION><Z>-32768</Z></POSITION></VEHICLE>",
         "VEHICLE 2: POSITION/Z -32768 is out of range; the ZUL mission file holds coordinates from -32767.99998 to "
         "32767.99998."},
        {goodTerrain, "<LFP><ID>3</ID><TYPE_ID>1359</TYPE_ID><POSITION><Y>32760</Y></POSITION></LFP>",
         "LFP 3: POSITION/Y 32760 is out of range; the ZUL mission file holds coordinates from -32767.99998 to "
         "32767.99998."},
        {goodTerrain, "<TERRAIN_TILES><TILE>32760 0 0 1</TILE></TERRAIN_TILES>",
         "TERRAIN_TILES: TILE \"32760 0 0 1\": x 32760 is out of range; the ZUL mission file holds coordinates from "
         "-32767.99998 to 32767.99998."},
    };
    for (const Case &c : cases) {
        changes = 0;
        load(QByteArray("<MORL_PROJECT><TERRAIN>") + c.terrain + "</TERRAIN>" + c.items + "</MORL_PROJECT>");
        // A build that wrongly succeeds leaves the error empty, so the message streamed here tells
        // which case it was.
        EXPECT_FALSE(build()) << c.message;
        EXPECT_EQ(error, QString::fromLatin1(c.message));
        expectDocumentUntouched();
    }
    // Just inside the range on every axis.
    load("<MORL_PROJECT><TERRAIN><TIME_OF_DAY_RATE>0</TIME_OF_DAY_RATE></TERRAIN>"
         "<AI><ID>1</ID><POSITION><X>-32767.99</X><Y>32767.99</Y><Z>-32767.99</Z></POSITION></AI></MORL_PROJECT>");
    ASSERT_TRUE(build()) << error.toStdString();
    // In single precision 32767.99 is 32767.990234375, and times 65536 that is 2147483008. Z
    // stands first in the line, and X is written with its sign reversed, so the negative X comes
    // out positive.
    EXPECT_TRUE(files.mission.contains("\r\n  position -2147483008 2147483008 2147483008\r\n"));
}

// A field is its text, however the map writes it; a text that is not plain
// ASCII on one line is encoded and made one line.
TEST_F(ZulExport, FieldsAreTheirTextsWhateverTheirMarkUp)
{
    // Returns the mission file, or the error behind "stopped: ", so that one comparison serves
    // both outcomes. The XML declares windows-1252, which lets a case pass single bytes such as
    // \xE9 as letters.
    const auto missionOf = [this](const char *description, const char *team, const char *z, const char *theta) {
        load(QByteArray("<?xml version=\"1.0\" encoding=\"windows-1252\"?><MORL_PROJECT><TERRAIN>"
                        "<TIME_OF_DAY_RATE>0</TIME_OF_DAY_RATE></TERRAIN><AI><ID>4</ID><DESCRIPTION>")
             + description + "</DESCRIPTION><TEAM>" + team + "</TEAM><POSITION><Z>" + z + "</Z><THETA>" + theta
             + "</THETA></POSITION></AI></MORL_PROJECT>");
        return build() ? files.mission : QByteArray("stopped: ") + error.toUtf8();
    };
    const QByteArray plain = missionOf("Guard", "2", "1.5", "30");
    // The map's ID 4 survives only in iai_name, behind the description; the id line has the new
    // number 1. Z 1.5 becomes 98304 and theta 30 a facing of 60.
    ASSERT_TRUE(plain.contains("\r\n  iai_name \"Guard,4\"\r\n  id 1\r\n  position 98304 0 0\r\n  facing 60 0 0\r\n"
                               "  team 2\r\n"));
    struct Case {
        const char *description, *team, *z, *theta;
    };
    // The same four texts as CDATA, split by comments, and as character references: 117 is u, 50
    // is 2 and 46 is the point. The spaces around the last theta are ignored as well.
    const Case sameTexts[] = {
        {"<![CDATA[Guard]]>", "<![CDATA[2]]>", "<![CDATA[1.5]]>", "<![CDATA[30]]>"},
        {"Gu<!-- split -->ard", "2<!---->", "1<!---->.5", "3<!---->0"},
        {"G&#117;ard", "&#50;", "1&#46;5", " 30 "},
    };
    for (const Case &c : sameTexts)
        EXPECT_EQ(missionOf(c.description, c.team, c.z, c.theta), plain) << c.description;
    // The first field of each name counts, wherever the fields stand; an
    // instruction of a field's name is none.
    load("<?xml version=\"1.0\" encoding=\"windows-1252\"?><MORL_PROJECT><TERRAIN><TIME_OF_DAY_RATE>0"
         "</TIME_OF_DAY_RATE></TERRAIN><AI><?TEAM 3?>"
         "<POSITION><?Z 7?><THETA>30</THETA><Z>1.5</Z><THETA>0</THETA></POSITION>"
         "<TEAM>2</TEAM><TEAM>3</TEAM><DESCRIPTION>Guard</DESCRIPTION><ID>4</ID><POSITION><Z>9</Z></POSITION>"
         "<DESCRIPTION>Other</DESCRIPTION></AI></MORL_PROJECT>");
    ASSERT_TRUE(build()) << error.toStdString();
    // The whole file is compared, so a later TEAM, THETA, POSITION or DESCRIPTION that got through
    // would show wherever it was written.
    EXPECT_EQ(files.mission, plain);

    // A carriage return with its line feed becomes one space, and a lone one of either also
    // becomes a space. The half sign as Z is no number and counts as 0, so the export goes on.
    const QByteArray other = missionOf("Garde \xE9&#13;&#10;nord&#10;", "a&#13;b", "\xBD", "30");
    EXPECT_TRUE(other.contains("\r\n  iai_name \"Garde \xE9 nord ,4\"\r\n")) << other.constData();
    EXPECT_TRUE(other.contains("\r\n  position 0 0 0\r\n  facing 60 0 0\r\n  team a b\r\n")) << other.constData();
    // As THETA the same sign stops the export. The error is compared in UTF-8, unlike the mission
    // file, which keeps the single bytes of its code page.
    EXPECT_EQ(missionOf("Guard", "2", "1.5", "3\xBD"), "stopped: AI 4: POSITION/THETA \"3\u00BD\" is not a number.");
}

// An item is in the first group and the first waypoint list that name it,
// however their members are written: plain, with other letters, or split.
TEST_F(ZulExport, ItemsAreInTheFirstGroupAndListThatNameThem)
{
    // The literals are broken after \xE4 because the c of "chter" is a hexadecimal digit and would
    // be read as part of the escape. AI 7 is in both groups and marker 9 in both lists, so each
    // has a first and a second candidate. The ID 9 belongs to an AI and to a marker.
    load("<?xml version=\"1.0\" encoding=\"windows-1252\"?><MORL_PROJECT><TERRAIN><TIME_OF_DAY_RATE>0"
         "</TIME_OF_DAY_RATE></TERRAIN>"
         "<GROUP><NAME>A</NAME><MEMBERS>7 W&#228;chter</MEMBERS></GROUP>"
         "<GROUP><NAME>B</NAME><MEMBERS>7<!-- split --> 8\r\n</MEMBERS></GROUP>"
         "<WAYPOINT_LIST><NAME>L</NAME><MEMBERS>8 9</MEMBERS></WAYPOINT_LIST>"
         "<WAYPOINT_LIST><NAME>M</NAME><MEMBERS>9 W&#228;chter 9b</MEMBERS></WAYPOINT_LIST>"
         "<AI><ID>7</ID></AI><AI><ID>W\xE4"
         "chter</ID></AI><AI><ID><![CDATA[8]]></ID></AI><AI><ID>9</ID></AI>"
         "<MARKER><ID>9</ID><TYPE_ID>6005</TYPE_ID></MARKER><MARKER><ID>9b</ID><TYPE_ID>6005</TYPE_ID></MARKER>"
         "<MARKER><ID>W\xE4"
         "chter</ID><TYPE_ID>6005</TYPE_ID></MARKER></MORL_PROJECT>");
    ASSERT_TRUE(build()) << error.toStdString();
    QByteArrayList memberships;
    // Splitting at the line feed leaves the carriage return on each line, and trimming takes it
    // off along with the indentation.
    for (const QByteArray &line : files.mission.split('\n'))
        if (line.startsWith("  group_id ") || line.startsWith("  waypoint_id ") || line.startsWith("  wpnumber ")
            || line.startsWith("  iai_name "))
            memberships.push_back(line.trimmed());
    // Item by item: the AIs 7, W&#228;chter, 8 and 9, the markers 9, 9b and W&#228;chter.
    EXPECT_EQ(memberships.join(" | "), "iai_name \",7\" | group_id 3 | iai_name \",W\xE4"
                                       "chter\" | group_id 3 | iai_name \",8\" | group_id 4 | iai_name \",9\" | "
                                       "iai_name \",9\" | waypoint_id 1 | wpnumber 2 | "
                                       "iai_name \",9b\" | waypoint_id 2 | wpnumber 3 | "
                                       "iai_name \",W\xE4"
                                       "chter\" | waypoint_id 2 | wpnumber 2 | group_id 3");
    expectDocumentUntouched();
}

// Among many members (more than 64 KiB of them) every one is found, and no
// other item is in a group.
TEST_F(ZulExport, EveryMemberOfManyGroupsIsFound)
{
    // Many of these IDs are the beginning of others, as soldier-600 is of soldier-6000, so a
    // search that matched only a part would put items in wrong groups.
    const auto idOf = [](int n) { return "soldier-" + QByteArray::number(n); };
    QByteArray xml = "<MORL_PROJECT><TERRAIN><TIME_OF_DAY_RATE>0</TIME_OF_DAY_RATE></TERRAIN>";
    for (int group = 0; group < 750; ++group) {
        xml += "<GROUP><MEMBERS>";
        for (int member = 1; member <= 8; ++member)
            xml += idOf(group * 8 + member) + ' ';
        xml += "</MEMBERS></GROUP>";
    }
    QByteArray expected;
    // Eight members to a group, numbered from 3: soldier-8 is in group 3, soldier-9 in 4 and
    // soldier-6000 in 752. The items from 6001 on are in no group and add no line.
    for (int n = 1; n <= 12000; ++n) {
        xml += "<AI><ID>" + idOf(n) + "</ID></AI>";
        if (n <= 6000)
            expected += "  group_id " + QByteArray::number(3 + (n - 1) / 8) + "\r\n";
    }
    load(xml + "</MORL_PROJECT>");
    ASSERT_TRUE(build()) << error.toStdString();
    QByteArray groups;
    for (const QByteArray &line : files.mission.split('\n'))
        if (line.startsWith("  group_id "))
            groups += line + '\n';
    EXPECT_EQ(groups, expected);
}

// Starts each test with a built export and a private copy of the map, its script and its briefing,
// so that a test may overwrite them without touching the shared data.
class ZulOutputs : public ZulExport {
protected:
    void SetUp() override
    {
        // A fatal failure during set-up keeps GoogleTest from running the test body, so no test
        // writes into a folder that was not made.
        ASSERT_TRUE(dir.isValid());
        project = dir.filePath(QStringLiteral("outpost.ktv"));
        copyFile(dataPath(QStringLiteral("outpost.ktv")), project);
        copyFile(dataPath(QStringLiteral("outpost.zrc")), dir.filePath(QStringLiteral("outpost.zrc")));
        copyFile(dataPath(QStringLiteral("outpost.bin")), dir.filePath(QStringLiteral("outpost.bin")));
        loadFile(QStringLiteral("outpost.ktv"));
        QStringList script;
        bool present = false;
        ASSERT_TRUE(zul::loadMapScript(project, script, present, error));
        ASSERT_TRUE(build(script, present));
    }
    QTemporaryDir dir;
    QString project;
};

// Exported over the map's own name: the map's script is replaced only after
// the question; the ID table is written either way; the briefing file is its
// own copy already.
TEST_F(ZulOutputs, TheMapsOwnScriptIsReplacedOnlyWhenConfirmed)
{
    for (const bool confirm : {false, true}) {
        // The script is restored for each round, as a confirmed round replaces it. The refusal
        // comes first and must leave it as it was.
        copyFile(dataPath(QStringLiteral("outpost.zrc")), dir.filePath(QStringLiteral("outpost.zrc")));
        int asked = 0;
        ASSERT_TRUE(zul::writeExport(
            files, dir.filePath(QStringLiteral("outpost.mis")), project,
            [&] {
                ++asked;
                return confirm;
            },
            error))
            << error.toStdString();
        // One question for the whole export. A refusal is no failure: writeExport still returns
        // true and writes the other files.
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(bytesOf(dir.filePath(QStringLiteral("outpost.zrc"))),
                  bytesOf(dataPath(confirm ? QStringLiteral("expected/outpost.zrc") : QStringLiteral("outpost.zrc"))))
            << confirm;
        EXPECT_EQ(bytesOf(dir.filePath(QStringLiteral("outpost.mis"))),
                  bytesOf(dataPath(QStringLiteral("expected/outpost.mis"))));
        EXPECT_EQ(bytesOf(dir.filePath(QStringLiteral("outpost.IDs"))),
                  bytesOf(dataPath(QStringLiteral("expected/outpost.IDs"))));
        EXPECT_EQ(bytesOf(dir.filePath(QStringLiteral("outpost.bin"))),
                  bytesOf(dataPath(QStringLiteral("outpost.bin"))));
        // Sharing its name with the outputs must not cost the map file itself.
        EXPECT_EQ(bytesOf(project), bytesOf(dataPath(QStringLiteral("outpost.ktv"))));
    }
}

TEST_F(ZulOutputs, AnotherFoldersFilesAreReplacedButItsBriefingCopyStays)
{
    QTemporaryDir other;
    const QString mission = other.filePath(QStringLiteral("outpost.mis"));
    // Every target exists beforehand with a content that no export gives, so it shows afterwards
    // which files were replaced. Each file is closed at the end of its round, before the export
    // writes.
    for (const char *name : {"outpost.mis", "outpost.zrc", "outpost.IDs", "outpost.bin"}) {
        QFile file(other.filePath(QLatin1String(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("older\r\n");
    }
    ASSERT_TRUE(zul::writeExport(
        files, mission, project,
        [] {
            ADD_FAILURE();
            return false;
        },
        error));
    EXPECT_EQ(bytesOf(mission), bytesOf(dataPath(QStringLiteral("expected/outpost.mis"))));
    EXPECT_EQ(bytesOf(other.filePath(QStringLiteral("outpost.zrc"))),
              bytesOf(dataPath(QStringLiteral("expected/outpost.zrc"))));
    EXPECT_EQ(bytesOf(other.filePath(QStringLiteral("outpost.IDs"))),
              bytesOf(dataPath(QStringLiteral("expected/outpost.IDs"))));
    EXPECT_EQ(bytesOf(other.filePath(QStringLiteral("outpost.bin"))), QByteArray("older\r\n"));
}

// The menu command's export, which writes the mission file while it is made,
// writes the files that building them and then writing them gives: a map
// with a script and a briefing, and one whose mission file is made in pieces.
TEST_F(ZulOutputs, ExportingWritesWhatBuildingAndWritingWrite)
{
    // 3000 items with varying coordinates and facings make a mission file long enough to be
    // written in several pieces, so a loss or repetition where two pieces meet would show.
    QByteArray large = "<MORL_PROJECT><TERRAIN><TIME_OF_DAY_RATE>0</TIME_OF_DAY_RATE></TERRAIN>";
    for (int i = 1; i <= 3000; ++i)
        large += "<AI><ID>" + QByteArray::number(i) + "</ID><NAME>Guard " + QByteArray::number(i)
                 + "</NAME><POSITION><X>" + QByteArray::number(i % 700) + ".25</X><THETA>" + QByteArray::number(i % 360)
                 + "</THETA></POSITION></AI>";
    large += "</MORL_PROJECT>";
    for (const bool outpost : {true, false}) {
        if (!outpost)
            load(large);
        QStringList script;
        bool present = false;
        // The script is found in both rounds, but hasScript is false for the large map, as it does
        // not belong to it.
        ASSERT_TRUE(zul::loadMapScript(project, script, present, error));
        QTemporaryDir kept, streamed;
        const auto missionIn = [](const QTemporaryDir &folder) { return folder.filePath(QStringLiteral("map.mis")); };
        const bool hasScript = outpost && present;
        ASSERT_TRUE(build(script, hasScript)) << error.toStdString();
        ASSERT_TRUE(zul::writeExport(
            files, missionIn(kept), project, [] { return true; }, error));
        bool built = false;
        ASSERT_TRUE(zul::exportMap(
            doc.documentElement(), kTitle, kStamp, script, hasScript, missionIn(streamed), project, [] { return true; },
            built, error))
            << error.toStdString();
        EXPECT_TRUE(built);
        // The large one in more than two pieces of 256 KiB.
        EXPECT_GT(bytesOf(missionIn(kept)).size(), outpost ? 0 : 2 * 256 * 1024);
        // A file absent from both folders compares equal here; the listing below makes sure that
        // the same files exist in each.
        for (const char *name : {"map.mis", "map.IDs", "map.zrc", "map.bin"})
            EXPECT_EQ(bytesOf(streamed.filePath(QLatin1String(name))), bytesOf(kept.filePath(QLatin1String(name))))
                << name << outpost;
        // Hidden files are listed too, so that a temporary file left behind by the streamed
        // writing would be noticed.
        EXPECT_EQ(QDir(streamed.path()).entryList(QDir::Files | QDir::Hidden),
                  QDir(kept.path()).entryList(QDir::Files | QDir::Hidden));
        expectDocumentUntouched();
    }
}

// A value that stops the export writes nothing, not even a part of the
// mission file, and is told before a target that cannot be written.
TEST_F(ZulOutputs, ExportingStopsAsBuildingAndWritingStop)
{
    QTemporaryDir folder;
    const QString mission = folder.filePath(QStringLiteral("map.mis"));
    // The folder "missing" does not exist, so no file can be opened there.
    const QString unwritable = folder.filePath(QStringLiteral("missing/map.mis"));
    bool built = true;
    QString stopped;

    // built tells the two kinds of failure apart: it is true when the map converted and only the
    // writing failed. Leaving out the script makes no difference to the message, as the mission
    // file is the first to be written.
    EXPECT_FALSE(zul::exportMap(
        doc.documentElement(), kTitle, kStamp, {}, false, unwritable, project, [] { return true; }, built, stopped));
    EXPECT_TRUE(built);
    EXPECT_FALSE(zul::writeExport(
        files, unwritable, project, [] { return true; }, error));
    EXPECT_EQ(stopped, error);

    load("<MORL_PROJECT><TERRAIN><TIME_OF_DAY_RATE>0</TIME_OF_DAY_RATE></TERRAIN>"
         "<AI><ID>7</ID><POSITION><THETA>abc</THETA></POSITION></AI></MORL_PROJECT>");
    // This failed build leaves in error the message that exportMap has to repeat below.
    ASSERT_FALSE(build());
    for (const QString &target : {mission, unwritable}) {
        // Set to true first, so that the check below holds only if the call itself clears it. With
        // the unwritable target both reasons to fail are present, and the message must be the one
        // about the value.
        built = true;
        EXPECT_FALSE(zul::exportMap(
            doc.documentElement(), kTitle, kStamp, {}, false, target, project, [] { return true; }, built, stopped));
        EXPECT_FALSE(built);
        EXPECT_EQ(stopped, error);
    }
    // Folders and hidden files count as well, so neither a temporary file nor a newly made
    // "missing" folder may remain.
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden).isEmpty());
}

// A file that cannot be written stops the outputs after it; the error names it.
TEST_F(ZulOutputs, AFailedWriteStopsTheLaterFiles)
{
    QTemporaryDir other;
    // A folder with the script's name stands in the way, so that file cannot be written while the
    // others could.
    ASSERT_TRUE(QDir(other.path()).mkdir(QStringLiteral("export.zrc")));
    const QString mission = other.filePath(QStringLiteral("export.mis"));
    EXPECT_FALSE(zul::writeExport(
        files, mission, project, [] { return true; }, error));
    EXPECT_TRUE(error.contains(QDir::toNativeSeparators(other.filePath(QStringLiteral("export.zrc")))))
        << error.toStdString();
    // The mission file comes before the script and stays on disk after the failure; the ID table
    // and the briefing come later and are not begun.
    EXPECT_TRUE(QFile::exists(mission));
    EXPECT_FALSE(QFile::exists(other.filePath(QStringLiteral("export.IDs"))));
    EXPECT_FALSE(QFile::exists(other.filePath(QStringLiteral("export.bin"))));

    // Here the first file already fails. The export names it and does not create the folder it
    // lacks.
    EXPECT_FALSE(zul::writeExport(
        files, other.filePath(QStringLiteral("missing/export.mis")), project, [] { return true; }, error));
    EXPECT_TRUE(error.contains(QStringLiteral("export.mis"))) << error.toStdString();
    EXPECT_FALSE(QFile::exists(other.filePath(QStringLiteral("missing"))));
}

} // namespace
