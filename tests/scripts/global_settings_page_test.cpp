// The Global Settings page in the real main window: the message lines on
// show, the options' controls, the count-down and time alteration lists with
// the script text they keep, the four item picker calls, and Preview and
// Create Script.
#include "scripts/global_settings_page.h"

#include "core/platform/textfile.h"
#include "scripts/scriptfiles.h"
#include "tests/scripts/generatorpagefixture.h"

namespace {

// TIME_OF_DAY_RATE is hexadecimal: 2D0 is 720, the minutes of the 12 hour day that the expected
// script of the picker test rests on. That test picks the AI with ID 20 and the vehicle with ID
// 500.
const QByteArray Items = "\t<MISSION_NAME>River</MISSION_NAME>\r\n"
                         "\t<DESIGNER_NAME>Ann</DESIGNER_NAME>\r\n"
                         "\t<TERRAIN><TIME_OF_DAY_RATE>2D0</TIME_OF_DAY_RATE></TERRAIN>\r\n"
                         "\t<AI><ID>20</ID><NAME>Alpha one</NAME></AI>\r\n"
                         "\t<VEHICLE><ID>500</ID><NAME>jeep</NAME></VEHICLE>\r\n";

class GlobalSettingsPageTest : public GeneratorPageTest {
protected:
    void SetUp() override
    {
        // The base class comes first because Form1 and openRiver are used right after it. The page
        // is shown last, since it fills its message lines from the open project on show.
        GeneratorPageTest::SetUp();
        openRiver(Items);
        page = Form1->zrcPage->globalSettingsPage;
        showPage(page);
    }

