// The Chase a Player page in the real main window, on a small map opened
// through File > Open with a ZRC file beside it: the reading on the page's
// show, "Set sel. AI(s)", "Set sel. Active", "Execute All" with both answers,
// its undo and a file that cannot be written, and "Undo All".
#include "core/platform/textfile.h"
#include "mainwindow/tform_option.h"
#include "scripts/chase_page.h"
#include "scripts/scriptfiles.h"
#include "scripts/zrc_page.h"
#include "tests/support/listrows.h"
#include "tests/support/mainwindowfixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// AI 30 has no line in the ZRC text below, so its distances can come from the map alone. Id 1 is
// also the start of id 12, so a match on part of an id would show up in the wrong row.
const QByteArray Map = "<MORL_PROJECT>\r\n"
                       "\t<MISSION_NAME>River</MISSION_NAME>\r\n"
                       "\t<AI><ID>1</ID><NAME>Guard_A</NAME><TYPE_ID>12</TYPE_ID><TEAM>2</TEAM>"
                       "<VISION_RANGE>150</VISION_RANGE><MAX_ATTACK>60</MAX_ATTACK></AI>\r\n"
                       "\t<AI><ID>12</ID><NAME>Guard_B</NAME><TYPE_ID>13</TYPE_ID><TEAM>2</TEAM>"
                       "<VISION_RANGE>100</VISION_RANGE><MAX_ATTACK>50</MAX_ATTACK></AI>\r\n"
                       "\t<AI><ID>30</ID><NAME>Guard_C</NAME><TYPE_ID>13</TYPE_ID><TEAM>2</TEAM>"
                       "<VISION_RANGE>90</VISION_RANGE><MAX_ATTACK>40</MAX_ATTACK></AI>\r\n"
                       "</MORL_PROJECT>\r\n";

// AI 12's distances in a never block, AI 1's shoot distance in another kind
// of block, which the reading and the rewrite leave alone.
const QByteArray Zrc = "if never() then\r\n"
                       "\tssnmax(12,200)\r\n"
                       "\tssnatt(12,80) // shoot\r\n"
                       "\tssnmin(12,2)\r\n"
                       "endif\r\n"
                       "if ssndead(1) then\r\n"
                       "\tssnatt(1,10)\r\n"
                       "endif";

// Takes the columns as they stand in the widget, hidden or not; row() below cuts off the ones the
// tests do not compare.
QStringList rowTexts(const QTreeWidgetItem *row)
{
    QStringList texts;
    for (int c = 0; c < row->columnCount(); ++c)
        texts << row->text(c);
    return texts;
}

// Each test starts with the map open, the ZRC file of the same base name beside it and the page
// shown once. The page and list pointers are borrowed from the main window and must not be deleted
// here.
class ChasePageTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // Both files have to be there before showPage, because the page reads the distances when
        // it is shown.
        map = writeFile(QStringLiteral("maps/river.ktv"), Map);
        zrc = writeFile(QStringLiteral("maps/river.zrc"), Zrc);
        openMap(map);
        page = Form1->zrcPage->chasePage;
        list = page->ListView_Events_Chase_a_Player;
        showPage();
    }

    // The Events tab, then this page.
    void showPage()
    {
        // Selecting a tab that is already current does nothing in Qt. Going to the first tab
        // before coming back makes the page show again, and with that read the file again.
        Form1->PageControl1->setCurrentIndex(0);
        Form1->PageControl1->setCurrentWidget(Form1->zrcPage);
        Form1->zrcPage->PageControl_Events->setCurrentWidget(page);
    }

    // Drops the first three columns, so index 0 is the detection distance and index 5 the change
    // mark. The widget's own numbers are three higher: its column 5 is index 2 here, the chase
    // distance.
    QStringList row(const QString &id) { return rowTexts(listRow(list, id)).mid(3); }

    void select(const QStringList &ids)
    {
        list->clearSelection();
        for (const QString &id : ids)
            listRow(list, id)->setSelected(true);
        // Selecting rows from code is not a click, so the handler is called by hand once the whole
        // selection stands. It also runs for an empty selection, which has to switch the buttons
        // off.
        page->ListView_Events_Chase_a_PlayerClick();
    }

    void setCombos(const QString &detection, const QString &shoot, const QString &stop)
    {
        // The texts need not be items of the lists: the tests also put in "x" and numbers with
        // leading blanks. The stop combo takes its text while it is disabled, and the page uses
        // that text even with its box unchecked, as the 180/80/100 case below shows.
        page->ComboBox_Events_Chase_a_Player_VR->setCurrentText(detection);
        page->ComboBox_Events_Chase_a_Player_Att->setCurrentText(shoot);
        page->ComboBox_Events_Chase_a_Player_Min->setCurrentText(stop);
    }

    QString zrcText()
    {
        // Reads the file from disk on every call, so the tests compare what was really written and
        // not what the page holds.
        QString text;
        EXPECT_TRUE(scripts::loadEditorText(zrc, text));
        return text;
    }

    QString map, zrc;
    ChasePage *page = nullptr;
    QTreeWidget *list = nullptr;
};

