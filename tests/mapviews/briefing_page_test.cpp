// The Briefing page over a project of its own: what it shows from the map's
// files, the editor's colours, the AI names and their commands, the mission
// name edit and the save with its question and its failures; then the save
// through the real main window's page-change guard.
#include "mapviews/briefing_page.h"

#include "core/controls/vxcolorbutton.h"
#include "core/platform/paths.h"
#include "mainwindow/pagechangeguard.h"
#include "mapviews/briefingfile.h"
#include "tests/support/mainwindowfixture.h"
#include "tests/support/testdialogs.h"
#include "tests/support/testproject.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <ostream>

namespace rtf {
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Run. A
// failed comparison then prints a readable run, such as {now #ff0000 bold 16 MS Sans Serif}.
// std::dec after the colour matters because std::hex sticks to the stream: without it, 16
// half-points would print as 10.
void PrintTo(const Run &run, std::ostream *os)
{
    *os << '{' << run.text.toStdString() << " #" << std::hex << run.format.color << std::dec
        << (run.format.bold ? " bold " : " ") << run.format.halfPoints << ' ' << run.format.font.toStdString() << '}';
}
} // namespace rtf

namespace {

// Four AIs, of which 12 and 14 are in team 1 and count as friendly. 13 is in team 2 and 15 has no
// team at all, so a list of friendly AIs has to pass over both. 15 stands before 14, so a row
// number taken from the position in the file would show up as wrong.
const QByteArray kMap = "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\r\n<MORL_PROJECT>\r\n"
                        "\t<MISSION_NAME>River Raid</MISSION_NAME>\r\n"
                        "\t<AI><ID>12</ID><NAME>Miller</NAME><TEAM>1</TEAM></AI>\r\n"
                        "\t<AI><ID>13</ID><NAME>Guard</NAME><TEAM>2</TEAM></AI>\r\n"
                        "\t<AI><ID>15</ID><NAME>Nobody</NAME></AI>\r\n"
                        "\t<AI><ID>14</ID><NAME>Jones</NAME><TEAM>1</TEAM></AI>\r\n"
                        "</MORL_PROJECT>\r\n";
// The one AI here is in team 2, which leaves the names list nothing to show and leads to the
// kNoFriends message.
const QByteArray kMapWithoutFriends = "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\r\n<MORL_PROJECT>\r\n"
                                      "\t<MISSION_NAME>River Raid</MISSION_NAME>\r\n"
                                      "\t<AI><ID>13</ID><NAME>Guard</NAME><TEAM>2</TEAM></AI>\r\n"
                                      "</MORL_PROJECT>\r\n";
const QString kNoFriends = QStringLiteral("sorry, no friendly AI's in your current map !");

// A file that can't be opened gives "<missing>" rather than empty bytes, so a failed comparison
// tells a file that was never written from one written empty.
QByteArray read(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Creates the folder when needed and replaces old contents. The file is closed, and so flushed,
// when the helper returns, and the page can read it at once. The assertion leaves this helper
// alone: the calling test goes on after a failure.
void write(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(bytes);
}

// A run in the font the tests expect from the editor. The default of 16 half-points is 8 points.
rtf::Run run(const QString &text, quint32 color, bool bold = false, int halfPoints = 16)
{
    return {text, {color, bold, halfPoints, QStringLiteral("MS Sans Serif")}};
}

// The texts of one column from top to bottom, so that a single comparison checks both the number
// of rows and their order.
QStringList column(const QTreeWidget *list, int column)
{
    QStringList texts;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        texts << list->topLevelItem(i)->text(column);
    return texts;
}

// Each test gets a temporary folder with the map's files in maps and a data folder of its own, a
// project filled from bytes in memory, and a page that is already shown. Dialog answers are queued
// in dialogs before the action that asks for them, and the calls are examined afterwards.
class BriefingPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The data folder is set outside the fixture object, so it has to be redirected before
        // anything asks paths for a location, and TearDown clears it again for the tests that
        // follow.
        paths::setDataFolder(dir.filePath(QStringLiteral("data")));
        QDir().mkpath(paths::binFolder());
        // The .ktv file itself is never written by this fixture; its path just gives the page the
        // folder and base name for the files it saves.
        project.path = dir.filePath(QStringLiteral("maps/river.ktv"));
        project.fileName = QStringLiteral("river.ktv");
        project.baseName = QStringLiteral("river");
        project.mission = QStringLiteral("River Raid");
        QDir().mkpath(dir.filePath(QStringLiteral("maps")));
        load(kMap);
    }
    void TearDown() override { paths::setDataFolder(QString()); }

