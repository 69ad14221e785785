// The Event Syntax page in the real main window: the level editor's
// catalogue browsed, a condition and an action set up and filled, the lines
// they give, and units picked through the item picker.

#include "core/shared/tform_ai_obj_auswahl.h"
#include "events/event_syntax_page.h"
#include "scripts/zrc_page.h"
#include "tests/support/listrows.h"
#include "tests/support/mainwindowfixture.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

namespace {

// One AI unit, 1001, and one vehicle, 2001, so that each of the two picker categories used below
// has a row of its own to pick.
const QByteArray kMap = "<MORL_PROJECT><MISSION_NAME>Bridge</MISSION_NAME>"
                        "<AI><ID>1001</ID><TYPE_ID>1798</TYPE_ID><NAME>Alpha</NAME></AI>"
                        "<VEHICLE><ID>2001</ID><TYPE_ID>30</TYPE_ID><NAME>Jeep</NAME></VEHICLE>"
                        "</MORL_PROJECT>";

// Drives the page through its own widgets inside the main window. The main window keeps the page;
// the fixture only borrows the pointer.
class EventSyntaxPageTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        // The base class sets up first; the page pointer is taken only after the map is loaded.
        MainWindowTest::SetUp();
        loadDocument(kMap);
        page = Form1->zrcPage->eventSyntaxPage;
        // Shown as the program shows it: the Events tab, then the sub-page.
        Form1->PageControl1->setCurrentWidget(Form1->zrcPage);
        Form1->show();
        // No test calls a method to fill the catalogue: showing the window with this page current
        // has to do it, and the first test checks the result.
        Form1->zrcPage->PageControl_Events->setCurrentWidget(page);
    }

    // The user picks the type, then clicks the entry.
    void chooseCondition(int type, int entry)
    {
        // The index is set in code, so the handler is called by hand. It has to run before the row
        // is set, because the entry list belongs to the chosen type.
        page->ComboBox_Events_events_con->setCurrentIndex(type);
        page->ComboBox_Events_events_conChange();
        page->ListBox_Events_events_con->setCurrentRow(entry);
        page->ListBox_Events_events_conClick();
    }
    void chooseAction(int type, int entry)
    {
        // A change of the condition type resets the parameters of a chosen action, so a test that
        // needs both sides filled chooses the condition first.
        page->ComboBox_Events_events_action->setCurrentIndex(type);
        page->ComboBox_Events_events_actionChange();
        page->ListBox_Events_events_action->setCurrentRow(entry);
        page->ListBox_Events_events_actionClick();
    }
    QString conditionLine() const { return page->Label_events_con_Anzeige->text(); }
    QString actionLine() const { return page->Label_events_act_Anzeige->text(); }

    EventSyntaxPage *page = nullptr;
};

