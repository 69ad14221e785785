// The Events tab and its AI's page in the real main window, on a small map
// opened through File > Open: the sub-pages, the tab's one fill of the AI's
// table and the chase list, the value controls, "Set sel AIs" and the block
// written to the script file or previewed.
#include "core/helpers/listcolors.h"
#include "core/helpers/listviews.h"
#include "core/helpers/random.h"
#include "core/platform/textfile.h"
#include "events/events_page.h"
#include "scripts/ai_events_page.h"
#include "scripts/chase_page.h"
#include "scripts/scriptfiles.h"
#include "scripts/tform_quillet.h"
#include "scripts/zrc_page.h"
#include "scripts/zrcmemo.h"
#include "tests/support/listrows.h"
#include "tests/support/mainwindowfixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

namespace {

// Drives the AI table of the main window through its own widgets and checks what ends up in cells,
// files and dialogs. The fixture writes this map to disk and opens it, and showTab makes the
// window fill its tables from it, so a test that reads rows has to call showTab first. From there
// values pass from check boxes and drop-downs through the "set" button into the selected rows, and
// from the cells into the script block. The four AIs differ on purpose: two are in team 2, one is
// in team 1 and one has no team.
const QByteArray Map = "<MORL_PROJECT>\r\n"
                       "\t<MISSION_NAME>River</MISSION_NAME>\r\n"
                       "\t<AI><ID>1</ID><NAME>Guard_A</NAME><TYPE_ID>12</TYPE_ID><TEAM>2</TEAM>"
                       "<VISION_RANGE>150</VISION_RANGE><MAX_ATTACK>60</MAX_ATTACK></AI>\r\n"
                       "\t<AI><ID>12</ID><NAME>Guard_B</NAME><TYPE_ID>13</TYPE_ID><TEAM>2</TEAM>"
                       "<MAX_ATTACK>50</MAX_ATTACK></AI>\r\n"
                       "\t<STATIC><ID>40</ID><NAME>wall</NAME><TYPE_ID>7</TYPE_ID></STATIC>\r\n"
                       "\t<AI><ID>20</ID><NAME>Friend</NAME><TEAM>1</TEAM></AI>\r\n"
                       "\t<AI><ID>21</ID><NAME>Loner</NAME></AI>\r\n"
                       "</MORL_PROJECT>\r\n";

// Reads as many cells as the row itself has, which need not be the list's column count. A cell
// never filled gives an empty string, and Qt counts that equal to "".
QStringList rowTexts(const QTreeWidgetItem *row)
{
    QStringList texts;
    for (int c = 0; c < row->columnCount(); ++c)
        texts << row->text(c);
    return texts;
}

// Opens the small map anew for each test and offers the steps the tests share. The page belongs to
// the main window and is only borrowed here.
class EventsTab : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        map = writeFile(QStringLiteral("maps/river.ktv"), Map);
        openMap(map);
        // gtest skips the test body after a fatal failure in SetUp, so no test goes on with a map
        // that did not open or with page still null.
        ASSERT_EQ(Form1->FProjectPath, map);
        script = filePath(QStringLiteral("maps/river.Brask_Script"));
        preview = filePath(QStringLiteral("maps/river..zr~"));
        page = Form1->zrcPage->aiEventsPage;
    }

    void showTab()
    {
        // Leaves the tab before entering it again. Qt signals no page change when the page asked
        // for is already current, so without this step a second showTab would fill nothing.
        Form1->PageControl1->setCurrentIndex(0);
        Form1->PageControl1->setCurrentWidget(Form1->zrcPage);
    }

    // Replaces the selection, so an empty list of ids just clears it. Each id must be in the
    // table, as the row found is used without a check.
    void select(const QStringList &ids)
    {
        page->ListView_Events_AI->clearSelection();
        for (const QString &id : ids)
            listRow(page->ListView_Events_AI, id)->setSelected(true);
    }

    // Drops ID and name, so index 0 here is column 2. The tests use 0 for max, 1 for min, 2 for
    // attack, 4 for HP, 5 for hide and 6 for unhide.
    QStringList values(const QString &id) { return rowTexts(listRow(page->ListView_Events_AI, id)).mid(2); }

    QString map, script, preview;
    AiEventsPage *page = nullptr;
};