    // Can be called again within a test to swap the map: the project takes the new contents first
    // and a fresh page is then built over it, so state of the earlier page, such as its switch and
    // rows, is gone.
    void load(const QByteArray &map)
    {
        project.load(map);
        page = std::make_unique<BriefingPage>(project);
        page->resize(745, 490);
        // The page must be shown, since isVisible() on a child is false as long as its parent is
        // hidden, and the list's visibility checks would mean nothing.
        page->show();
    }

    // The names end in .dat for the briefing text and .data for the AI names, one letter apart and
    // both in the bin folder. The .bin and .zrc files lie beside the map instead.
    QString dat() const { return paths::binFolder() + QStringLiteral("/river.dat"); }
    QString names() const { return paths::binFolder() + QStringLiteral("/river.data"); }
    QString def() const { return paths::dataFolder() + QStringLiteral("/briefing.def"); }
    QString bin() const { return dir.filePath(QStringLiteral("maps/river.bin")); }
    QString zrc() const { return dir.filePath(QStringLiteral("maps/river.zrc")); }

    // The order of the members counts: page is last and so destroyed first, while the project it
    // was built over and the dialogs still exist.
    QTemporaryDir dir;
    TestDialogs dialogs;
    TestProject project;
    std::unique_ptr<BriefingPage> page;
};

} // namespace

// The mission screen is the carried picture once the page shows, and of its
// size before.
TEST_F(BriefingPageTest, TheMissionScreenIsThePictureOnceThePageShows)
{
    const QImage expected = QPixmap(QStringLiteral(":/pictures/BILD_BRIEFING.jpg")).toImage();
    // Guards the comparisons below: were the resource not found, two null images would compare
    // equal and the test would pass without a picture.
    ASSERT_FALSE(expected.isNull());
    EXPECT_EQ(page->Image2->pixmap().toImage(), expected);

    BriefingPage hidden(project);
    // Before the first show the size alone is compared, not the contents. The size hint has to be
    // right already, so that the layout doesn't shift when the real picture arrives.
    EXPECT_EQ(hidden.Image2->pixmap().size(), expected.size());
    EXPECT_EQ(hidden.Image2->sizeHint(), expected.size());
    hidden.resize(745, 490);
    hidden.show();
    EXPECT_EQ(hidden.Image2->pixmap().toImage(), expected);
}

