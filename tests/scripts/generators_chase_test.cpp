// The Events tab's rows, the chase reading with both sets of openers and IDs
// that share a prefix, the rules of the two Set buttons, and Execute All's
// rewrite of the ZRC lines and of the project.
#include "scripts/generators/chase.h"

#include "core/helpers/readlimits.h"
#include "core/platform/textfile.h"
#include "scripts/generators/textrules.h"
#include "scripts/generators/weather.h"
#include "scripts/generators/zrcfile.h"

#include <QFileInfo>

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace generators;

namespace {

// One flag sets active, shoot and change together. The chase distance stays blank, so a test that
// needs one sets it afterwards.
ChaseRow chaseRow(const char *id, const char *d, const char *a, bool marks = false)
{
    ChaseRow r;
    r.id = id;
    r.detection = d;
    r.shootAt = a;
    r.active = r.shoot = r.change = marks;
    return r;
}

// Wraps the items in the project's root element and activates the document, so that root() can be
// asked for straight away.
struct Project {
    XmlDocument doc;
    explicit Project(const QByteArray &items)
    {
        doc.setXml("<MORL_PROJECT>" + items + "</MORL_PROJECT>");
        doc.setActive(true);
    }
    XmlNode root() { return doc.documentElement(); }
};

TEST(EventsTabRows, EveryAiAndTheEnemies)
{
    // The eight AI elements give eight rows and the VEHICLE gives none. Just the AIs 1, 5 and 6
    // have the team text "2", so the chase list holds three.
    Project p(
        "<AI><ID>1</ID><NAME>A</NAME><TEAM>2</TEAM><TYPE_ID>40</TYPE_ID><VISION_RANGE> 180 </VISION_RANGE>"
        "<MAX_ATTACK>80</MAX_ATTACK></AI>"
        "<VEHICLE><ID>2</ID><TEAM>2</TEAM></VEHICLE>"
        "<AI><ID>3</ID><NAME>B</NAME></AI>"
        "<AI><ID>4</ID><NAME>C</NAME><TEAM>1</TEAM></AI>"
        "<AI><ID>5</ID><NAME>D</NAME><TEAM>2</TEAM><MAX_ATTACK>x</MAX_ATTACK></AI>"
        "<AI><ID>6</ID><NAME>E</NAME><TEAM>2</TEAM><VISION_RANGE>80</VISION_RANGE><MAX_ATTACK>80</MAX_ATTACK></AI>"
        "<AI><ID>7</ID><TEAM>0</TEAM></AI><AI><ID>8</ID><TEAM>3</TEAM></AI><AI><ID>9</ID><TEAM>4</TEAM></AI>");
    const EventsTabRows rows = eventsTabRows(p.root());
    ASSERT_EQ(rows.ai.size(), 8);
    // Row indexes count AIs and not child elements: the vehicle with ID 2 is passed over, so index
    // 1 is AI 3.
    EXPECT_EQ(rows.ai[1].id, "3");
    EXPECT_EQ(rows.ai[1].name, "B");
    EXPECT_EQ(rows.ai[1].values, AiValues{});
    ASSERT_EQ(rows.chase.size(), 3);
    EXPECT_EQ(rows.chase[0].typeId, "40");
    EXPECT_EQ(rows.chase[0].detection, "180");
    // The chase distance is detection minus shoot distance, 180 - 80 = 100, worked out after the
    // spaces around 180 are dropped.
    EXPECT_EQ(rows.chase[0].chaseDistance, "100");
    // AI 5 has no VISION_RANGE and the text "x" for MAX_ATTACK. Both count as 0, and 0 - 0 is
    // below 1, so its chase distance stays blank.
    EXPECT_EQ(rows.chase[1].detection, "0");
    EXPECT_EQ(rows.chase[1].shootAt, "0");
    EXPECT_EQ(rows.chase[1].chaseDistance, "");
    EXPECT_EQ(rows.chase[2].chaseDistance, ""); // 80 - 80 is below 1
    // Reads by name create what is missing; TEAM is only looked at.
    EXPECT_TRUE(p.root().children()[4].hasChild("VISION_RANGE"));
    // AI 3 has no TEAM, and asking for its team must not add one, since an added child would
    // change the project's XML.
    EXPECT_FALSE(p.root().children()[2].hasChild("TEAM"));
}

// The one walk over each AI's children reads what named look-ups read and
// creates what they create, in the same order: the first child of a name
// counts, wherever it stands.
TEST(EventsTabRows, OneWalkReadsAsTheNamedLookUps)
{
    // The items put children in odd orders, repeat names, leave some out and hide text in
    // comments, CDATA and character references. A walk that took the last match, or expected ID to
    // come first, would differ from the look-ups here.
    const QByteArray items =
        "<AI><TEAM>2</TEAM><NAME>first</NAME><ID>1</ID><NAME>second</NAME><TEAM>1</TEAM></AI>"
        "<AI><NAME>N</NAME><TEAM>2</TEAM><VISION_RANGE>150</VISION_RANGE><MAX_ATTACK>60</MAX_ATTACK>"
        "<TYPE_ID>7</TYPE_ID><ID>2</ID></AI>"
        "<AI><TEAM>3</TEAM></AI>"
        "<AI><?ID 9?><!--NAME--><ID>4</ID><TEAM> 2</TEAM><NAME>spaced team</NAME></AI>"
        "<AI><ID>5</ID><NAME>late</NAME><DESCRIPTION/><POSITION><X>1</X></POSITION><TEAM>2</TEAM>"
        "<MAX_ATTACK>90</MAX_ATTACK><MAX_ATTACK>10</MAX_ATTACK></AI>"
        "<STATIC><ID>6</ID><TEAM>2</TEAM></STATIC>"
        "<AI><ID>1&#48;</ID><NAME>Gr\xc3\xbcn<!--x--> Feld</NAME><TEAM>1</TEAM></AI>"
        "<AI><ID><![CDATA[11]]></ID><NAME>\xc3\x87"
        "a</NAME></AI>"
        "<AI><ID>12</ID><VISION_RANGE>170</VISION_RANGE><TEAM>2</TEAM><VISION_RANGE>1</VISION_RANGE></AI>";
    // Two copies are needed because reading creates missing children. On a shared document the
    // first reader would fill the gaps and hide what the second one creates.
    Project walked(items);
    Project plain(items);
    const EventsTabRows rows = eventsTabRows(walked.root());

    QList<AiEventRow> ai;
    QList<ChaseRow> chase;
    // The reference reading: childText creates a missing child, findChild does not. The order ID,
    // NAME, then TYPE_ID, VISION_RANGE and MAX_ATTACK for enemies fixes where new children land,
    // and the XML comparison at the end depends on it.
    for (XmlNode item : plain.root().children()) {
        if (item.nodeName() != "AI")
            continue;
        const QString id = item.childText("ID");
        const QString name = item.childText("NAME");
        ai.append({id, name, {}});
        const XmlNode team = item.findChild("TEAM");
        // The team is compared without trimming, so the AI whose TEAM is " 2" is no enemy and gets
        // none of the three extra children.
        if (team.isNull() || team.text() != "2")
            continue;
        ChaseRow row;
        row.id = id;
        row.name = name;
        row.typeId = item.childText("TYPE_ID");
        row.detection = item.childText("VISION_RANGE");
        row.shootAt = item.childText("MAX_ATTACK");
        chase.append(row);
    }

    ASSERT_EQ(rows.ai.size(), ai.size());
    for (int k = 0; k < ai.size(); ++k) {
        EXPECT_EQ(rows.ai[k].id, ai[k].id) << k;
        EXPECT_EQ(rows.ai[k].name, ai[k].name) << k;
    }
    // The enemies are the AIs 1, 2, 5 and 12. The literal count guards against both readings going
    // wrong in the same way.
    ASSERT_EQ(rows.chase.size(), 4);
    for (int k = 0; k < chase.size(); ++k) {
        EXPECT_EQ(rows.chase[k].id, chase[k].id) << k;
        EXPECT_EQ(rows.chase[k].name, chase[k].name) << k;
        EXPECT_EQ(rows.chase[k].typeId, chase[k].typeId) << k;
        // The reference rows hold raw text, while eventsTabRows gives normalised numbers, so the
        // reference goes through wholeNumberOr before comparing. A missing distance becomes "0"
        // this way.
        EXPECT_EQ(rows.chase[k].detection, QString::number(wholeNumberOr(chase[k].detection, 0))) << k;
        EXPECT_EQ(rows.chase[k].shootAt, QString::number(wholeNumberOr(chase[k].shootAt, 0))) << k;
    }
    EXPECT_EQ(rows.ai[0].name, "first");
    // AI 5 has MAX_ATTACK twice, 90 and then 10, and the first one counts. In the same way AI 12
    // below reads 170 and not the later 1.
    EXPECT_EQ(rows.chase[2].shootAt, "90");
    EXPECT_EQ(rows.chase[3].detection, "170");
    // The same children were created, in the same places.
    EXPECT_EQ(walked.doc.xml(), plain.doc.xml());
}
// The distances show as the whole numbers their texts hold, 0 for none.
TEST(EventsTabRows, DistancesAsTheirWholeNumbers)
{
    // The list mixes plain digits with leading zeros, signs, spaces, trailing letters, an
    // exponent, nothing at all, long numbers, non-Latin digits and CDATA, so that a quick path for
    // simple digits cannot drift from the general reading.
    const char *const texts[] = {"150", "0",   "7",    "080", "00",        "+80",        "-5", " 90",
                                 "90 ", "1e2", "12ab", "",    "999999999", "1234567890", "٣٠", "<![CDATA[60]]>"};
    for (const char *text : texts) {
        SCOPED_TRACE(text);
        Project p(QByteArray("<AI><ID>1</ID><NAME>A</NAME><TEAM>2</TEAM><VISION_RANGE>") + text
                  + "</VISION_RANGE><MAX_ATTACK>40</MAX_ATTACK></AI>");
        // The expected number comes from wholeNumberOr on the same text, so the test pins that the
        // two agree and not how a given text is parsed. It is taken before eventsTabRows runs on
        // the document.
        const int number = wholeNumberOr(p.root().firstChild().findChild("VISION_RANGE").text(), 0);
        const EventsTabRows rows = eventsTabRows(p.root());
        ASSERT_EQ(rows.chase.size(), 1);
        EXPECT_EQ(rows.chase[0].detection, QString::number(number));
        // With the shoot distance fixed at 40, a detection of 150 gives 110, while 7 gives -33 and
        // so a blank cell.
        EXPECT_EQ(rows.chase[0].chaseDistance, number - 40 >= 1 ? QString::number(number - 40) : QString());
    }
}

// An AI is an enemy exactly when its TEAM's text, as named access reads it,
// is "2", however that text is held.
TEST(EventsTabRows, EnemiesByTheTeamsText)
{
    // Comments, CDATA, a character reference, a nested element, spaces and a leading zero are
    // different ways of holding or nearly holding the 2. The expectation below is computed from
    // named access, so this list can grow without a column of results.
    const char *const teams[] = {"2",        "<![CDATA[2]]>", "2<!--x-->", "<![CDATA[2]]>2", "2 ", " 2", "", "02",
                                 "<X>2</X>", "&#50;",         "1"};
    for (const char *team : teams) {
        SCOPED_TRACE(team);
        Project p(QByteArray("<AI><ID>1</ID><NAME>A</NAME><TEAM>") + team + "</TEAM></AI>");
        const bool enemy = p.root().firstChild().findChild("TEAM").text() == "2";
        EXPECT_EQ(eventsTabRows(p.root()).chase.size(), enemy ? 1 : 0);
    }
}

// Calls count by the block they stand in. The never-and-never block supplies AI 12's shoot
// distance but not AI 1's stop. The indented opener opens nothing, so 999 is ignored, and so is
// the 300 for AI 7 outside the blocks. The upper-case block is read, with the spaces around 250
// dropped.
const QStringList kReadFile = {
    "// chase",
    "if never then",
    "\tssnmax(1,150)",
    "\tssnatt(1,60)",
    "\tssnmin(12,2)    // not AI 1's",
    "\tssnmax(12,200)",
    "\tssnmax(5,180)",
    "\tssnatt(5,80)",
    "\tssnmin(5,80)",
    "endif",
    "if never() and never() then",
    "\tssnmin(1,140)", // would give AI 1 a chase of 10 and no "Shoot"
    "\tssnatt(12,90)",
    "endif",
    "if never() and ontick(5) then",
    "\tssnmin(1,20)",
    "endif",
    "\tif never then",
    "\tssnmax(7,999)",
    "endif",
    "ssnmax(7,300)",
    "IF NEVER THEN // upper case",
    "\tSSNMAX(7, 250 )",
    "\tssnmin(7,300)",
    "endif",
};

TEST(ChaseReading, BothOpenerSetsAndSharedPrefixes)
{
    // The starting values show where each result comes from: AI 1's 100 and 50 must be replaced by
    // the file, AI 3 has no lines and must keep its own, and AI 7 starts with its marks set so
    // that clearing them can be seen.
    QList<ChaseRow> rows = {chaseRow("1", "100", "50"), chaseRow("12", "0", "0"), chaseRow("7", "180", "80", true),
                            chaseRow("3", "180", "80", true), chaseRow("5", "0", "0")};
    readChaseDistances(rows, kReadFile);

    struct Expected {
        const char *detection, *shootAt, *chase;
        bool active, shoot, change;
    };
    // The chase distance is detection minus the larger of shoot and stop: AI 1 has 150 - 60 = 90,
    // AI 12 has 200 - 90 = 110. Reading the file does not set the change mark, which stays false
    // for AIs 1, 12 and 5.
    const Expected expected[] = {
        {"150", "60", "90", true, true, false},   // its stop from the ontick block only
        {"200", "90", "110", true, true, false},  // shoot distance from the never-and-never block
        {"250", "80", "", false, false, false},   // stop not below detection: blanked
        {"180", "80", "100", true, true, true},   // no lines: marks kept
        {"180", "80", "100", true, false, false}, // shoot equal to stop: no "Shoot" read back
    };
    for (int k = 0; k < rows.size(); ++k) {
        const ChaseRow &r = rows[k];
        const Expected &e = expected[k];
        EXPECT_EQ(r.detection, e.detection) << k;
        EXPECT_EQ(r.shootAt, e.shootAt) << k;
        EXPECT_EQ(r.chaseDistance, e.chase) << k;
        EXPECT_EQ(r.active, e.active) << k;
        EXPECT_EQ(r.shoot, e.shoot) << k;
        EXPECT_EQ(r.change, e.change) << k;
    }
}

TEST(ChaseReading, StopBelowShootGivesTheStopDistance)
{
    // The stop of 50 lies above the shoot distance of 30, so the AI halts before it can shoot: the
    // chase is 180 - 50 = 130 and shoot stays off.
    QList<ChaseRow> rows = {chaseRow("4", "0", "0")};
    readChaseDistances(rows, QStringList{"if never then", "ssnmax(4,180)", "ssnatt(4,30)", "ssnmin(4,50)", "endif"});
    EXPECT_EQ(rows[0].chaseDistance, "130");
    EXPECT_TRUE(rows[0].active);
    EXPECT_FALSE(rows[0].shoot);
}

TEST(ChaseReading, NoFileBlanksTheStateColumns)
{
    // No file differs from a file without lines for the AI. Here the chase distance and all three
    // marks are cleared, while the detection from the project stays.
    QList<ChaseRow> rows = {chaseRow("1", "180", "80", true)};
    rows[0].chaseDistance = "100";
    readChaseDistances(rows, std::nullopt);
    EXPECT_EQ(rows[0].detection, "180");
    EXPECT_EQ(rows[0].chaseDistance, "");
    EXPECT_FALSE(rows[0].active || rows[0].shoot || rows[0].change);
}

TEST(ChaseSet, Checks)
{
    struct Case {
        const char *d, *a, *m;
        ChaseCheck check;
        const char *message;
        int chase;
        bool shooting;
    };
    // A stop up to the shoot distance leaves the chase at 180 - 80 = 100 with shooting. A stop of
    // 100 shortens it to 180 - 100 = 80 and asks for a note. A chase of 0 is refused. A stop equal
    // to the shoot distance counts as shooting here, unlike when a file is read back.
    const Case cases[] = {
        {" 180", "80", "2", ChaseCheck::Apply, "", 100, true},
        {"180", "80", "80", ChaseCheck::Apply, "", 100, true},
        {"180", "80", "100", ChaseCheck::ApplyAfterNote, "Warning !!\nAI will chase, but will not shooting !!", 80,
         false},
        {"180", "180", "2", ChaseCheck::Stop, "Invalid values !!\nAI will not chase a player !!\ntry again !", 0, true},
        {"180", "80", "180", ChaseCheck::Stop, "Invalid values !!\nAI will not chase a player !!\ntry again !", 0,
         true},
        {"180", "8O", "2", ChaseCheck::Stop, "\"8O\" is not a whole number.\nNo AI was changed.", 0, true},
        {"180", "80", "", ChaseCheck::Stop, "\"\" is not a whole number.\nNo AI was changed.", 0, true},
    };
    for (const Case &c : cases) {
        const ChaseSetting s = checkChaseSetting(c.d, c.a, c.m);
        EXPECT_EQ(s.check, c.check) << c.d << c.a << c.m;
        EXPECT_EQ(s.message, c.message) << c.d << c.a << c.m;
        // A refused setting has no meaningful distance or shooting flag, so the table's values for
        // those cases are placeholders and are not compared.
        if (c.check != ChaseCheck::Stop) {
            EXPECT_EQ(s.chaseDistance, c.chase);
            EXPECT_EQ(s.shooting, c.shooting);
        }
    }

    ChaseRow row = chaseRow("1", "0", "0");
    // The note does not hold the values back: the row gets the detection trimmed to 180, the chase
    // of 80 and the active and change marks, with shoot off.
    applyChaseSetting(row, checkChaseSetting(" 180 ", "80", "100"));
    EXPECT_EQ(row.detection, "180");
    EXPECT_EQ(row.chaseDistance, "80");
    EXPECT_TRUE(row.active && row.change);
    EXPECT_FALSE(row.shoot);
    ChaseRow untouched = row;
    // A detection equal to the shoot distance gives a Stop result, and applying that must leave
    // the row as it was. Callers can therefore apply a result without testing it first.
    applyChaseSetting(row, checkChaseSetting("180", "180", "2"));
    EXPECT_EQ(row.detection, untouched.detection);
    EXPECT_EQ(row.chaseDistance, untouched.chaseDistance);
}

TEST(ChaseSet, ActiveNeedsAChaseDistance)
{
    EXPECT_EQ(checkChaseStop("x").check, ChaseCheck::Stop);
    // The stop is trimmed and checked once, then used for several rows, each of which has its own
    // shoot distance.
    const ChaseStop stop = checkChaseStop(" 80 ");
    ChaseRow equal = chaseRow("1", "180", "80");
    equal.chaseDistance = "100";
    applyChaseActive(equal, stop);
    EXPECT_TRUE(equal.active && equal.shoot && equal.change); // shoot distance equal to the stop
    // The shoot distance of 70 is below the stop of 80, so the AI becomes active without shooting.
    // The chase distance has to be set by hand, as the row helper leaves it blank.
    ChaseRow below = chaseRow("2", "180", "70");
    below.chaseDistance = "110";
    applyChaseActive(below, stop);
    EXPECT_TRUE(below.active && below.change);
    EXPECT_FALSE(below.shoot);
    // A blank chase distance means there is nothing to activate, so neither the active nor the
    // change mark is set.
    ChaseRow blank = chaseRow("3", "0", "0");
    applyChaseActive(blank, stop);
    EXPECT_FALSE(blank.active || blank.change);
}

// Stands in for the look-up of IDs in the map: 99 is the one AI that has a row but no longer
// exists in the project.
bool inProject(const QString &id)
{
    return id != QLatin1String("99");
}

TEST(ChaseRewrite, ExistingFile)
{
    // The opener is followed by a comment of more than 250 characters that itself ends in "then".
    // It must still count as an opener, which shows in AI 12's shoot line below it being removed.
    const QString longComment = "if never then // " + QString(250, 'x') + " then";
    const QStringList file = {
        "if never then",
        "\tssnmin(12,2) // stop of 12",
        "\tssnmax(12,200)",
        "\tssnatt(1,60)",
        "endif",
        "ssnmin(7,3)",
        "if never() and ontick(5) then",
        "\tssnmax(12,150)",
        "endif",
        "if never() then",
        "\tSSNATT(12,90)",
        "\tssnmax(99,5)",
        "\tssnatt(5,50)",
        "endif",
        "if never() and never() then",
        "\tssnmax(1,7)",
        "endif",
        "\tif never then",
        "\tssnmax(1,8)",
        "endif",
        longComment,
        "\tssnatt(12,1)",
        "endif",
    };
    // Marked rows lose their detection and shoot lines in the never blocks and get the new stop.
    // AI 5 is not marked, so its shoot line survives between lines that go.
    QList<ChaseRow> rows = {chaseRow("12", "180", "80", true), chaseRow("1", "180", "80", true),
                            chaseRow("7", "180", "80", true), chaseRow("99", "180", "80", true),
                            chaseRow("5", "180", "80")};
    // A stop that exists is changed in place and keeps its trailing comment. The lines in the
    // ontick block and under the indented opener stay. AI 1 has no stop line, so a new block at
    // the end gives it one. AI 99's line is removed, but as it is not in the project it gets no
    // new stop.
    const QStringList expected = {
        "if never then",
        "\tssnmin(12,5) // stop of 12",
        "endif",
        "ssnmin(7,5)", // outside every block, still updated
        "if never() and ontick(5) then",
        "\tssnmax(12,150)",
        "endif",
        "if never() then",
        "\tssnatt(5,50)",
        "endif",
        "if never() and never() then",
        "endif",
        "\tif never then",
        "\tssnmax(1,8)",
        "endif",
        longComment,
        "endif",
        "",
        "if never then",
        "\tSSNmin(1,5)",
        "endif",
    };
    EXPECT_EQ(chaseRewrite(file, rows, " 5 ", inProject), expected);

    // Nothing marked: the file as it was.
    for (ChaseRow &r : rows)
        r.change = false;
    // With nothing marked no block is appended either, so an existing file comes back line for
    // line.
    EXPECT_EQ(chaseRewrite(file, rows, "5", inProject), file);
}

TEST(ChaseRewrite, NoFile)
{
    const QList<ChaseRow> rows = {chaseRow("12", "180", "80", true), chaseRow("99", "180", "80", true),
                                  chaseRow("1", "180", "80")};
    // Without a file the result is just the new block: AI 12 gets its stop, AI 99 is left out as
    // not in the project and AI 1 as not marked.
    EXPECT_EQ(chaseRewrite(std::nullopt, rows, "2", inProject),
              (QStringList{"", "if never then", "\tSSNmin(12,2)", "endif"}));
    // Unlike with an existing file, the block is written even when it holds no calls, so that a
    // file comes into being.
    EXPECT_EQ(chaseRewrite(std::nullopt, {}, "2", inProject), (QStringList{"", "if never then", "endif"}));
}

TEST(ChaseRewrite, EarlierRowsChangeWhatLaterRowsFind)
{
    // AI 1's new value replaces the text up to the line's first ")", which
    // held AI 13's call: AI 13 then has no stop line left and gets a new one.
    const QStringList file = {"ssnmin(1,ssnmin(13,4)) x"};
    const QList<ChaseRow> rows = {chaseRow("1", "", "", true), chaseRow("13", "", "", true)};
    EXPECT_EQ(chaseRewrite(file, rows, "5", {}),
              (QStringList{"ssnmin(1,5)) x", "", "if never then", "\tSSNmin(13,5)", "endif"}));
}

TEST(ChaseProjectValues, MarkedRowsOnly)
{
    // Two AIs share the ID 1 and none has the ID 9, so the test covers a duplicate and a marked
    // row without an AI in the project, which is passed over.
    Project p("<AI><ID>1</ID><VISION_RANGE>100</VISION_RANGE></AI><AI><ID>2</ID></AI><AI><ID>1</ID></AI>");
    writeChaseValues(p.doc,
                     {chaseRow("1", "180", "80", true), chaseRow("2", "150", "60"), chaseRow("9", "1", "1", true)});
    const QList<XmlNode> ais = p.root().children();
    EXPECT_EQ(ais[0].findChildText("VISION_RANGE"), "180");
    EXPECT_EQ(ais[0].findChildText("MAX_ATTACK"), "80");
    // Row 2 carries values but no change mark, so nothing may be created in its AI.
    EXPECT_FALSE(ais[1].hasChild("VISION_RANGE"));
    EXPECT_FALSE(ais[2].hasChild("VISION_RANGE")); // the first AI with the ID only
}

} // namespace

