// The AI overview: its rows, its menu, the jump and the renumbering.
#include "aifixture.h"

#include "ai/ai_overview_page.h"
#include "mainwindow/tform_option.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QTabWidget>
#include <QTest>

namespace {

// Checks the table that lists the AIs with their stored values, and the commands that start from
// it. The rows are built when the tab is shown, so after loading a test either switches to tab 2
// or calls the show handler itself before it reads or selects a row. From there the jump hands the
// selected ID to the list on tab 1, and the renumbering changes the AIs and the groups' member
// lists and brings both tables up to date. Cells are addressed by number: 0 is the ID, 4 the spawn
// mark, 12 the groups.
class AiOverviewTest : public AiPageTest {
protected:
    AiOverviewPage *overview() const { return Form1->aiOverviewPage; }
    QTreeWidget *table() const { return Form1->aiOverviewPage->ListView_AI_Overview; }
    QStringList rowTexts(int index) const
    {
        QStringList texts;
        const QTreeWidgetItem *r = table()->topLevelItem(index);
        // The table's columns run from 0 to 12.
        for (int c = 0; c < 13; ++c)
            texts << r->text(c);
        return texts;
    }
};

TEST_F(AiOverviewTest, RowsShowTheStoredCodes)
{
    loadSquad();
    Form1->PageControl1->setCurrentIndex(2);
    ASSERT_EQ(table()->topLevelItemCount(), 5);
    // Values appear as they are stored, with no range or number check: the second row keeps "-3"
    // and "abc". Flags and group names each end in a space, which belongs to the expected text.
    EXPECT_EQ(rowTexts(0), (QStringList{"2", "Rifleman", "2", "2", "YES", "150", "101", "45", "300", "250", "5",
                                        "ACTIVE BLIND ", "Bravo "}));
    EXPECT_EQ(rowTexts(1), (QStringList{"12", "Sniper", "1", "0", "---", "-3", "100", "abc", "400", "100", "0",
                                        "INACTIVE ABSOLUTE ", "Alpha "}));
    EXPECT_EQ(rowTexts(2),
              (QStringList{"14", "Medic", "0", "0", "---", "70", "75", "3", "200", "90", "1", "----", "Alpha Bravo "}));
    EXPECT_EQ(overview()->GroupBox_AI_Overview->title(), ais()->GroupBox_AIs->title());
    EXPECT_EQ(changes, 0);
}

TEST_F(AiOverviewTest, EmptySpawnShowsYes)
{
    // SPAWN is there but has no text, and an empty value must not be read as a no.
    loadText("<MORL_PROJECT>\n\t<AI>\n\t\t<ID>1</ID>\n\t\t<NAME>A</NAME>\n\t\t<SPAWN></SPAWN>\n\t</AI>\n"
             "</MORL_PROJECT>\n");
    overview()->TabSheet_AI_OverViewShow();
    EXPECT_EQ(table()->topLevelItem(0)->text(4), "YES");
}

TEST_F(AiOverviewTest, MenuEnabling)
{
    loadSquad();
    overview()->TabSheet_AI_OverViewShow();
    AiOverviewPage *o = overview();
    // With rows present and one selected, this option alone keeps the renumbering off.
    Form_Option->CheckBox_Misc_Renumber_AIs->setChecked(false);
    table()->topLevelItem(1)->setSelected(true);
    o->PopupMenu_AI_OverviewPopup();
    EXPECT_TRUE(o->Info2->isEnabled());
    EXPECT_TRUE(o->JumptoEdit1->isEnabled());
    EXPECT_TRUE(o->DeleteAIs1->isEnabled());
    EXPECT_TRUE(o->SeachbyID1->isEnabled());
    EXPECT_FALSE(o->RenumberAIIDs1->isEnabled());
    Form_Option->CheckBox_Misc_Renumber_AIs->setChecked(true);
    // Now the other way round: the option is on and no row is selected, which turns off only the
    // commands that work on a selection.
    table()->clearSelection();
    o->PopupMenu_AI_OverviewPopup();
    EXPECT_FALSE(o->Info2->isEnabled());
    EXPECT_FALSE(o->JumptoEdit1->isEnabled());
    EXPECT_TRUE(o->RenumberAIIDs1->isEnabled()) << "with rows, whatever the selection";

    // Without AIs the option, still on, is not enough to offer the renumbering.
    loadText("<MORL_PROJECT>\n</MORL_PROJECT>\n");
    o->TabSheet_AI_OverViewShow();
    o->PopupMenu_AI_OverviewPopup();
    EXPECT_FALSE(o->SeachbyID1->isEnabled());
    EXPECT_FALSE(o->RenumberAIIDs1->isEnabled());
}

// The ID on the clipboard follows the selected row, moved by keys or by a
// right-click.
TEST_F(AiOverviewTest, TheCopiedIdFollowsTheArrowKeysAndTheRightButton)
{
    loadSquad();
    // The ID is copied while this option is unchecked.
    Form_Option->CheckBox_Misc_Clipboard->setChecked(false);
    Form1->show();
    Form1->PageControl1->setCurrentIndex(2);
    // Mouse and key events and the rows' rectangles need a window that is really on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form1));
    QTreeWidget *t = table();
    // The rectangle is in viewport coordinates, so the click goes to the viewport, while the keys
    // go to the tree that has the focus.
    const QRect first = t->visualItemRect(t->topLevelItem(0));
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, first.center());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "2");
    t->setFocus();
    QTest::keyClick(t, Qt::Key_Down);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "12");
    QTest::keyClick(t, Qt::Key_Down);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "14");
    QTest::keyClick(t, Qt::Key_Up);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "12");
    // Row 4 is the AI 16, two rows below the last one in the squad that the keys reached.
    rightClickRowAndEscape(t, t->topLevelItem(4));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "16");
    Form1->hide();
}

