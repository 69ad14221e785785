// The Statistic page over a project of its own: the figures it shows, the
// script counts, the map attribute boxes and the two name edits.
#include "mapviews/statistic_page.h"

#include "tests/support/testdialogs.h"
#include "tests/support/testproject.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Builds a small map text, loads it into a test project and reads the page's labels and boxes
// after TabSheet_StatisticShow has filled them. The page works on the project by reference, so a
// test loads the map and writes the script first and then shows the page. Showing may itself add
// missing elements to the map, which the project counts as changes. Edits go through clicks and
// queued dialog answers, and the project's counters tell whether an undo copy came before the
// change.
QByteArray map(const QByteArray &extra)
{
    // The three AIs carry two types, 12 and 13. The static object below repeats type 12, so it
    // adds an item but no new type.
    QByteArray text = "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\r\n<MORL_PROJECT>\r\n"
                      "\t<MISSION_NAME>Dunes</MISSION_NAME>\r\n";
    for (const char *type : {"12", "12", "13"})
        text += QByteArray("\t<AI><ID>1</ID><TYPE_ID>") + type + "</TYPE_ID></AI>\r\n";
    // Both markers are of type 6005 and so count as waypoints too; the TILESET line is no tile,
    // which leaves two tiles.
    text += "\t<STATIC><ID>2</ID><TYPE_ID>12</TYPE_ID></STATIC>\r\n"
            "\t<MARKER><ID>3</ID><TYPE_ID>6005</TYPE_ID></MARKER>\r\n"
            "\t<MARKER><ID>4</ID><TYPE_ID>6005</TYPE_ID></MARKER>\r\n"
            "\t<VEHICLE><ID>5</ID><TYPE_ID>70</TYPE_ID></VEHICLE>\r\n"
            "\t<WAYPOINT_LIST><ID>6</ID><MEMBERS>3 4 </MEMBERS></WAYPOINT_LIST>\r\n"
            "\t<TERRAIN_TILES>\r\n\t\t<TILESET>sand.bmp</TILESET>\r\n\t\t<TILE>0 0 1</TILE>\r\n"
            "\t\t<TILE>0 1 2</TILE>\r\n\t</TERRAIN_TILES>\r\n";
    // The extra elements become the last children of the root, so a test decides which of the
    // optional ones the map has.
    return text + extra + "</MORL_PROJECT>\r\n";
}