TEST_F(BriefingPageTest, ShowTakesTheMapsTextElseTheDefaultElseSaysThereIsNone)
{
    // The runs differ in colour, weight and size, and one starts with a line break, so the trip
    // through the file and the editor has to keep all of them.
    const rtf::RichText own = {run("Hold the ", briefing::kSilver), run("bridge", 0xFF0000, true),
                               run("\nuntil dawn", briefing::kSilver, false, 24)};
    const rtf::RichText standard = {run("Default briefing", briefing::kSilver)};
    write(def(), rtf::write(standard));
    write(dat(), rtf::write(own));

    // Typing or setting text raises the tag to 1, so the 0 expected after the show proves that
    // loading clears it.
    page->RichEdit_Briefing->setPlainText(QStringLiteral("typed before"));
    page->TabSheet_BriefingShow();
    EXPECT_EQ(page->editorText(), own);
    EXPECT_EQ(page->Label_Briefing_MissionsName->text(), QStringLiteral("River Raid"));
    EXPECT_EQ(page->RichEdit_Briefing_Tag, 0);

    QFile::remove(dat());
    page->TabSheet_BriefingShow();
    EXPECT_EQ(page->editorText(), standard);

    // Neither file: the editor keeps what it held and says so below it.
    QFile::remove(def());
    // The editor still holds the default text from the previous step, and the note is added as a
    // new line after it. The steps therefore depend on their order.
    page->TabSheet_BriefingShow();
    EXPECT_EQ(page->RichEdit_Briefing->toPlainText(),
              QStringLiteral("Default briefing\n   no default briefing text file exist !!"));
    EXPECT_EQ(page->RichEdit_Briefing_Tag, 0);
    EXPECT_TRUE(dialogs.calls().isEmpty());

    // Showing resets the colour buttons; the own colour stays as picked.
    dialogs.answerChooseColor(true, QColor(0x12, 0x34, 0x56));
    // The colour chosen in the dialog ends up on LMDButton6. LMDButton2 is turned blue next, so
    // that its return to red shows a real reset and not a colour that was never touched.
    page->LMDButton0Click();
    page->LMDButton2->SetColorFace(Qt::blue);
    page->TabSheet_BriefingShow();
    EXPECT_EQ(page->LMDButton2->Color(), QColor(0xFF, 0x00, 0x00));
    EXPECT_EQ(page->LMDButton3->Color(), QColor(0xFF, 0x80, 0x40));
    EXPECT_EQ(page->LMDButton1->Color(), QColor(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(page->LMDButton6->Color(), QColor(0x12, 0x34, 0x56));
}

TEST_F(BriefingPageTest, EditorTextKeepsTheFontNameAndTheColourButtonsFormatTheSelection)
{
    page->TabSheet_BriefingShow();
    // No briefing file exists here, so the show has put its note about the missing default into
    // the editor. Clearing it leaves the typed words as the whole text.
    page->Button5Click();
    page->RichEdit_Briefing->setFocus();
    QTest::keyClicks(page->RichEdit_Briefing, QStringLiteral("Go now"));
    EXPECT_EQ(page->RichEdit_Briefing_Tag, 1);
    // Where the font is substituted on screen, the text still names it.
    EXPECT_EQ(page->editorText(), rtf::RichText{run("Go now", briefing::kSilver)});

    // In "Go now", positions 3 to 6 cover "now".
    QTextCursor cursor = page->RichEdit_Briefing->textCursor();
    cursor.setPosition(3);
    cursor.setPosition(6, QTextCursor::KeepAnchor);
    page->RichEdit_Briefing->setTextCursor(cursor);
    page->LMDButton2->click();
    EXPECT_EQ(page->editorText(), (rtf::RichText{run("Go ", briefing::kSilver), run("now", 0xFF0000, true)}));

    // Positions 4 to 5 cover the "o" of "now". Turning it silver also takes its bold away and
    // splits one red run into three, "n", "o" and "w".
    cursor.setPosition(4);
    cursor.setPosition(5, QTextCursor::KeepAnchor);
    page->RichEdit_Briefing->setTextCursor(cursor);
    page->LMDButton1->click();
    EXPECT_EQ(page->editorText(), (rtf::RichText{run("Go ", briefing::kSilver), run("n", 0xFF0000, true),
                                                 run("o", briefing::kSilver), run("w", 0xFF0000, true)}));
    // Clicking a colour button hands the focus back to the editor, so typing can go on.
    // focusWidget() works within the page and doesn't need the window to be active.
    EXPECT_EQ(page->focusWidget(), page->RichEdit_Briefing);
}

TEST_F(BriefingPageTest, AiNamesSwitchListsTheFriendlyAisOrSaysThereAreNone)
{
    // Setting the switch fills the list at once from the map. The default names count the listed
    // rows, not the AIs: 14 is the fourth AI in the map but becomes "Soldier 2".
    page->CheckBox_Briefing_AI_Names->setChecked(true);
    QTreeWidget *list = page->ListView_Briefing_AI_Names;
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(page->aiNameRows(),
              (QList<briefing::AiName>{{"Soldier 1", "12", "Miller"}, {"Soldier 2", "14", "Jones"}}));
    page->CheckBox_Briefing_AI_Names->setChecked(false);
    EXPECT_EQ(list->topLevelItemCount(), 0);
    EXPECT_FALSE(list->isVisible());

    load(kMapWithoutFriends);
    // The answer has to be queued before the switch is set, as the message comes up inside
    // setChecked(). The switch then turns itself off again.
    dialogs.answerShowMessage();
    page->CheckBox_Briefing_AI_Names->setChecked(true);
    EXPECT_EQ(dialogs.messages(), QStringList{kNoFriends});
    EXPECT_FALSE(page->CheckBox_Briefing_AI_Names->isChecked());
    EXPECT_FALSE(page->ListView_Briefing_AI_Names->isVisible());
}

TEST_F(BriefingPageTest, ShowReadsTheNamesFileAndTheTitleColour)
{
    // The red title colour as the names file keeps it: 255.
    write(names(), "Scout;12;Miller\r\nRear;14;Jones\r\n255\r\n");
    // The names file has one row for each AI as shown name, ID and real name, and the title colour
    // as its last line. The colour's red is in the low byte, so 255 is red here, while the runs of
    // the text write red as 0xFF0000.
    page->TabSheet_BriefingShow();
    EXPECT_TRUE(page->CheckBox_Briefing_AI_Names->isChecked());
    EXPECT_EQ(page->aiNameRows(), (QList<briefing::AiName>{{"Scout", "12", "Miller"}, {"Rear", "14", "Jones"}}));
    EXPECT_EQ(page->LMDButton9->Color(), QColor(0xFF, 0x00, 0x00));
    EXPECT_EQ(page->Label_Briefing_MissionsName->palette().color(QPalette::WindowText), QColor(0xFF, 0x00, 0x00));

    // Only the colour line: no list, the switch off, the title lime.
    write(names(), "65280\r\n");
    // The same page still has two rows and a set switch from the show before, so this also checks
    // that a second show takes them back.
    page->TabSheet_BriefingShow();
    EXPECT_FALSE(page->CheckBox_Briefing_AI_Names->isChecked());
    EXPECT_FALSE(page->ListView_Briefing_AI_Names->isVisible());
    EXPECT_EQ(page->LMDButton9->Color(), QColor(0x00, 0xFF, 0x00));

    // A map without friendly AIs: the file's rows stay shown with the switch
    // off, and a save then writes no names.
    load(kMapWithoutFriends);
    write(names(), "Scout;12;Miller\r\n12632256\r\n");
    dialogs.answerShowMessage();
    page->TabSheet_BriefingShow();
    // Exactly one message: putting the switch back to off must not raise a second one.
    EXPECT_EQ(dialogs.messages(), QStringList{kNoFriends});
    EXPECT_FALSE(page->CheckBox_Briefing_AI_Names->isChecked());
    EXPECT_TRUE(page->ListView_Briefing_AI_Names->isVisible());
    EXPECT_EQ(page->aiNameRows().size(), 1);
    page->Button1Click();
    EXPECT_EQ(read(names()), QByteArray("12632256\r\n"));
    EXPECT_FALSE(QFileInfo::exists(zrc()));
}

TEST_F(BriefingPageTest, PopupCommandsRenameNumberAndDeleteTheRows)
{
    // The IDs 1 to 3 don't occur in the map, so the rows can have come from the file alone.
    write(names(), "A;1;Anna\r\nB;2;Bert\r\nC;3;Carl\r\n12632256\r\n");
    page->TabSheet_BriefingShow();
    QTreeWidget *list = page->ListView_Briefing_AI_Names;
    ASSERT_EQ(list->topLevelItemCount(), 3);

    // The popup handler sets the captions and enables Delete from the current selection. It has to
    // run again after the selection changes, as it does further down before Delete2 is triggered,
    // because a disabled action ignores trigger().
    page->PopupMenu_briefing_AINamesPopup();
    EXPECT_EQ(page->AllthesameName1->text(), QStringLiteral("Rename All AI(s)"));
    EXPECT_EQ(page->Namenumbering1->text(), QStringLiteral("Rename All AI(s) -> Numbering"));
    EXPECT_FALSE(page->Delete2->isEnabled());

    // None selected: every row, numbered from 1.
    dialogs.answerInputQuery(true, QStringLiteral("Soldier"));
    page->Namenumbering1->trigger();
    EXPECT_EQ(column(list, 0), (QStringList{"Soldier 1", "Soldier 2", "Soldier 3"}));
    // One selected: that row alone, without a number.
    list->topLevelItem(1)->setSelected(true);
    dialogs.answerInputQuery(true, QStringLiteral("Medic"));
    page->Namenumbering1->trigger();
    EXPECT_EQ(column(list, 0), (QStringList{"Soldier 1", "Medic", "Soldier 3"}));
    // Two selected: numbered among themselves.
    list->topLevelItem(2)->setSelected(true);
    // The selection adds up: row 1 is still selected from the step before, so rows 1 and 2 become
    // "Gunner 1" and "Gunner 2", while row 0 keeps its name.
    dialogs.answerInputQuery(true, QStringLiteral("Gunner"));
    page->Namenumbering1->trigger();
    EXPECT_EQ(column(list, 0), (QStringList{"Soldier 1", "Gunner 1", "Gunner 2"}));
    dialogs.answerInputQuery(true, QStringLiteral("Twin"));
    page->AllthesameName1->trigger();
    EXPECT_EQ(column(list, 0), (QStringList{"Soldier 1", "Twin", "Twin"}));
    // A cancelled query changes nothing, even though it returns a text. Its proposal is still
    // recorded, which is why "Twin" ends the list of proposals below.
    dialogs.answerInputQuery(false, QStringLiteral("ignored"));
    page->AllthesameName1->trigger();
    EXPECT_EQ(column(list, 0), (QStringList{"Soldier 1", "Twin", "Twin"}));
    // The proposal is "Soldier", or the first selected row's name.
    EXPECT_EQ(dialogs.proposals(), (QStringList{"Soldier", "Soldier 2", "Medic", "Gunner 1", "Twin"}));
    EXPECT_EQ(dialogs.calls().first().caption, QStringLiteral("  In Game AI Name Edit  "));
    EXPECT_EQ(dialogs.calls().first().text, QStringLiteral("AI Name"));
    list->clearSelection();
    dialogs.answerInputQuery(true, QStringLiteral("All"));
    page->AllthesameName1->trigger();
    EXPECT_EQ(column(list, 0), (QStringList{"All", "All", "All"}));

    // The "All get" commands take every row, selected or not.
    list->topLevelItem(0)->setSelected(true);
    // Just row 0 is selected, yet all three names change.
    page->NametoID1->trigger();
    EXPECT_EQ(column(list, 0), (QStringList{"1", "2", "3"}));
    page->AllgettheRealName1->trigger();
    EXPECT_EQ(column(list, 0), (QStringList{"Anna", "Bert", "Carl"}));
    // No name is stored as a single blank, not as an empty text.
    page->AllgetNoName1->trigger();
    EXPECT_EQ(column(list, 0), (QStringList{" ", " ", " "}));

    page->PopupMenu_briefing_AINamesPopup();
    EXPECT_EQ(page->AllthesameName1->text(), QStringLiteral("Rename sel. AI(s)"));
    EXPECT_EQ(page->Namenumbering1->text(), QStringLiteral("Rename sel. AI(s) -> Numbering"));
    EXPECT_TRUE(page->Delete2->isEnabled());
    // Row 0 is still selected and is the one removed, which leaves IDs 2 and 3. The switch stays
    // on while rows remain; deleting the last ones turns it off and hides the list.
    page->Delete2->trigger();
    EXPECT_EQ(column(list, 1), (QStringList{"2", "3"}));
    EXPECT_TRUE(page->CheckBox_Briefing_AI_Names->isChecked());
    list->selectAll();
    page->Delete2->trigger();
    EXPECT_FALSE(page->CheckBox_Briefing_AI_Names->isChecked());
    EXPECT_FALSE(list->isVisible());
    // None of it is a change of the briefing text.
    EXPECT_EQ(page->RichEdit_Briefing_Tag, 0);
}

TEST_F(BriefingPageTest, DeleteKeyEditsANameInPlaceAndDeletesRowsOtherwise)
{
    page->CheckBox_Briefing_AI_Names->setChecked(true);
    QTreeWidget *list = page->ListView_Briefing_AI_Names;
    QTreeWidgetItem *first = list->topLevelItem(0);
    first->setSelected(true);
    list->setCurrentItem(first);
    list->editItem(first, 0);
    auto *editor = list->findChild<QLineEdit *>();
    ASSERT_TRUE(editor);
    // With the cursor in front of the "S", Delete takes that letter and gives "oldier 1". Had the
    // list taken the key as its own command, the row would be gone instead.
    editor->setCursorPosition(0);
    QTest::keyClick(editor, Qt::Key_Delete);
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents(); // the list takes the name after the key
    EXPECT_EQ(column(list, 0), (QStringList{"oldier 1", "Soldier 2"}));

    // Only the name is edited in place.
    list->editItem(first, 1);
    // Visibility is checked rather than existence, as the view may delete the editor of the
    // earlier edit later than it closes it.
    for (const QLineEdit *open : list->findChildren<QLineEdit *>())
        EXPECT_FALSE(open->isVisible());

    // With the focus back on the list and no editor open, the same key deletes the selected row,
    // AI 12, and leaves 14.
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Delete);
    EXPECT_EQ(column(list, 1), QStringList{"14"});
}

TEST_F(BriefingPageTest, MissionNameEditTakesTheUndoCopyFirst)
{
    // Accepting the name unchanged is no edit, so no undo copy is taken. The click on the title
    // label opens the same query as Button6.
    dialogs.answerInputQuery(true, QStringLiteral("River Raid"));
    QTest::mouseClick(page->Label_Briefing_MissionsName, Qt::LeftButton);
    EXPECT_EQ(project.undoCopies, 0);

    dialogs.answerInputQuery(false, QStringLiteral("Dropped"));
    page->Button6->click();
    dialogs.answerInputQuery(true, QStringLiteral("Dawn Strike"));
    page->Button6->click();
    // All three queries propose the old name, which shows that neither the unchanged nor the
    // cancelled one altered it.
    EXPECT_EQ(dialogs.proposals(), (QStringList{"River Raid", "River Raid", "River Raid"}));
    EXPECT_EQ(dialogs.calls().first().caption, QStringLiteral("Mission Name Edit"));
    EXPECT_EQ(dialogs.calls().first().text, QStringLiteral("Mission Name"));
    // One copy for three queries: only the accepted new name reaches the document, and the second
    // counter checks that it didn't get there ahead of the copy.
    EXPECT_EQ(project.undoCopies, 1);
    EXPECT_EQ(project.changesWithoutUndoCopy, 0);
    EXPECT_EQ(project.document.documentElement().findChildText(QStringLiteral("MISSION_NAME")),
              QStringLiteral("Dawn Strike"));
    EXPECT_EQ(project.mission, QStringLiteral("Dawn Strike"));
    EXPECT_EQ(page->Label_Briefing_MissionsName->text(), QStringLiteral("Dawn Strike"));
    EXPECT_EQ(page->RichEdit_Briefing_Tag, 0);
}

TEST_F(BriefingPageTest, SaveWritesEveryFileAndClearsTheFlagAndTheNames)
{
    // An existing script line, so that the save has to add its block after it rather than replace
    // the file.
    write(zrc(), "wait(1)\r\n");
    page->TabSheet_BriefingShow();
    // The title is changed on the label alone, not in the project, to show that the saved briefing
    // takes the title from what the page displays.
    page->Label_Briefing_MissionsName->setText(QStringLiteral("Op"));
    page->setEditorText({run("Go", briefing::kSilver)});
    page->CheckBox_Briefing_AI_Names->setChecked(true);
    // Without a raised flag at this point, the 0 expected after the save would prove nothing.
    ASSERT_EQ(page->RichEdit_Briefing_Tag, 1);

    page->Button1Click();
    // The expected bytes come from the same writer, so this checks what the page collects and
    // hands over, not the layout of the file.
    briefing::Content content{QStringLiteral("Op"),
                              briefing::kSilver,
                              {run("Go", briefing::kSilver)},
                              briefing::kSilver,
                              {QStringLiteral("Soldier 1"), QStringLiteral("Soldier 2")}};
    EXPECT_EQ(read(bin()), briefing::briefingFile(content));
    // TL1 and TL2 follow the order of the rows, while the first argument is the AI's ID, so the
    // second row, ID 14, gets TL2.
    EXPECT_EQ(read(zrc()), QByteArray("wait(1)\r\n\r\nif never then\r\n\tssnname(12,TL1)\r\n\tssnname(14,TL2)\r\n"
                                      "endif\r\n\r\n"));
    EXPECT_EQ(read(names()), QByteArray("Soldier 1;12;Miller\r\nSoldier 2;14;Jones\r\n12632256\r\n"));
    EXPECT_EQ(rtf::read(read(dat()), briefing::editorFormat()), (rtf::RichText{run("Go", briefing::kSilver)}));
    EXPECT_EQ(page->RichEdit_Briefing_Tag, 0);
    EXPECT_FALSE(page->CheckBox_Briefing_AI_Names->isChecked());
    EXPECT_FALSE(page->ListView_Briefing_AI_Names->isVisible());
    // No briefing files existed before, so the first save asks nothing. The second one below finds
    // those just written and asks before it replaces them.
    EXPECT_TRUE(dialogs.calls().isEmpty());

    // An empty editor is saved, and then shown, as one blank.
    page->Button5Click();
    dialogs.answerMessageBox(dlg::Ok);
    page->Button1Click();
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("File exist, overwriting ?          ")});
    EXPECT_EQ(dialogs.calls().first().caption, QStringLiteral("Warning !"));
    EXPECT_EQ(page->RichEdit_Briefing->toPlainText(), QStringLiteral(" "));
    EXPECT_EQ(rtf::plainText(rtf::read(read(dat()), briefing::editorFormat())), QStringLiteral(" "));
    EXPECT_EQ(page->RichEdit_Briefing_Tag, 0);
}