    GlobalSettingsPage *page = nullptr;
};

TEST_F(GlobalSettingsPageTest, ShowingThePageFillsTheMapLinesAndForgetsTheCountDownItems)
{
    EXPECT_EQ(page->Edit_ScreenMassage->text(), "Press I Key for more Information !");
    EXPECT_EQ(page->Edit_ScreenMassage2->text(), "map designed by Ann");
    EXPECT_EQ(page->Edit_ScreenMassage3->text(), "map name: River");

    page->Edit_ScreenMassage2->setText("typed");
    for (QLineEdit *edit : {page->Edit_Events_Global_CountDown_StartCond, page->Edit_Events_Global_CountDown_StopCond,
                            page->Edit_Events_Global_CountDown_Action, page->Edit_TimeChange})
        edit->setText("20");
    // Another tab is selected in between so that showPage brings the page back from hidden;
    // without that step the show handling might not run a second time.
    Form1->PageControl1->setCurrentIndex(0);
    showPage(page);
    EXPECT_EQ(page->Edit_ScreenMassage2->text(), "map designed by Ann");
    EXPECT_EQ(page->Edit_Events_Global_CountDown_StartCond->text(), "");
    EXPECT_EQ(page->Edit_Events_Global_CountDown_StopCond->text(), "");
    EXPECT_EQ(page->Edit_Events_Global_CountDown_Action->text(), "");
    // The time alteration's item stays.
    EXPECT_EQ(page->Edit_TimeChange->text(), "20");
}

TEST_F(GlobalSettingsPageTest, OptionsShowTheirGroupsAndTrackBarsTheirPositions)
{
    const std::pair<QCheckBox *, QWidget *> options[] = {
        {page->CheckBox_Event_Global_Var_INI, page->GroupBox33},
        {page->CheckBox_Event_Global_TOD, page->GroupBox38},
        {page->CheckBox_Event_Global_Breathtime, page->GroupBox39},
        {page->CheckBox_Event_Global_FallMPS, page->GroupBox37},
        {page->CheckBox_Event_Global_Intell_AA, page->GroupBox36},
        {page->CheckBox_Event_Global_Message_SC_Message, page->GroupBox_Event_Global_Message},
        {page->CheckBox_Event_Global_CountDown, page->GroupBox40},
        {page->CheckBox1, page->GroupBox56},
    };
    // isVisible is true only when the widget and its parents are all shown, so the page has to be
    // on screen. click() emits clicked as a user's press does, while setChecked emits only
    // toggled. The options stay ticked for the checks below.
    for (const auto &[box, group] : options) {
        EXPECT_FALSE(group->isVisible()) << group->objectName().toStdString();
        box->click();
        EXPECT_TRUE(group->isVisible()) << group->objectName().toStdString();
    }

    page->CheckBox_Event_Global_Message_Repeat->click();
    EXPECT_TRUE(page->GroupBox34->isVisible());
    EXPECT_EQ(page->GroupBox35->title(), "  Show up at (first time)  ");
    page->CheckBox_Event_Global_Message_Repeat->click();
    EXPECT_FALSE(page->GroupBox34->isVisible());
    EXPECT_EQ(page->GroupBox35->title(), "  Show up at (once)  ");

    // At the bottom there are two lines; line 3 stays empty when it returns.
    page->RadioGroup_Event_Global_Message_Position->setItemIndex(1);
    emit page->RadioGroup_Event_Global_Message_Position->clicked();
    EXPECT_FALSE(page->Edit_ScreenMassage3->isVisible());
    page->RadioGroup_Event_Global_Message_Position->setItemIndex(0);
    emit page->RadioGroup_Event_Global_Message_Position->clicked();
    EXPECT_TRUE(page->Edit_ScreenMassage3->isVisible());
    EXPECT_EQ(page->Edit_ScreenMassage3->text(), "");

    const std::tuple<QSlider *, QLabel *, QString> bars[] = {
        {page->LMDTrackBar_Event_Global_Message_FirstTime, page->Label_Event_Global_Message_firstTime, "1"},
        {page->LMDTrackBar_Event_Global_Message_repeat, page->Label_Event_Global_Message_repeat, "5"},
        {page->LMDTrackBar_Event_Global_CountDown_Time, page->Label_Event_Global_CountDown_Time, "1"},
        {page->LMDTrackBar1, page->Label_Event_Global_Time_change, "10"},
    };
    for (const auto &[bar, label, start] : bars) {
        EXPECT_EQ(label->text(), start) << label->objectName().toStdString();
        bar->setValue(bar->maximum());
        EXPECT_EQ(label->text(), QString::number(bar->maximum())) << label->objectName().toStdString();
    }
    EXPECT_EQ(page->LMDTrackBar1->maximum(), 40);
}

TEST_F(GlobalSettingsPageTest, ListChoicesKeepTheirScriptTextAndShowTheirFields)
{
    // Each row is one choice, the text its list must then keep and the controls it must show. The
    // same index differs between lists: in the start list 0 is already ssndead, while in the stop
    // list 0 is no condition and ssndead is 1. A text ending in an open bracket still waits for an
    // item ID: killssn( becomes killssn(20) in the next test.
    const struct {
        QComboBox *list;
        int index;
        QString hint;
        QLineEdit *edit;
        bool editShown;
        QPushButton *button;
        bool buttonShown;
    } cases[] = {
        {page->ComboBox_Events_Global_CountDown_StartCond, 1, "if ssnride(",
         page->Edit_Events_Global_CountDown_StartCond, true, page->Button_Events_Global_CountDown_StartCond, true},
        {page->ComboBox_Events_Global_CountDown_StartCond, 0, "if ssndead(",
         page->Edit_Events_Global_CountDown_StartCond, true, page->Button_Events_Global_CountDown_StartCond, true},
        {page->ComboBox_Events_Global_CountDown_StopCond, 1, "if ssndead(", page->Edit_Events_Global_CountDown_StopCond,
         true, page->Button_Events_Global_CountDown_StopCond, true},
        {page->ComboBox_Events_Global_CountDown_StopCond, 2, "if ssnride(", page->Edit_Events_Global_CountDown_StopCond,
         true, page->Button_Events_Global_CountDown_StopCond, true},
        {page->ComboBox_Events_Global_CountDown_StopCond, 0, "", page->Edit_Events_Global_CountDown_StopCond, false,
         page->Button_Events_Global_CountDown_StopCond, false},
        {page->ComboBox_Events_Global_CountDown_Action, 1, "killssn(", page->Edit_Events_Global_CountDown_Action, true,
         page->Button_Events_Global_CountDown_Action, true},
        // "Finish Game" needs no item; the field keeps its visibility.
        {page->ComboBox_Events_Global_CountDown_Action, 2, "win(2)", page->Edit_Events_Global_CountDown_Action, true,
         page->Button_Events_Global_CountDown_Action, false},
        {page->ComboBox_Events_Global_CountDown_Action, 0, "", page->Edit_Events_Global_CountDown_Action, false,
         page->Button_Events_Global_CountDown_Action, false},
    };
    page->CheckBox_Event_Global_CountDown->click();
    // The rows run in order and share the controls. The action row for 2 depends on that: its
    // field is visible because the row for 1 showed it.
    for (const auto &c : cases) {
        const std::string name = c.list->objectName().toStdString() + " " + std::to_string(c.index);
        // An ID and a name are planted first, so the empty text and the placeholder found
        // afterwards must come from the choice itself.
        c.edit->setText("20");
        c.edit->setToolTip(" Alpha one ");
        choose(c.list, c.index);
        EXPECT_EQ(stateHint(c.list), c.hint) << name;
        EXPECT_EQ(c.edit->text(), "") << name;
        EXPECT_EQ(c.edit->toolTip(), " SSN NAME ") << name;
        EXPECT_EQ(c.edit->isVisible(), c.editShown) << name;
        EXPECT_EQ(c.button->isVisible(), c.buttonShown) << name;
    }

    // The time alteration's trigger: an item only for SSN DEAD and SSN RIDE,
    // whose choice leaves the opening line until an item is picked.
    page->CheckBox1->click();
    // The list opens with never() while choosing item 0 stores never without brackets, so the last
    // check below can tell a newly written line from one left alone.
    EXPECT_EQ(stateHint(page->ComboBox1), "if never() then");
    EXPECT_FALSE(page->Button_TimeChange->isEnabled());
    choose(page->ComboBox1, 1);
    EXPECT_TRUE(page->Button_TimeChange->isEnabled());
    EXPECT_TRUE(page->Edit_TimeChange->isEnabled());
    EXPECT_EQ(stateHint(page->ComboBox1), "if never() then");
    choose(page->ComboBox1, 0);
    EXPECT_FALSE(page->Button_TimeChange->isEnabled());
    EXPECT_FALSE(page->Edit_TimeChange->isEnabled());
    EXPECT_EQ(stateHint(page->ComboBox1), "if never then");
}

TEST_F(GlobalSettingsPageTest, ThePickerFillsEachCallerAndTheTextUsesThePickedItems)
{
    page->CheckBox_Event_Global_CountDown->click();
    page->CheckBox1->click();
    // The choices come before the picks because a choice in a count-down list empties its item
    // field, as the test above shows. The start list is left as it opens, on ssndead, which the
    // first row's title confirms.
    choose(page->ComboBox_Events_Global_CountDown_StopCond, 2);
    choose(page->ComboBox_Events_Global_CountDown_Action, 1);
    choose(page->ComboBox1, 2);
    page->LMDTrackBar_Event_Global_CountDown_Time->setValue(3);

    // category is the picker button that fills the picker's list: Button_AIClick for the AI with
    // ID 20, Button5Click for the vehicle with ID 500. The SSN RIDE rows expect the caller to rule
    // out AIs; the DEAD and KILL rows expect them to be allowed.
    const struct {
        QPushButton *button;
        void (TForm_AI_Obj_Auswahl::*category)();
        QString id;
        QString title;
        bool aisAllowed;
        QLineEdit *edit;
        QString name;
    } cases[] = {
        {page->Button_Events_Global_CountDown_StartCond, &TForm_AI_Obj_Auswahl::Button_AIClick, "20",
         "  Count Down START by SSN DEAD", true, page->Edit_Events_Global_CountDown_StartCond, " Alpha one "},
        {page->Button_Events_Global_CountDown_StopCond, &TForm_AI_Obj_Auswahl::Button5Click, "500",
         "  Count Down STOP by SSN RIDE", false, page->Edit_Events_Global_CountDown_StopCond, " jeep "},
        {page->Button_Events_Global_CountDown_Action, &TForm_AI_Obj_Auswahl::Button_AIClick, "20",
         "  IF Count Down 0 THEN KILL SSN", true, page->Edit_Events_Global_CountDown_Action, " Alpha one "},
        {page->Button_TimeChange, &TForm_AI_Obj_Auswahl::Button5Click, "500", "  TIME Start Trigger IF SSN RIDE", false,
         page->Edit_TimeChange, " jeep "},
    };
    for (const auto &c : cases) {
        const PickerCall call = pick(c.button, c.category, c.id);
        EXPECT_EQ(call.title, c.title);
        EXPECT_EQ(call.aisAllowed, c.aisAllowed) << c.title.toStdString();
        EXPECT_EQ(c.edit->text(), c.id);
        EXPECT_EQ(c.edit->toolTip(), c.name);
    }
    // Choosing SSN RIDE alone left the opening line in place; the pick is what completes it, with
    // the ID of the chosen row.
    EXPECT_EQ(stateHint(page->ComboBox1), "if ssnride(500) enter");

    // A day of 12 real hours doubles the step of factor 10.
    const QStringList lines = editorTextOf(page->Button_Events_Global_Preview).split("\r\n");
    // 720 minutes is half a real day, so the factor 10 that LMDTrackBar1 still holds becomes 10 *
    // 2 = 20, as in v22 = v22 + 20. contains compares whole lines, so the leading tabs have to
    // match too.
    for (const char *line : {"if ssndead(20) enter", "\tv52 = 2", "\t\tkillssn(20)", "\tif ssnride(500) then",
                             "if ssnride(500) enter", "\tv22 = v22 + 20", "\tif v22 >= 1320 and v22 < 1350 then"})
        EXPECT_TRUE(lines.contains(line)) << line;
}

TEST_F(GlobalSettingsPageTest, PreviewAndCreateScriptWriteOnlyWhenThereIsText)
{
    // Nothing ticked, or nothing to write: nothing happens.
    page->Button_Events_Global_Preview->click();
    page->CheckBox_Event_Global_Message_SC_Message->click();
    page->Edit_ScreenMassage->clear();
    page->Edit_ScreenMassage2->clear();
    page->Button_Events_Global_CreateScript->click();
    EXPECT_TRUE(dialogs.calls().isEmpty());
    page->CheckBox_Event_Global_Message_SC_Message->click();

    page->CheckBox_Event_Global_TOD->click();
    // Five entries joined by CR LF: the empty first one puts a blank line before the block, the
    // empty last one ends endif with a line break. Blocks appended one after another thus stay
    // apart.
    const QStringList text{"", "if never then", "\tTOD(12:00)", "endif", ""};
    EXPECT_EQ(editorTextOf(page->Button_Events_Global_Preview), text.join("\r\n"));
    EXPECT_FALSE(QFile::exists(zrc));

    // Yes appends to the ZRC file each time, no message.
    for (int i = 0; i < 2; ++i) {
        // Answers are queued before the click, because the question is asked and answered while
        // click() runs.
        dialogs.answerMessageBox(dlg::Yes);
        page->Button_Events_Global_CreateScript->click();
    }
    EXPECT_EQ(bytesOf(zrc), scripts::linesBytes(text + text));

    // No appends to the script file, and the message names it.
    dialogs.clear();
    dialogs.answerMessageBox(dlg::No);
    dialogs.answerShowMessage();
    page->Button_Events_Global_CreateScript->click();
    EXPECT_EQ(bytesOf(script), scripts::linesBytes(text));
    EXPECT_EQ(dialogs.messages(),
              (QStringList{scripts::ScriptTargetQuestion, scripts::scriptGeneratedMessage(script)}));

    // A failed append is reported instead, and the file keeps what it held.
    dialogs.clear();
    dialogs.answerMessageBox(dlg::No);
    // A failure is reported by a message box and not by the plain message used for success, so the
    // second queued answer is of another kind than above.
    dialogs.answerMessageBox(dlg::Ok);
    {
        // The inner braces limit the write failure to this one click; it ends with the object,
        // before the file is read back.
        textfile::testing::WriteFault full(5);
        page->Button_Events_Global_CreateScript->click();
    }
    EXPECT_EQ(bytesOf(script), scripts::linesBytes(text));
    // An assertion that stops the test, since the next line reads entry 1 and needs two messages
    // to exist.
    ASSERT_EQ(dialogs.messages().size(), 2);
    EXPECT_TRUE(dialogs.messages()[1].contains("river.Brask_Script")) << dialogs.messages()[1].toStdString();
}

} // namespace