TEST_F(AiOverviewTest, JumpSelectsTheAiOnTheAisTab)
{
    loadSquad();
    // Leaves only AI 2 in the list, so the jump to 15 must first bring all five rows back.
    ais()->Enemys1Click();
    Form1->PageControl1->setCurrentIndex(2);
    // Row 3 is the AI 15.
    table()->topLevelItem(3)->setSelected(true);
    overview()->ListView_AI_OverviewDblClick();
    EXPECT_EQ(Form1->PageControl1->currentIndex(), 1);
    EXPECT_EQ(rowIds().size(), 5);
    EXPECT_EQ(ais()->Label_AIs_ID->text(), "15");
    EXPECT_EQ(ais()->Label_AIs_Selected_AIs->text(), "1");
}

TEST_F(AiOverviewTest, RenumberSkipsOtherItemsAndKeepsGroups)
{
    loadSquad();
    overview()->TabSheet_AI_OverViewShow();
    // Cancel ends the command at the question, so a single answer is enough.
    dialogs.answerMessageBox(dlg::Cancel);
    overview()->RenumberAIIDs1Click();
    EXPECT_FALSE(ai("2").isNull());
    EXPECT_EQ(changes, 0);

    dialogs.answerMessageBox(dlg::Ok);
    dialogs.answerMessageBox(dlg::Ok);
    overview()->RenumberAIIDs1Click();
    // One question was cancelled, one accepted, and the closing message followed, so the second
    // run has the calls 1 and 2.
    ASSERT_EQ(dialogs.calls().size(), 3);
    EXPECT_EQ(dialogs.calls()[1].text, "Want you renumber all AIs ?\n\nusing AIs in your zrc-file will work right no "
                                       "more !!        \n\n                         Continue ?");
    EXPECT_EQ(dialogs.calls()[1].caption, "  Renumber all AI's ???");
    // 1002 and 1004 belong to the bunker and the gun.
    EXPECT_EQ(rowIds(), (QStringList{"1001", "1003", "1005", "1006", "1007"}));
    // New numbers are given in document order, leaving out those in use: 2 becomes 1001, 12
    // becomes 1003, 14 becomes 1005, 15 becomes 1006 and 16 becomes 1007.
    EXPECT_EQ(text("1003", "NAME"), "Sniper");
    EXPECT_EQ(Form1->XMLDocument1->findItem("STATIC", "1002").findChildText("NAME"), "Bunker");
    EXPECT_EQ(dialogs.calls()[2].text, "5 AIs renumbered !        \n\n1001 -> 1007");
    EXPECT_EQ(dialogs.calls()[2].caption, "   Done !");
    EXPECT_EQ(dialogs.calls()[2].icon, dlg::Icon::Information);

    XmlNode root = Form1->XMLDocument1->documentElement();
    // Member lists hold bare IDs, so they must follow the same mapping: Alpha has the former 12
    // and 14, Bravo the former 14 and 2. The text is compared exactly, with the order inside each
    // list and the space that ends only the first.
    QStringList members;
    for (XmlNode item = root.firstChild(); !item.isNull(); item = item.nextSibling())
        if (item.nodeName() == "GROUP")
            members << item.findChildText("MEMBERS");
    EXPECT_EQ(members, (QStringList{"1003 1005 ", "1005 1001"}));
    EXPECT_EQ(row("1005")->text(4), "Alpha Bravo ");
    // The table is read without showing the tab again, so the command itself must have refreshed
    // it.
    EXPECT_EQ(table()->topLevelItem(0)->text(0), "1001");
    EXPECT_EQ(table()->topLevelItem(0)->text(12), "Bravo ");
}

} // namespace