TEST_F(EventSyntaxPageTest, ShowListsTheCatalogueAndAnEntrySetsUpItsParameters)
{
    EXPECT_EQ(page->ComboBox_Events_events_con->count(), 7);
    EXPECT_EQ(page->ComboBox_Events_events_con->currentIndex(), 0);
    EXPECT_EQ(page->ListBox_Events_events_con->item(0)->text(), QStringLiteral("Previous"));
    // No entry is chosen yet, which is why both lines still show their captions and the
    // execute-once box is checked but disabled.
    EXPECT_EQ(page->ListBox_Events_events_con->currentRow(), -1);
    EXPECT_EQ(page->ComboBox_Events_events_action->currentText(), QStringLiteral("Units"));
    EXPECT_EQ(conditionLine(), QStringLiteral("Condition"));
    EXPECT_EQ(actionLine(), QStringLiteral("Action"));
    EXPECT_EQ(page->Label_events_endif_Anzeige->text(), QStringLiteral("endif"));
    EXPECT_TRUE(page->CheckBox_Events_events_execute_once->isChecked());
    EXPECT_FALSE(page->CheckBox_Events_events_execute_once->isEnabled());

    // "Flow Control", "Night": no parameter.
    chooseCondition(0, 6);
    // The checked execute-once box puts "never and" before the entry's call: night() becomes "if
    // never and night() then".
    EXPECT_EQ(conditionLine(), QStringLiteral("if never and night() then"));
    EXPECT_TRUE(page->Edit_events_con_1->isHidden());
    EXPECT_TRUE(page->CheckBox_Events_events_execute_once->isEnabled());

    // "Units", "SSN near SSN": two units from the picker, a typed distance.
    chooseCondition(3, 4);
    // An untouched line shows the parameter words of the template in lower case, while the labels
    // beside the fields show them in capitals.
    EXPECT_EQ(conditionLine(), QStringLiteral("if never and ssnnearssn(ssn,ssn,distance) then"));
    EXPECT_EQ(page->Label_events_Format->text(), QStringLiteral("_ is within _m of _"));
    // Parameters count from 1. Numbers 1 and 2 are units, with a read-only field and a picker
    // button; number 3 is the distance, typed into an open field without a button.
    for (int k = 1; k <= 3; ++k) {
        const bool unit = k < 3;
        EXPECT_EQ(page->parameterLabel(EventSyntaxPage::Condition, k)->text(),
                  unit ? QStringLiteral("SSN") : QStringLiteral("DISTANCE"));
        EXPECT_FALSE(page->parameterEdit(EventSyntaxPage::Condition, k)->isHidden()) << k;
        EXPECT_EQ(page->parameterEdit(EventSyntaxPage::Condition, k)->isReadOnly(), unit) << k;
        EXPECT_EQ(page->parameterButton(EventSyntaxPage::Condition, k)->isHidden(), !unit) << k;
    }

    // The player types give their own first value, which the user cannot change.
    const struct {
        // Type and entry are positions in the combo box and the list; value is expected in the
        // first field and line in the whole condition.
        int type, entry;
        const char *value, *line;
    } players[] = {
        {5, 0, "humans", "if never and true(humans) then"},
        {6, 4, "10000", "if never and ssndead(10000) then"},
    };
    for (const auto &p : players) {
        chooseCondition(p.type, p.entry);
        EXPECT_EQ(page->Edit_events_con_1->text(), QLatin1String(p.value));
        EXPECT_TRUE(page->Edit_events_con_1->isReadOnly());
        EXPECT_EQ(conditionLine(), QLatin1String(p.line));
    }
}

TEST_F(EventSyntaxPageTest, EditsFillTheLinesAndExecuteOnceAndClipboardFollow)
{
    chooseCondition(3, 4);
    // QLineEdit::setText emits textChanged but not textEdited, so the line has to follow any
    // change of the text, not only keystrokes.
    page->Edit_events_con_3->setText(QStringLiteral("50"));
    EXPECT_EQ(conditionLine(), QStringLiteral("if never and ssnnearssn(ssn,ssn,50) then"));
    EXPECT_EQ(page->Label_events_Format->text(), QStringLiteral("_ is within 50m of _"));
    // An emptied field does not bring back the template's lower-case word: the line goes from
    // "distance" over "50" to "DISTANCE", and the later clipboard text carries that form too.
    page->Edit_events_con_3->clear();
    EXPECT_EQ(conditionLine(), QStringLiteral("if never and ssnnearssn(ssn,ssn,DISTANCE) then"));
    EXPECT_EQ(page->Label_events_Format->text(), QStringLiteral("_ is within _m of _"));

    // Unchecking drops "never and" from the line. The second click restores it, which the
    // clipboard text below relies on.
    page->CheckBox_Events_events_execute_once->click();
    EXPECT_EQ(conditionLine(), QStringLiteral("if ssnnearssn(ssn,ssn,DISTANCE) then"));
    page->CheckBox_Events_events_execute_once->click();
    EXPECT_EQ(conditionLine(), QStringLiteral("if never and ssnnearssn(ssn,ssn,DISTANCE) then"));

    // "Text Output", "Text to Consol": the text in double quotes.
    chooseAction(4, 1);
    // The placeholder word stands without quotes; they come with a typed text. The readable format
    // line shows the same text unquoted.
    EXPECT_EQ(actionLine(), QStringLiteral("consol(text)"));
    page->Edit_events_act_1->setText(QStringLiteral("Bridge taken"));
    EXPECT_EQ(actionLine(), QStringLiteral("consol(\"Bridge taken\")"));
    EXPECT_EQ(page->Label_events_Format_Action->text(), QStringLiteral("consol Bridge taken"));

    // The clipboard gets the condition line, the action line after a tab, and endif, each ended by
    // CR LF.
    page->Button_events_Clipboard->click();
    EXPECT_EQ(
        QGuiApplication::clipboard()->text(),
        QStringLiteral("if never and ssnnearssn(ssn,ssn,DISTANCE) then\r\n\tconsol(\"Bridge taken\")\r\nendif\r\n"));

    // Another condition type: the chosen action starts again from its template.
    page->ComboBox_Events_events_con->setCurrentIndex(1);
    page->ComboBox_Events_events_conChange();
    // No entry was clicked after the type change, so the line is back to its caption. The
    // clipboard below takes that caption as it stands.
    EXPECT_EQ(conditionLine(), QStringLiteral("Condition"));
    EXPECT_EQ(actionLine(), QStringLiteral("consol(text)"));
    EXPECT_TRUE(page->Edit_events_act_1->text().isEmpty());
    page->Button_events_Clipboard->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Condition\r\n\tconsol(text)\r\nendif\r\n"));
}