TEST_F(EventsTab, SevenSubPagesInTheirOrder)
{
    const QList<QPair<QString, QString>> pages{
        {"TabSheet_events_AI", "AI's"},
        {"TabSheet_ZRC_events_working", "ZRC working"},
        {"TabSheet_events_Weather", "Weather"},
        {"TabSheet_events_global_Settings", "Global Settings"},
        {"TabSheet_events_chase_a_player", "Chase a Player"},
        {"Events", "Event Syntax"},
        {"EVENTS_", "EVENTS"},
    };
    QTabWidget *tabs = Form1->zrcPage->PageControl_Events;
    // Stops the test on a wrong count, as the loop would otherwise ask for a page that is not
    // there and use a null pointer.
    ASSERT_EQ(tabs->count(), pages.size());
    for (int i = 0; i < pages.size(); ++i) {
        EXPECT_EQ(tabs->widget(i)->objectName(), pages[i].first) << i;
        EXPECT_EQ(tabs->tabText(i), pages[i].second) << i;
    }
    // Names alone would also match another widget of the same name, so three pages are compared by
    // pointer as well.
    EXPECT_EQ(tabs->widget(0), page);
    EXPECT_EQ(tabs->widget(4), Form1->zrcPage->chasePage);
    EXPECT_EQ(tabs->widget(6), Form1->zrcPage->EVENTS_);
}

TEST_F(EventsTab, EveryShowFillsBothAiListsAndDropsUnwrittenValues)
{
    ChasePage *chase = Form1->zrcPage->chasePage;
    // Starts from another sub-page; otherwise index 0 after the show would prove nothing about the
    // tab going back to its first page.
    Form1->zrcPage->PageControl_Events->setCurrentWidget(chase);
    showTab();
    EXPECT_EQ(Form1->zrcPage->PageControl_Events->currentIndex(), 0);
    EXPECT_EQ(listRowIds(page->ListView_Events_AI), (QStringList{"1", "12", "20", "21"}));
    EXPECT_EQ(rowTexts(listRow(page->ListView_Events_AI, "12")),
              (QStringList{"12", "Guard_B", "", "", "", "", "", "", ""}));
    EXPECT_TRUE(page->GroupBox_events_AIs->isEnabled());

    // Enemies only; a missing distance reads 0 and is made, empty, in the map.
    EXPECT_EQ(listRowIds(chase->ListView_Events_Chase_a_Player), (QStringList{"1", "12"}));
    // The sixth cell is vision range less attack range, 150 - 60 = 90. For Guard_B below that
    // would be 0 - 50, and its cell stays blank.
    EXPECT_EQ(rowTexts(listRow(chase->ListView_Events_Chase_a_Player, "1")),
              (QStringList{"1", "Guard_A", "12", "150", "60", "90", "", "", ""}));
    EXPECT_EQ(rowTexts(listRow(chase->ListView_Events_Chase_a_Player, "12")),
              (QStringList{"12", "Guard_B", "13", "0", "50", "", "", "", ""}));
    EXPECT_FALSE(item("AI", "12").findChild("VISION_RANGE").isNull());
    // Making the missing node counts as a change to the map, though the user has only looked at
    // the tab.
    EXPECT_EQ(Form1->FModified, 1);
    EXPECT_TRUE(chase->GroupBox_Events_Chase_a_Player->isEnabled());
    EXPECT_FALSE(chase->Button_Events_Chase_a_Player_execute->isEnabled());
    EXPECT_FALSE(chase->Button_Events_Chase_a_Player_undo->isEnabled());

    // This value is only in the table, never in the map or a script, so the next fill from the map
    // loses it.
    listRow(page->ListView_Events_AI, "20")->setText(2, QStringLiteral("180"));
    showTab();
    EXPECT_EQ(values("20"), QStringList(7, QString()));

    // A map without AIs leaves both pages' group boxes disabled.
    Form1->FModified = 0;
    openMap(writeFile(QStringLiteral("maps/empty.ktv"), "<MORL_PROJECT>\r\n</MORL_PROJECT>\r\n"));
    showTab();
    EXPECT_EQ(page->ListView_Events_AI->topLevelItemCount(), 0);
    EXPECT_FALSE(page->GroupBox_events_AIs->isEnabled());
    EXPECT_FALSE(chase->GroupBox_Events_Chase_a_Player->isEnabled());
}