TEST_F(ChasePageTest, ShowReadsTheDistancesOfTheNeverBlocks)
{
    // detection, shoot at, chase distance, Active, Shoot, change
    EXPECT_EQ(row("1"), (QStringList{"150", "60", "90", "", "", ""}));
    // The map has 100 and 50 for AI 12, but ssnmax and ssnatt in the never block take their place.
    // The chase distance is 200 - 80 = 120. AI 1 keeps the map's 60, since its ssnatt(1,10) stands
    // in an ssndead block.
    EXPECT_EQ(row("12"), (QStringList{"200", "80", "120", "X", "X", ""}));
    EXPECT_EQ(row("30"), (QStringList{"90", "40", "50", "", "", ""}));

    // Without the file the state columns are blank.
    QFile::remove(zrc);
    // The page has to be shown again for the removed file to count. AI 12 then falls back to the
    // map's 100 and 50.
    showPage();
    EXPECT_EQ(row("1"), (QStringList{"150", "60", "", "", "", ""}));
    EXPECT_EQ(row("12"), (QStringList{"100", "50", "", "", "", ""}));
}

TEST_F(ChasePageTest, RowClickEnablesTheSetButtonsAndCopiesTheIds)
{
    Form_Option->CheckBox_Misc_Clipboard->setChecked(false);
    EXPECT_FALSE(page->Button_Events_Chase_a_Player_set->isEnabled());
    select({"30", "1"});
    EXPECT_TRUE(page->Button_Events_Chase_a_Player_set->isEnabled());
    EXPECT_TRUE(page->Button13->isEnabled()); // AI 1: not active, with a chase distance
    // The ids come in ascending order, not in the order they were selected, and each one ends with
    // a line break, the last included.
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("1\r\n30\r\n"));
    select({"12"});
    EXPECT_FALSE(page->Button13->isEnabled()); // already active
    select({});
    EXPECT_FALSE(page->Button_Events_Chase_a_Player_set->isEnabled());
}