// The page is declared last and therefore destroyed first, while the project it refers to and the
// folder with the script still exist.
class StatisticPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The page finds the script beside the map under the same base name: dunes.ktv goes with
        // the dunes.zrc that writeScript creates.
        project.path = dir.filePath(QStringLiteral("dunes.ktv"));
        project.mission = QStringLiteral("Dunes");
        page = std::make_unique<StatisticPage>(project);
        page->show();
    }

    // The file is closed when the QFile goes out of scope, so the bytes are on disk before the
    // page reads them. A failed open ends only this helper, not the calling test.
    void writeScript(const QByteArray &bytes)
    {
        QFile file(dir.filePath(QStringLiteral("dunes.zrc")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    QString rootText(const char *name) { return project.document.documentElement().findChildText(name); }

    QTemporaryDir dir;
    TestDialogs dialogs;
    TestProject project;
    std::unique_ptr<StatisticPage> page;
};

} // namespace

TEST_F(StatisticPageTest, ShowCountsItemsTypesTilesAndTheScript)
{
    project.load(map("\t<TERRAIN><TERRAIN_FILE>BADESSERT-01.trn</TERRAIN_FILE></TERRAIN>\r\n"));
    // Four lines with three starts and two ends: the endif behind // does not count, the third
    // line counts on both sides, and the final line break makes no fifth line.
    writeScript("if a then // endif\r\n   ENDIF\r\nif x then y endif\r\nif b then\r\n");
    page->TabSheet_StatisticShow();

    // Panel1's 7 is 3 AIs, 1 static, 1 vehicle and 2 markers. The 3 types in total are 12 and 13
    // of the AIs and 70 of the vehicle; the marker type is shown on its own but not added.
    const std::pair<QLabel *, const char *> expected[] = {
        {page->Label_Statistic_AI, "3"},
        {page->Label_Statistic_Static, "1"},
        {page->Label_Statistic_Vehicle, "1"},
        {page->Label_Statistic_Marker, "2"},
        {page->Label_Statistic_WPs, "2"},
        {page->Label_Statistic_WP_Lists, "1"},
        {page->Label_Statistic_Tiles, "2"},
        {page->Label_Statistic_Diff_AI, "2"},
        {page->Label_Statistic_Diff_STATIC, "0"},
        {page->Label_Statistic_Diff_MARKER, "1"},
        {page->Label_Statistic_Diff_total, "3 Types Total"},
        {page->Label_Statistic_GO_AI, "3"},
        {page->Label_Statistic_GO_STATIC, "1"},
        {page->Label_Statistic_GO_DYNAMIC, "1"},
        {page->Label_Statistic_GO_MARKER, "2"},
        {page->Panel1, "7"},
        {page->Label46, "4"},
        {page->Label92, "3"},
        {page->Label93, "2"},
        {page->Label_Statistic_MapName, "Dunes"},
        {page->Label_Statistic_terrain_file, "BADESSERT-01"},
    };
    for (const auto &[label, text] : expected)
        EXPECT_EQ(label->text(), QString::fromLatin1(text)) << label->objectName().toStdString();
    // Red because three starts face only two ends.
    EXPECT_EQ(page->Label93->palette().color(QPalette::Window), QColor(Qt::red));
    EXPECT_FALSE(page->Image3->pixmap().isNull());
    // Reading the designer, map type and attributes added them to the map.
    for (const char *name : {"DESIGNER_NAME", "MAP_TYPE", "MAP_ATTRIB"})
        EXPECT_TRUE(project.document.documentElement().hasChild(name)) << name;
    EXPECT_TRUE(project.projectModified());

    // No script, no terrain: counts back to 0, the end count's background
    // normal, no picture; the terrain is added empty.
    project.load(map(""));
    // The script is read again at every show, so removing the file is enough to bring the three
    // counts down.
    QFile::remove(dir.filePath(QStringLiteral("dunes.zrc")));
    page->TabSheet_StatisticShow();
    for (QLabel *label : {page->Label46, page->Label92, page->Label93})
        EXPECT_EQ(label->text(), QStringLiteral("0"));
    // Zero starts and zero ends agree, so the red of the first show has to be taken back.
    EXPECT_EQ(page->Label93->palette().color(QPalette::Window), project.settings.formColor);
    EXPECT_TRUE(page->Image3->pixmap().isNull());
    EXPECT_TRUE(project.document.documentElement().findChild("TERRAIN").hasChild("TERRAIN_FILE"));
    // A missing script or terrain is no reason to ask or tell the user anything.
    EXPECT_TRUE(dialogs.calls().isEmpty());
}

TEST_F(StatisticPageTest, AttributeBoxesWriteOnlyWhenTheUserClicksThem)
{
    // The map brings every element that showing would otherwise add, so a change count of 0 later
    // on really means that nothing was written.
    project.load(map("\t<DESIGNER_NAME>Kim</DESIGNER_NAME>\r\n\t<MAP_TYPE>COOP</MAP_TYPE>\r\n"
                     "\t<MAP_ATTRIB>GENZRC </MAP_ATTRIB>\r\n"
                     "\t<TERRAIN><TERRAIN_FILE>nowhere.trn</TERRAIN_FILE></TERRAIN>\r\n"));
    page->TabSheet_StatisticShow();
    EXPECT_TRUE(page->CheckBox_Statistic_ZRC->isChecked());
    EXPECT_FALSE(page->CheckBox_Statistic_IFL->isChecked());
    EXPECT_EQ(page->Label_Statistic_MapMaker1->text(), QStringLiteral("Kim"));
    EXPECT_EQ(page->Label_Statistic_DesigName->text(), QStringLiteral("Kim"));
    EXPECT_EQ(page->Label_Statistic_MapType->text(), QStringLiteral("COOP"));
    // setChecked does not emit clicked, so the map stays as it is, and the next show sets the box
    // back to what the map says.
    page->CheckBox_Statistic_IFL->setChecked(true);
    page->TabSheet_StatisticShow();
    EXPECT_EQ(project.changes, 0);
    EXPECT_FALSE(page->CheckBox_Statistic_IFL->isChecked());

    // Checking appends "GENSTR " behind what is there; unchecking ZRC then takes out "GENZRC "
    // together with its blank.
    page->CheckBox_Statistic_STR->click();
    EXPECT_EQ(rootText("MAP_ATTRIB"), QStringLiteral("GENZRC GENSTR "));
    page->CheckBox_Statistic_ZRC->click();
    EXPECT_EQ(rootText("MAP_ATTRIB"), QStringLiteral("GENSTR "));
    // One undo copy for each of the two clicks, taken before the change it belongs to.
    EXPECT_EQ(project.undoCopies, 2);
    EXPECT_EQ(project.changesWithoutUndoCopy, 0);
}

TEST_F(StatisticPageTest, NameEditsTakeTheUndoCopyFirst)
{
    project.load(map("\t<TERRAIN><TERRAIN_FILE>nowhere.trn</TERRAIN_FILE></TERRAIN>\r\n"));
    page->TabSheet_StatisticShow();
    // Showing added the missing designer, type and attribute elements without an undo copy. These
    // changes are cleared so that only the name edits count below.
    project.changes = project.changesWithoutUndoCopy = 0;

    // The dialog opens inside the click, so its answer is queued beforehand. Confirming the
    // unchanged name must not cost an undo copy.
    dialogs.answerInputQuery(true, QStringLiteral("Dunes"));
    QTest::mouseClick(page->Label_Statistic_MapName, Qt::LeftButton);
    EXPECT_EQ(project.undoCopies, 0);
    dialogs.answerInputQuery(true, QStringLiteral("Sands"));
    QTest::mouseClick(page->Label_Statistic_MapName, Qt::LeftButton);
    EXPECT_EQ(rootText("MISSION_NAME"), QStringLiteral("Sands"));
    // The mission name lives in the map and in the project, and both have to follow the edit.
    EXPECT_EQ(project.mission, QStringLiteral("Sands"));
    EXPECT_EQ(page->Label_Statistic_MapName->text(), QStringLiteral("Sands"));

    // A cancelled dialog still carries a text here, which must not reach the map.
    dialogs.answerInputQuery(false, QStringLiteral("Dropped"));
    QTest::mouseClick(page->Label_Statistic_MapMaker1, Qt::LeftButton);
    dialogs.answerInputQuery(true, QStringLiteral("Kim"));
    QTest::mouseClick(page->Label_Statistic_MapMaker1, Qt::LeftButton);
    EXPECT_EQ(rootText("DESIGNER_NAME"), QStringLiteral("Kim"));
    EXPECT_EQ(page->Label_Statistic_MapMaker1->text(), QStringLiteral("Kim"));
    EXPECT_EQ(page->Label_Statistic_DesigName->text(), QStringLiteral("Kim"));

    // Four dialogs but two undo copies: the unchanged name and the cancelled one took none.
    EXPECT_EQ(project.undoCopies, 2);
    EXPECT_EQ(project.changesWithoutUndoCopy, 0);
    const QList<TestDialogs::Call> &calls = dialogs.calls();
    // Stops here on a wrong number, since the lines below index the four calls.
    ASSERT_EQ(calls.size(), 4);
    EXPECT_EQ(calls[0].caption, QStringLiteral("Mission Name"));
    EXPECT_EQ(calls[0].text, QStringLiteral("Mission Name"));
    EXPECT_EQ(calls[1].value, QStringLiteral("Dunes"));
    EXPECT_EQ(calls[2].caption, QStringLiteral("Designer Name"));
    EXPECT_EQ(calls[2].text, QStringLiteral("Map Maker"));
    // The designer was still empty when the cancelled dialog opened.
    EXPECT_EQ(calls[2].value, QString());
}