TEST_F(EventSyntaxPageTest, UnitsComeFromTheItemPicker)
{
    // Picks the row with the ID in the picker opened by the button.
    const auto pick = [this](QPushButton *button, void (TForm_AI_Obj_Auswahl::*category)(), const QString &id) {
        bool aisAllowed = false;
        QString title;
        // The answer is queued before the click, since the click opens a modal dialog and returns
        // only when that is closed. The locals captured by reference are still alive then.
        dialogs.answerShowModal([&](QDialog *) {
            TForm_AI_Obj_Auswahl *picker = Form_AI_Obj_Auswahl;
            title = picker->windowTitle();
            aisAllowed = picker->Button_AI->isEnabled();
            (picker->*category)();
            QTreeWidgetItem *row = listRow(picker->ListView_Auswahl, id);
            // A failed ASSERT leaves this lambda only; it keeps a missing row from being made
            // current and confirmed.
            ASSERT_NE(row, nullptr);
            picker->ListView_Auswahl->setCurrentItem(row);
            picker->Button_OKClick();
        });
        button->click();
        // Catches a button that opened no dialog, where the title would merely stay empty.
        EXPECT_TRUE(dialogs.allAnswered());
        return std::make_pair(title, aisAllowed);
    };

    chooseCondition(3, 4);
    chooseAction(1, 15); // "Unit move to Unit"
    // The picker's title is the condition line as it stood before the pick, with two spaces on
    // either side.
    const auto first = pick(page->Button_events_con_1, &TForm_AI_Obj_Auswahl::Button_AIClick, QStringLiteral("1001"));
    EXPECT_EQ(first.first, QStringLiteral("  if never and ssnnearssn(ssn,ssn,distance) then  "));
    EXPECT_TRUE(first.second);
    EXPECT_EQ(page->Edit_events_con_1->text(), QStringLiteral("1001"));
    EXPECT_EQ(page->Edit_events_con_1->toolTip(), QStringLiteral(" Alpha "));
    // The template holds the word ssn twice; the first button may replace the first one only.
    EXPECT_EQ(conditionLine(), QStringLiteral("if never and ssnnearssn(1001,ssn,distance) then"));
    pick(page->Button_events_act_2, &TForm_AI_Obj_Auswahl::Button5Click, QStringLiteral("2001"));
    EXPECT_EQ(actionLine(), QStringLiteral("ssn2ssn(ssn,2001)"));

    // A ridden unit is no AI: the condition's buttons offer none.
    chooseCondition(3, 2); // "SSN Occupied"
    EXPECT_FALSE(pick(page->Button_events_con_1, &TForm_AI_Obj_Auswahl::Button5Click, QStringLiteral("2001")).second);
    // The limit belongs to the condition: the action's button still offers AIs. The earlier 2001
    // is gone from the action line because choosing the condition type reset it.
    EXPECT_TRUE(pick(page->Button_events_act_1, &TForm_AI_Obj_Auswahl::Button_AIClick, QStringLiteral("1001")).second);
    EXPECT_EQ(conditionLine(), QStringLiteral("if never and ssnride(2001) then"));
    EXPECT_EQ(actionLine(), QStringLiteral("ssn2ssn(1001,ssn)"));
}

} // namespace