TEST_F(EventsTab, ValueBoxesArmTheirCombosAndTheRandomStopDistance)
{
    showTab();
    const QColor off = Form1->pageSettings().formColor;
    // The boxes that start off show the window's colour (the pages are built
    // before the frame sets it).
    for (const QCheckBox *box :
         {page->CheckBox_event_AI_Max, page->CheckBox_event_AI_Unhide, page->CheckBox_event_AI_Keep_Value})
        EXPECT_EQ(backgroundColor(box), off) << box->objectName().toStdString();
    EXPECT_EQ(backgroundColor(page->CheckBox_event_AI_Keep_selection), QColor(Qt::yellow));
    EXPECT_FALSE(page->ComboBox_event_AI_MAX->isEnabled());
    page->CheckBox_event_AI_Max->setChecked(true);
    EXPECT_TRUE(page->ComboBox_event_AI_MAX->isEnabled());
    EXPECT_EQ(backgroundColor(page->CheckBox_event_AI_Max), clRed);
    page->CheckBox_event_AI_Max->setChecked(false);
    EXPECT_EQ(backgroundColor(page->CheckBox_event_AI_Max), off);
    page->CheckBox_event_AI_Hide->setChecked(true);
    EXPECT_EQ(backgroundColor(page->CheckBox_event_AI_Hide), clRed);

    // "Random" needs Min, and takes the place of Min's combo.
    EXPECT_FALSE(page->CheckBox_Ev_Random_Min->isEnabled());
    page->CheckBox_event_AI_Min->setChecked(true);
    EXPECT_TRUE(page->CheckBox_Ev_Random_Min->isEnabled());
    page->CheckBox_Ev_Random_Min->setChecked(true);
    EXPECT_FALSE(page->ComboBox_event_AI_MIN->isEnabled());
    EXPECT_TRUE(page->ComboBox_Ev_Random1->isEnabled());
    EXPECT_TRUE(page->ComboBox_Ev_Random2->isEnabled());
    // Clearing Min has to undo "Random" too. Min's own combo must stay off, although unchecking
    // "Random" while Min is set would be a reason to turn it on.
    page->CheckBox_event_AI_Min->setChecked(false);
    EXPECT_FALSE(page->CheckBox_Ev_Random_Min->isChecked());
    EXPECT_FALSE(page->CheckBox_Ev_Random_Min->isEnabled());
    EXPECT_FALSE(page->ComboBox_Ev_Random1->isEnabled());
    EXPECT_FALSE(page->ComboBox_Ev_Random2->isEnabled());
    EXPECT_FALSE(page->ComboBox_event_AI_MIN->isEnabled());

    // The bounds the user picks keep the lower below the upper.
    struct Pick {
        // A pointer to member lets the table name a combo without a page object; page->*p.combo
        // binds it in the loop.
        QComboBox *AiEventsPage::*combo;
        int lower, upper, picked;
        int wantLower, wantUpper;
    };
    // The bound picked is kept and the other one gives way: lower 99 against upper 30 moves the
    // upper to 100, and upper 20 against lower 40 moves the lower to 19. An upper bound of 0 is
    // the exception, since no lower bound fits below it, so it becomes 1 itself. Index and text
    // are the same number in both combos.
    const Pick picks[] = {
        {&AiEventsPage::ComboBox_Ev_Random1, 2, 30, 99, 99, 100},
        {&AiEventsPage::ComboBox_Ev_Random1, 2, 30, 10, 10, 30},
        {&AiEventsPage::ComboBox_Ev_Random2, 5, 30, 0, 0, 1},
        {&AiEventsPage::ComboBox_Ev_Random2, 0, 30, 0, 0, 1},
        {&AiEventsPage::ComboBox_Ev_Random2, 40, 50, 20, 19, 20},
    };
    for (const Pick &p : picks) {
        page->ComboBox_Ev_Random1->setCurrentIndex(p.lower);
        page->ComboBox_Ev_Random2->setCurrentIndex(p.upper);
        QComboBox *combo = page->*p.combo;
        combo->setCurrentIndex(p.picked);
        // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the
        // test sends it by hand.
        emit combo->activated(p.picked);
        EXPECT_EQ(page->ComboBox_Ev_Random1->currentText(), QString::number(p.wantLower)) << p.picked;
        EXPECT_EQ(page->ComboBox_Ev_Random2->currentText(), QString::number(p.wantUpper)) << p.picked;
    }
}