namespace {

// Reads without text mode, so CRLF line ends stay visible to the comparisons. The "<missing>" text
// keeps a file that cannot be opened from passing as an empty one.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

TEST(ChaseRewriteFile, WrittenWholeOrNotAtAll)
{
    QTemporaryDir dir;
    const QString zrc = dir.filePath("river.zrc");
    // No file and no row marked: the file is created all the same.
    EXPECT_TRUE(writeChaseRewrite(zrc, {}, "2", {}));
    EXPECT_EQ(fileBytes(zrc), "\r\nif never then\r\nendif\r\n");

    {
        QFile file(zrc);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The file is given bare LF line ends and no final one, so the later comparison can show
        // that a successful rewrite turns every line end into CRLF and adds the last.
        file.write("if never then\nssnmax(12,200)\nendif");
    }
    const QList<ChaseRow> rows = {chaseRow("12", "180", "80", true)};
    {
        // The fault lasts until the closing brace, so the same call made after it can succeed.
        textfile::testing::WriteFault full(5);
        QString error;
        EXPECT_FALSE(writeChaseRewrite(zrc, rows, "2", {}, &error));
        EXPECT_TRUE(error.contains("river.zrc")) << error.toStdString();
    }
    // After the failed write the old bytes must still be there, LF line ends included: neither a
    // cut-off file nor a half-rewritten one.
    EXPECT_EQ(fileBytes(zrc), "if never then\nssnmax(12,200)\nendif");
    EXPECT_TRUE(writeChaseRewrite(zrc, rows, "2", {}));
    EXPECT_EQ(fileBytes(zrc), "if never then\r\nendif\r\n\r\nif never then\r\n\tSSNmin(12,2)\r\nendif\r\n");

    std::optional<QStringList> lines;
    // A missing file is not a failure: the read returns true and leaves the lines without a value,
    // which the rewrite takes as "no file". A false result is kept for files that exist but are
    // refused or unreadable.
    EXPECT_TRUE(readZrcLines(dir.filePath("none.zrc"), lines));
    EXPECT_FALSE(lines);
    EXPECT_TRUE(readZrcLines(zrc, lines));
    // The six are the emptied block's two lines, the blank line and the three of the new block.
    // The final CRLF adds no seventh, empty line.
    EXPECT_EQ(lines.value_or(QStringList()).size(), 6);
}

// A ZRC file above the size limit is refused by the reader the chase and
// weather rewrites share, and neither rewrite touches it.
TEST(ZrcFileReader, AFileAboveTheSizeLimitIsRefusedAndLeftAlone)
{
    QTemporaryDir dir;
    const QString zrc = dir.filePath("river.zrc");
    {
        QFile file(zrc);
        // Resizing gives the file its length without writing content, and one byte above the limit
        // is the smallest size that must be refused.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.resize(readlimits::MaxScriptBytes + 1));
    }
    const QString refusal = readlimits::scriptRefusal(zrc);
    ASSERT_FALSE(refusal.isEmpty());
    // The reader and both rewrites run through one loop, so each must give the same refusal text.
    // A rewrite that treated the refusal as a missing file would replace the large file with a
    // short one.
    const struct {
        const char *name;
        std::function<bool(QString *)> run;
    } readers[] = {
        {"read",
         [&](QString *error) {
             std::optional<QStringList> lines;
             return readZrcLines(zrc, lines, error);
         }},
        {"chase rewrite", [&](QString *error) { return writeChaseRewrite(zrc, {}, "2", {}, error); }},
        {"weather rewrite", [&](QString *error) { return replaceWeatherInZrc({"x"}, zrc, error); }},
    };
    for (const auto &reader : readers) {
        QString error;
        EXPECT_FALSE(reader.run(&error)) << reader.name;
        EXPECT_EQ(error.toStdString(), refusal.toStdString()) << reader.name;
        EXPECT_EQ(QFileInfo(zrc).size(), readlimits::MaxScriptBytes + 1) << reader.name;
    }
}

} // namespace