TEST_F(BriefingPageTest, CancelAtTheOverwriteQuestionWritesNothing)
{
    // Old contents in both files, so that either one being touched after Cancel would be noticed.
    // The names and script files don't exist yet and must not appear.
    write(bin(), "old bin");
    write(dat(), "old dat");
    page->CheckBox_Briefing_AI_Names->setChecked(true);
    page->RichEdit_Briefing->setPlainText(QStringLiteral("new"));
    dialogs.answerMessageBox(dlg::Cancel);
    page->Button1Click();
    EXPECT_EQ(read(bin()), QByteArray("old bin"));
    EXPECT_EQ(read(dat()), QByteArray("old dat"));
    EXPECT_FALSE(QFileInfo::exists(names()));
    EXPECT_FALSE(QFileInfo::exists(zrc()));
    // The text is still unsaved after Cancel, so the flag stays up, and the names switch isn't
    // reset as it is after a completed save.
    EXPECT_EQ(page->RichEdit_Briefing_Tag, 1);
    EXPECT_TRUE(page->CheckBox_Briefing_AI_Names->isChecked());
}

TEST_F(BriefingPageTest, AFailedSaveSaysWhichFileAndKeepsTheChanges)
{
    const QString maps = dir.filePath(QStringLiteral("maps"));
    // A read-only map folder (which does not stop root), and a folder in the
    // briefing file's place.
    for (const bool readOnly : {true, false}) {
        // Root can write to the folder whatever its mode, so the save would succeed and the
        // expected error would not come.
        if (readOnly && geteuid() == 0)
            continue;
        SCOPED_TRACE(readOnly ? "read-only folder" : "folder in the way");
        write(zrc(), "wait(1)\r\n");
        // Every file the save could replace gets old contents anew in each round, so that one
        // written too early, before the failure, can be told from one left alone.
        write(names(), "Old;12;Miller\r\n255\r\n");
        write(dat(), "{\\rtf1 old}");
        page->TabSheet_BriefingShow();
        page->RichEdit_Briefing->setPlainText(QStringLiteral("new text"));
        page->CheckBox_Briefing_AI_Names->setChecked(true);
        if (readOnly) {
            // river.dat exists in this round but river.bin does not, and no answer to an overwrite
            // question is queued: the question depends on the briefing file.
            chmod(maps.toLocal8Bit().constData(), 0555);
        } else {
            // The inner folder keeps river.bin from being empty, so it can't be replaced by a file
            // or taken away with a simple remove.
            QDir().mkpath(bin() + QStringLiteral("/inside"));
            dialogs.answerMessageBox(dlg::Ok); // overwrite?
        }
        dialogs.answerMessageBox(dlg::Ok);
        page->Button1Click();
        // Restored before the first assertion that can leave the test. Otherwise the temporary
        // folder couldn't be emptied at the end, and the next round couldn't create anything in
        // maps.
        chmod(maps.toLocal8Bit().constData(), 0755);

        ASSERT_FALSE(dialogs.calls().isEmpty());
        // The last call, because in the second round the overwrite question comes before the
        // error.
        const TestDialogs::Call &message = dialogs.calls().last();
        EXPECT_EQ(message.icon, dlg::Icon::Error);
        EXPECT_TRUE(message.text.contains(QStringLiteral("river.bin"))) << message.text.toStdString();
        EXPECT_EQ(page->RichEdit_Briefing_Tag, 1);
        EXPECT_TRUE(page->CheckBox_Briefing_AI_Names->isChecked());
        // The briefing text keeps its old bytes with the briefing file, the
        // files after it are not written; nothing half written is left beside
        // them.
        EXPECT_EQ(read(dat()), QByteArray("{\\rtf1 old}"));
        // Hidden files are listed too, so that a temporary file left by the failed save would show
        // up.
        EXPECT_EQ(QDir(paths::binFolder()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
                  (QStringList{QStringLiteral("river.dat"), QStringLiteral("river.data")}));
        EXPECT_EQ(read(names()), QByteArray("Old;12;Miller\r\n255\r\n"));
        EXPECT_EQ(read(zrc()), QByteArray("wait(1)\r\n"));
        // The folder standing in for river.bin isn't listed under QDir::Files, and the map was
        // loaded from memory, so the script file is all that may be here.
        EXPECT_EQ(QDir(maps).entryList(QDir::Files | QDir::Hidden), (QStringList{QStringLiteral("river.zrc")}));
        QDir(bin()).removeRecursively();
        // Drops the recorded calls, so that the next round can't pass on this round's error
        // message.
        dialogs.clear();
    }
}

TEST_F(BriefingPageTest, DefaultBriefingButtons)
{
    // "save as default" asks before it replaces the file; "load default" and
    // "clear briefing" leave nothing unsaved.
    page->setEditorText({run("Standard", 0x00FF00, true)});
    // briefing.def doesn't exist yet, so this first save goes through without a question. The
    // second finds it, and No keeps "Standard" in the file while the editor holds "Other".
    page->Button4Click();
    EXPECT_EQ(rtf::read(read(def()), briefing::editorFormat()), (rtf::RichText{run("Standard", 0x00FF00, true)}));
    page->setEditorText({run("Other", briefing::kSilver)});
    dialogs.answerMessageBox(dlg::No);
    page->Button4Click();
    EXPECT_EQ(dialogs.calls().last().text, QStringLiteral("File exist, overwriting ?"));
    EXPECT_EQ(dialogs.calls().last().buttons, dlg::Buttons::YesNo);
    EXPECT_EQ(rtf::plainText(rtf::read(read(def()), briefing::editorFormat())), QStringLiteral("Standard"));

    // Replaces the unsaved "Other" with the file's text and takes down the flag that setEditorText
    // had raised.
    page->Button3Click();
    EXPECT_EQ(page->RichEdit_Briefing->toPlainText(), QStringLiteral("Standard"));
    EXPECT_EQ(page->RichEdit_Briefing_Tag, 0);
    page->Button5Click();
    EXPECT_TRUE(page->RichEdit_Briefing->toPlainText().isEmpty());
    EXPECT_EQ(page->RichEdit_Briefing_Tag, 0);
    QFile::remove(def());
    dialogs.answerShowMessage();
    page->Button3Click();
    EXPECT_EQ(dialogs.messages().last(), QStringLiteral("you don't have any default briefing file !!"));

    // "load old briefing" loads the chosen file as a change of the text.
    const QString old = paths::binFolder() + QStringLiteral("/other.dat");
    // A text unlike the default in words and colour, so that the chosen file is clearly the
    // source. The flag goes up afterwards because the loaded text isn't yet the briefing of this
    // map.
    write(old, rtf::write({run("Old one", 0xFF8040, true)}));
    dialogs.answerOpenFileName(old);
    page->Button2Click();
    EXPECT_EQ(dialogs.calls().last().filter, QStringLiteral("Briefing Files (*.dat)"));
    EXPECT_EQ(page->editorText(), (rtf::RichText{run("Old one", 0xFF8040, true)}));
    EXPECT_EQ(page->RichEdit_Briefing_Tag, 1);
}

// ---------------------------------------------------------------------------
// In the real main window

class BriefingInMainWindow : public MainWindowTest {};

TEST_F(BriefingInMainWindow, LeavingWithChangesAndOkSavesAndStays)
{
    // Here the map has to be a real file, since the main window opens it by path, unlike the
    // project of the other fixture.
    const QString map = writeFile(QStringLiteral("maps/river.ktv"), kMap);
    openMap(map);
    BriefingPage *page = Form1->briefingPage;
    Form1->PageControl1->setCurrentWidget(page);
    page->Button5Click();
    QTest::keyClicks(page->RichEdit_Briefing, QStringLiteral("Cross at dawn"));
    ASSERT_EQ(page->RichEdit_Briefing_Tag, 1);

    // Ok saves the briefing but still refuses the change of page: requestChange() returns false
    // and the page stays. Leaving takes a second request, which finds nothing unsaved and passes
    // without a question.
    dialogs.answerMessageBox(dlg::Ok);
    EXPECT_FALSE(Form1->PageControl1Guard->requestChange(1));
    EXPECT_EQ(Form1->PageControl1->currentWidget(), page);
    EXPECT_EQ(page->RichEdit_Briefing_Tag, 0);
    const QByteArray bin = [&] {
        QFile file(filePath(QStringLiteral("maps/river.bin")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    EXPECT_TRUE(bin.startsWith("RTXT"));
    // QByteArrayLiteral keeps the zero bytes; a plain C string would end at the first one and
    // compare the title alone. The title and the text stand next to each other, each closed by a
    // zero byte.
    EXPECT_TRUE(bin.contains(QByteArrayLiteral("River Raid\0Cross at dawn\0")));

    // The mission name edit reaches the frame's caption.
    dialogs.answerInputQuery(true, QStringLiteral("Dawn"));
    page->Button6->click();
    // The edit is passed on to the main window's own copy of the name and to the frame's caption,
    // and marks the map as modified, while the briefing's flag stays down.
    EXPECT_EQ(Form1->FMissionName, QStringLiteral("Dawn"));
    EXPECT_EQ(Form1->GroupBox_global->title(), QStringLiteral("  Current Map:    Dawn  "));
    EXPECT_EQ(Form1->FModified, 1);
    // Nothing unsaved in the briefing: the page is left without a question.
    EXPECT_TRUE(Form1->PageControl1Guard->requestChange(1));
    EXPECT_TRUE(dialogs.allAnswered());
}