// The value drop-downs take digits; select all, copy and paste work in them,
// a paste keeping the digits only.
TEST_F(EventsTab, ValueDropDownsTakeDigitsAndTheEditingKeys)
{
    showTab();
    for (QComboBox *combo : {page->ComboBox_event_AI_MAX, page->ComboBox_event_AI_HP}) {
        SCOPED_TRACE(combo->objectName().toStdString());
        // A disabled widget ignores key presses, and these combos are normally enabled through
        // their check boxes.
        combo->setEnabled(true);
        combo->setEditText(QStringLiteral("80"));
        QTest::keyClick(combo, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(combo, Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("80"));
        // The text is still selected from Ctrl+A, so the 1 replaces 80 and the x is refused. The
        // cursor then stands after the 1, where the paste below adds 2 and 5 to make 125.
        QTest::keyClicks(combo, QStringLiteral("1x"));
        EXPECT_EQ(combo->currentText(), QStringLiteral("1"));
        QApplication::clipboard()->setText(QStringLiteral("2a5"));
        QTest::keyClick(combo, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(combo->currentText(), QStringLiteral("125"));
    }
}

TEST_F(EventsTab, SetSelectedAisWritesArmedValuesOfSelectedRowsOnly)
{
    showTab();
    page->CheckBox_event_AI_Att->setChecked(true);
    page->CheckBox_event_AI_Hide->setChecked(true);
    page->ComboBox_event_AI_ATT->setCurrentIndex(2); // " 30"
    select({"1", "20"});
    page->Button_event_AI_make_selected->click();
    // The combo's entry has a leading blank, the cell does not. Hide has no number to give and is
    // marked with X.
    EXPECT_EQ(values("1"), (QStringList{"", "", "30", "", "", "X", ""}));
    EXPECT_EQ(values("20"), values("1"));
    EXPECT_EQ(values("12"), QStringList(7, QString()));
    EXPECT_EQ(selectedRows(page->ListView_Events_AI).size(), 2); // keep selection

    // Unarmed values are blanked, or kept while merging.
    page->CheckBox_event_AI_Hide->setChecked(false);
    page->CheckBox_event_AI_HP->setChecked(true);
    select({"1"});
    page->Button_event_AI_make_selected->click();
    // Attack is still armed and is written again, the X goes because Hide is now off, and 200 is
    // what the HP combo holds without a choice being made.
    EXPECT_EQ(values("1"), (QStringList{"", "", "30", "", "200", "", ""}));
    page->CheckBox_event_AI_Keep_Value->setChecked(true);
    EXPECT_EQ(page->CheckBox_event_AI_Keep_Value->text(), QStringLiteral("keep value (merge)"));
    page->CheckBox_event_AI_HP->setChecked(false);
    page->CheckBox_event_AI_Unhide->setChecked(true);
    // Row 1 is still selected, since the selection is kept after each click. With merging on, HP
    // keeps its 200 though its box is now off.
    page->Button_event_AI_make_selected->click();
    EXPECT_EQ(values("1"), (QStringList{"", "", "30", "", "200", "", "X"}));

    // A random stop distance per row, within the bounds.
    rng::setFixedSeed(7);
    page->CheckBox_event_AI_Keep_Value->setChecked(false);
    page->CheckBox_event_AI_Min->setChecked(true);
    page->CheckBox_Ev_Random_Min->setChecked(true);
    page->ComboBox_Ev_Random1->setCurrentIndex(5);
    page->ComboBox_Ev_Random2->setCurrentIndex(6);
    page->ListView_Events_AI->selectAll();
    page->CheckBox_event_AI_Keep_selection->setChecked(false);
    EXPECT_EQ(page->CheckBox_event_AI_Keep_selection->text(), QStringLiteral("clear selection"));
    page->Button_event_AI_make_selected->click();
    rng::setFixedSeed(std::nullopt);
    QSet<QString> drawn;
    for (const QString &id : listRowIds(page->ListView_Events_AI))
        drawn << values(id)[1];
    // Taking 5 and 6 away must leave nothing. A row that was passed over would leave its empty
    // text in the set and fail here; both bounds are allowed, but neither has to turn up.
    EXPECT_TRUE(drawn.subtract({"5", "6"}).isEmpty());
    EXPECT_TRUE(selectedRows(page->ListView_Events_AI).isEmpty());

    // The last click emptied the selection, so row 12 must be chosen again. Row 1 then shows that
    // the button spares rows outside the selection.
    select({"12"});
    page->Button_event_AI_clear_all_selected->click();
    EXPECT_EQ(values("12"), QStringList(7, QString()));
    EXPECT_FALSE(values("1")[1].isEmpty());
    page->Button_event_AI_clear_all->click();
    EXPECT_EQ(values("1"), QStringList(7, QString()));
}

TEST_F(EventsTab, GenerateAppendsTheBlockToTheScriptFileAndPreviewShowsIt)
{
    showTab();
    // No value anywhere: neither button does anything.
    page->Button_event_AI_Generate->click();
    page->Button_event_AI_Preview->click();
    EXPECT_TRUE(dialogs.calls().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(script));

    // The cells are filled directly and no value box is armed, so the block can only come from
    // what the table holds.
    listRow(page->ListView_Events_AI, "12")->setText(2, QStringLiteral("180"));
    listRow(page->ListView_Events_AI, "12")->setText(4, QStringLiteral("80"));
    page->CheckBox_event_AI_Comment->setChecked(true);
    // Attack (column 4) is written before max (column 2), so the lines do not follow the columns.
    // AIs without values get no line, and the comment box adds the name after each command.
    const QString block =
        "\r\nif never then\r\n\tssnatt(12,80)\t// Guard_B\r\n\tssnmax(12,180)\t// Guard_B\r\nendif\r\n\r\n";
    for (int n = 1; n <= 2; ++n) {
        // The answer is lined up before the click that brings up the message. Messages pile up
        // over both rounds, so round n reads entry n - 1.
        dialogs.answerShowMessage();
        page->Button_event_AI_Generate->click();
        EXPECT_EQ(dialogs.messages().value(n - 1), scripts::scriptGeneratedMessage(script));
    }
    QString written;
    ASSERT_TRUE(scripts::loadEditorText(script, written));
    EXPECT_EQ(written, block + block);

    // The preview goes through a fresh preview file, which is gone afterwards.
    writeFile(QStringLiteral("maps/river..zr~"), "left over\r\n");
    // Runs while the preview dialog is open. An exact match with the block proves that the
    // left-over line is gone, and the save dialog must offer the script file, not the preview
    // file.
    dialogs.answerShowModal([&](QDialog *) {
        EXPECT_EQ(Form_QUILLET->RichEdit1->editorText(), block);
        EXPECT_EQ(Form_QUILLET->SaveDialog1.FileName, script);
        EXPECT_EQ(Form_QUILLET->SaveDialog1.DefaultExt, QStringLiteral("Brask_Script"));
    });
    page->Button_event_AI_Preview->click();
    EXPECT_FALSE(QFileInfo::exists(preview));
    // The preview must leave the script alone: it still holds the two generated blocks, not three.
    ASSERT_TRUE(scripts::loadEditorText(script, written));
    EXPECT_EQ(written, block + block);
}

TEST_F(EventsTab, ContextMenuFollowsRowsAndSelection)
{
    struct Case {
        bool rows;
        QStringList selected;
        bool search, selectAll, deselectAll, info;
    };
    // Search needs rows, "select all" needs at least one row not yet selected, and the other two
    // need a selection. That is why "select all" goes off once all four AIs are chosen.
    const Case cases[] = {
        {false, {}, false, false, false, false},
        {true, {}, true, true, false, false},
        {true, {"12"}, true, true, true, true},
        {true, {"1", "12", "20", "21"}, true, false, true, true},
    };
    for (const Case &c : cases) {
        // The case without rows relies on projectReset to empty the table; showTab fills it again
        // from the map, which is still open.
        if (c.rows)
            showTab();
        else
            page->projectReset();
        select(c.selected);
        // Called directly, as the enabled states are set when the menu is about to open and the
        // test never shows it.
        page->PopupMenu_Event_AIPopup();
        SCOPED_TRACE(c.selected.join(QLatin1Char(',')).toStdString());
        EXPECT_EQ(page->SearchbyIDorNAME1->isEnabled(), c.search);
        EXPECT_EQ(page->selectAll3->isEnabled(), c.selectAll);
        EXPECT_EQ(page->DeselectAll2->isEnabled(), c.deselectAll);
        EXPECT_EQ(page->AIInformationDbp1->isEnabled(), c.info);
    }
    // Information on the first selected row.
    dialogs.answerShowMessage();
    // Relies on the last case above having left all four rows selected, which makes AI 1 the
    // first.
    page->AIInformationDbp1->trigger();
    EXPECT_TRUE(dialogs.messages().value(0).startsWith(QStringLiteral("ID\n1\n")));
}

} // namespace