TEST_F(ChasePageTest, SetSelectedAisChecksTheDistancesFirst)
{
    struct Case {
        QString detection, shoot, stop;
        QString message;
        QStringList row1; // AI 1 afterwards
    };
    const QStringList before{"150", "60", "90", "", "", ""};
    // The chase distance is detection less the larger of shoot and stop. 180/180 leaves 0, so
    // nothing is changed. 180/80/100 leaves 180 - 100 = 80, and as 80 is below the stop of 100 the
    // AI is active but does not shoot. 200/80/2 leaves 200 - 80 = 120 with both marks set. Leading
    // blanks are accepted, as the combos' own items have them.
    const QList<Case> cases = {
        {"180", "180", "2", "Invalid values !!\nAI will not chase a player !!\ntry again !", before},
        {"180", "80", "x", "\"x\" is not a whole number.\nNo AI was changed.", before},
        {"180", "80", "100", "Warning !!\nAI will chase, but will not shooting !!", {"180", "80", "80", "X", "", "X"}},
        {" 200", "  80", "2", "", {"200", "80", "120", "X", "X", "X"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.detection.toStdString() + "/" + c.shoot.toStdString() + "/" + c.stop.toStdString());
        // Showing the page again reads the file and map afresh, so each case starts from the
        // unchanged row and with both buttons off.
        showPage();
        select({"1"});
        setCombos(c.detection, c.shoot, c.stop);
        dialogs.clear();
        // The message comes up inside the click below, so its answer must be waiting beforehand.
        if (!c.message.isEmpty())
            dialogs.answerShowMessage();
        page->Button_Events_Chase_a_Player_set->click();
        EXPECT_EQ(dialogs.messages(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
        EXPECT_EQ(row("1"), c.row1);
        EXPECT_EQ(row("30"), (QStringList{"90", "40", "50", "", "", ""}));
        // The warning in the third case does not stop the change: the row is set and both buttons
        // come on. Only the two refused inputs leave them off.
        EXPECT_EQ(page->Button_Events_Chase_a_Player_execute->isEnabled(), c.row1 != before);
        EXPECT_EQ(page->Button_Events_Chase_a_Player_undo->isEnabled(), c.row1 != before);
    }
}

TEST_F(ChasePageTest, SetSelectedActiveMarksRowsWithAChaseDistance)
{
    // Blanks the chase distance of AI 30. Button13 then has to pass over that row even though it
    // is selected.
    listRow(list, "30")->setText(5, QString());
    select({"1", "30"});
    setCombos("180", "80", "60");
    page->Button13->click();
    // Only the stop distance is taken from the combos. The row keeps its own 150 and 60 in place
    // of 180 and 80, and its chase distance of 90.
    EXPECT_EQ(row("1"), (QStringList{"150", "60", "90", "X", "X", "X"})); // shoot at 60 >= stop 60
    EXPECT_EQ(row("30"), (QStringList{"90", "40", "", "", "", ""}));
    EXPECT_TRUE(page->Button_Events_Chase_a_Player_execute->isEnabled());
}

TEST_F(ChasePageTest, ExecuteAllWritesTheFileThenTheMapAndUndoRestoresTheMap)
{
    select({"1", "12"});
    setCombos("180", "80", "5");
    page->Button_Events_Chase_a_Player_set->click();

    // Cancel changes nothing.
    const int undoBefore = UndoCount;
    dialogs.answerMessageBox(dlg::Cancel);
    page->Button_Events_Chase_a_Player_execute->click();
    // value(0) gives an empty entry when no box was shown, so the comparison fails without reading
    // past the end of the list.
    EXPECT_EQ(dialogs.calls().value(0).caption, QStringLiteral("  Execute  ?  "));
    EXPECT_EQ(dialogs.calls().value(0).buttons, dlg::Buttons::OkCancel);
    EXPECT_EQ(zrcText(), QString::fromLatin1(Zrc));
    EXPECT_EQ(UndoCount, undoBefore);

    // Forgets the cancelled box, so the calls and beeps counted from here belong to the second
    // click.
    dialogs.clear();
    dialogs.answerMessageBox(dlg::Ok);
    page->Button_Events_Chase_a_Player_execute->click();
    EXPECT_EQ(dialogs.beeps(), 1);
    // For AI 12 the ssnmax and ssnatt lines go, as those distances now live in the map, and its
    // ssnmin changes from 2 to 5. AI 1 had no ssnmin in a never block, so a new block is added at
    // the end, after the line break the file lacked and a blank line. The ssndead block stays as
    // it was.
    EXPECT_EQ(zrcText(), QStringLiteral("if never() then\r\n"
                                        "\tssnmin(12,5)\r\n"
                                        "endif\r\n"
                                        "if ssndead(1) then\r\n"
                                        "\tssnatt(1,10)\r\n"
                                        "endif\r\n"
                                        "\r\n"
                                        "if never then\r\n"
                                        "\tSSNmin(1,5)\r\n"
                                        "endif\r\n"));
    EXPECT_EQ(text("AI", "1", "VISION_RANGE"), QStringLiteral("180"));
    EXPECT_EQ(text("AI", "12", "MAX_ATTACK"), QStringLiteral("80"));
    EXPECT_EQ(text("AI", "30", "VISION_RANGE"), QStringLiteral("90"));
    // Two AIs were changed, yet the whole run counts as one undo step.
    EXPECT_EQ(UndoCount, undoBefore + 1);
    EXPECT_FALSE(page->Button_Events_Chase_a_Player_execute->isEnabled());
    EXPECT_FALSE(page->Button_Events_Chase_a_Player_undo->isEnabled());
    EXPECT_EQ(row("1")[5], QStringLiteral("X")); // the marks stay until the next show

    // The main menu's undo takes the map back; the file keeps its new text.
    Form1->Undo1Click();
    EXPECT_EQ(text("AI", "1", "VISION_RANGE"), QStringLiteral("150"));
    EXPECT_EQ(text("AI", "12", "MAX_ATTACK"), QStringLiteral("50"));
    EXPECT_TRUE(zrcText().contains(QStringLiteral("SSNmin(1,5)")));
}

TEST_F(ChasePageTest, AFileThatCannotBeWrittenLeavesMapAndFileAsTheyWere)
{
    select({"1"});
    setCombos("180", "80", "5");
    page->Button_Events_Chase_a_Player_set->click();
    const int undoBefore = UndoCount;

    // A read-only folder (root writes anyway), and a folder where the file should be.
    const QString folder = QFileInfo(zrc).absolutePath();
    if (geteuid() != 0) {
        // This takes write access from the folder, not from the file. Writing into the existing
        // file would still work, so the error expected here depends on the save creating a new
        // file in the folder.
        chmod(folder.toLocal8Bit().constData(), 0555);
        // The first answer is for the Execute question, the second for the error box, which is why
        // the error is looked up as call 1.
        dialogs.answerMessageBox(dlg::Ok);
        dialogs.answerMessageBox(dlg::Ok);
        page->Button_Events_Chase_a_Player_execute->click();
        // Access is given back before anything is checked, so that the steps below and the removal
        // of the folder can work.
        chmod(folder.toLocal8Bit().constData(), 0755);
        EXPECT_EQ(dialogs.calls().value(1).icon, dlg::Icon::Error);
        EXPECT_TRUE(dialogs.calls().value(1).text.contains(QStringLiteral("river.zrc")));
        EXPECT_EQ(zrcText(), QString::fromLatin1(Zrc));
    }
    ASSERT_TRUE(QFile::remove(zrc));
    // The folder inside keeps the new folder from being empty, so it can be neither replaced by a
    // rename nor removed as an empty one.
    ASSERT_TRUE(QDir().mkpath(zrc + QStringLiteral("/inside")));
    dialogs.clear();
    dialogs.answerMessageBox(dlg::Ok);
    dialogs.answerMessageBox(dlg::Ok);
    page->Button_Events_Chase_a_Player_execute->click();
    EXPECT_EQ(dialogs.calls().value(1).icon, dlg::Icon::Error);
    // The beep belongs to a finished run; the successful test above expects exactly one.
    EXPECT_EQ(dialogs.beeps(), 0);
    EXPECT_TRUE(QFileInfo(zrc).isDir());

    // The file is written before the map. When that fails, the map and the undo count must be
    // untouched, and the button stays on because the changes in the list are still waiting.
    EXPECT_EQ(text("AI", "1", "VISION_RANGE"), QStringLiteral("150"));
    EXPECT_EQ(UndoCount, undoBefore);
    EXPECT_TRUE(page->Button_Events_Chase_a_Player_execute->isEnabled());
}

TEST_F(ChasePageTest, UndoAllDropsUnwrittenChangesAndReadsTheFileAgain)
{
    select({"1", "30"});
    setCombos("180", "80", "5");
    page->Button_Events_Chase_a_Player_set->click();
    // Makes sure there is a change to drop; otherwise the rows below would match without any undo.
    ASSERT_EQ(row("30")[5], QStringLiteral("X"));
    page->Button_Events_Chase_a_Player_undo->click();
    EXPECT_EQ(Form1->zrcPage->PageControl_Events->currentWidget(), page);
    // The test does not call showPage here, so the fresh values must come from the button's own
    // reading. AI 12 was not selected and gets its ZRC distances again.
    EXPECT_EQ(row("1"), (QStringList{"150", "60", "90", "", "", ""}));
    EXPECT_EQ(row("12"), (QStringList{"200", "80", "120", "X", "X", ""}));
    EXPECT_EQ(row("30"), (QStringList{"90", "40", "50", "", "", ""}));
    EXPECT_FALSE(page->Button_Events_Chase_a_Player_execute->isEnabled());
}

TEST_F(ChasePageTest, ChaseStopBoxUnlocksItsComboAndLeftEmptyCombosHoldZero)
{
    EXPECT_FALSE(page->ComboBox_Events_Chase_a_Player_Min->isEnabled());
    page->CheckBox_Events_Chase_a_Player_Min->setChecked(true);
    EXPECT_TRUE(page->ComboBox_Events_Chase_a_Player_Min->isEnabled());
    EXPECT_TRUE(page->Label10->isEnabled());
    page->CheckBox_Events_Chase_a_Player_Min->setChecked(false);
    EXPECT_FALSE(page->Label10->isEnabled());
    // The first and last of the 100 items fit steps of 10 from 10 to 1000, padded with blanks to
    // four characters. The current text is 180 from the start, without any choice made.
    EXPECT_EQ(page->ComboBox_Events_Chase_a_Player_VR->count(), 100);
    EXPECT_EQ(page->ComboBox_Events_Chase_a_Player_VR->itemText(0), QStringLiteral("  10"));
    EXPECT_EQ(page->ComboBox_Events_Chase_a_Player_VR->itemText(99), QStringLiteral("1000"));
    EXPECT_EQ(page->ComboBox_Events_Chase_a_Player_VR->currentText(), QStringLiteral("180"));
}

} // namespace
