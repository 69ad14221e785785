/*
 * Turns check boxes, lists, sliders and text fields into script lines. The constructor fills the
 * lists and wires the widgets. A later choice in a condition or action list empties its ID field
 * and can store a piece of script text as a state hint on that list; a picker button then fills
 * the ID field. settings() gathers ticks, values, hints and IDs into one struct, and Preview and
 * Create Script pass it to the generator. The hints are the shared state, so they have to be set
 * before settings() reads them.
 */
#include "scripts/global_settings_page.h"

#include "core/helpers/inputfilters.h"
#include "core/helpers/openproject.h"
#include "core/helpers/widgets.h"
#include "core/platform/dialogs.h"
#include "core/shared/editoroutput.h"
#include "core/shared/tform_ai_obj_auswahl.h"
#include "scripts/scriptfiles.h"

namespace {

const QString NameHint = QStringLiteral(" SSN NAME ");
// These two have to match the lists' item texts letter for letter, since the comparisons with
// currentText() are case-sensitive. A renamed entry would get an empty call.
const QString SsnDead = QStringLiteral("SSN DEAD");
const QString SsnRide = QStringLiteral("SSN RIDE");

// "00:00" to "23:00".
QStringList hourItems()
{
    QStringList items;
    // Hour 5 gives "05:00". An item's position is its hour, and settings() relies on that when it
    // takes the index of ComboBox2 as the end hour.
    for (int hour = 0; hour < 24; ++hour)
        items << QStringLiteral("%1:00").arg(hour, 2, 10, QLatin1Char('0'));
    return items;
}

// The script text put in front of an ID for a condition list's choice.
QString conditionCall(const QString &choice)
{
    // The call is left open because the ID follows it. Any other choice gets an empty text, which
    // the stop condition's handler takes as the sign to hide its field and button.
    if (choice == SsnDead)
        return QStringLiteral("if ssndead(");
    if (choice == SsnRide)
        return QStringLiteral("if ssnride(");
    return {};
}

// An ID field emptied for a new pick; its tooltip waits for the item's name.
void clearPick(QLineEdit *edit)
{
    edit->clear();
    edit->setToolTip(NameHint);
}

} // namespace

// The project is kept by reference, so it has to outlive the page.
GlobalSettingsPage::GlobalSettingsPage(OpenProject &project, QWidget *parent) : QWidget(parent), m_project(project)
{
    // Creates the widgets that the tables below point to, so it has to come first.
    setupUi(this);

    const std::tuple<QComboBox *, QStringList, int> numberLists[] = {
        {ComboBox_Event_Global_Var_INI_Count, numbers(1, 50), 0},
        {ComboBox_Event_Global_Var_INI_Start, numbers(0, 100), 0},
        {ComboBox_Event_Global_TOD, hourItems(), 12},                    // "12:00"
        {ComboBox_Event_Global_Breathtime_Time, numbers(0, 100), 20},    // "20"
        {ComboBox_Event_Global_FallMPS_Value, numbers(1, 31), 12},       // "13"
        {ComboBox_Event_Global_Intell_AA_PlayerCount, numbers(1, 9), 8}, // "9"
        {ComboBox2, hourItems(), 22},                                    // "22:00"
    };
    for (const auto &[combo, items, index] : numberLists) {
        combo->addItems(items);
        combo->setCurrentIndex(index);
    }
    for (QLineEdit *edit : {Edit_ScreenMassage, Edit_ScreenMassage2, Edit_ScreenMassage3})
        installNameFilter(edit);

    const std::pair<QCheckBox *, QWidget *> optionGroups[] = {
        {CheckBox_Event_Global_Var_INI, GroupBox33},
        {CheckBox_Event_Global_TOD, GroupBox38},
        {CheckBox_Event_Global_Breathtime, GroupBox39},
        {CheckBox_Event_Global_FallMPS, GroupBox37},
        {CheckBox_Event_Global_Intell_AA, GroupBox36},
        {CheckBox_Event_Global_Message_SC_Message, GroupBox_Event_Global_Message},
        {CheckBox_Event_Global_CountDown, GroupBox40},
        {CheckBox1, GroupBox56},
    };
    for (const auto &[box, group] : optionGroups)
        connect(box, &QCheckBox::toggled, group, &QWidget::setVisible);
    connect(CheckBox_Event_Global_Message_Repeat, &QCheckBox::toggled, this,
            [this] { CheckBox_Event_Global_Message_RepeatClick(); });

    const std::pair<QSlider *, QLabel *> trackBars[] = {
        {LMDTrackBar_Event_Global_Message_FirstTime, Label_Event_Global_Message_firstTime},
        {LMDTrackBar_Event_Global_Message_repeat, Label_Event_Global_Message_repeat},
        {LMDTrackBar_Event_Global_CountDown_Time, Label_Event_Global_CountDown_Time},
        {LMDTrackBar1, Label_Event_Global_Time_change},
    };
    // The label is the connection's context, so the connection ends with it. The init capture
    // copies the structured binding, which C++17 does not let a plain capture do.
    for (const auto &[bar, label] : trackBars)
        connect(bar, &QSlider::valueChanged, label, [label = label](int value) { label->setNum(value); });

    connect(RadioGroup_Event_Global_Message_Position, &RadioGroup::clicked, this,
            [this] { RadioGroup_Event_Global_Message_PositionClick(); });
    const std::pair<QComboBox *, void (GlobalSettingsPage::*)()> lists[] = {
        {ComboBox_Events_Global_CountDown_StartCond,
         &GlobalSettingsPage::ComboBox_Events_Global_CountDown_StartCondChange},
        {ComboBox_Events_Global_CountDown_StopCond,
         &GlobalSettingsPage::ComboBox_Events_Global_CountDown_StopCondChange},
        {ComboBox_Events_Global_CountDown_Action, &GlobalSettingsPage::ComboBox_Events_Global_CountDown_ActionChange},
        {ComboBox1, &GlobalSettingsPage::ComboBox1Change},
    };
    // activated comes from the user and not from setCurrentIndex(), so a change made by code runs
    // no handler. Choosing the same entry again does, and empties the picked ID.
    for (const auto &[list, handler] : lists)
        connect(list, &QComboBox::activated, this, [this, handler = handler] { (this->*handler)(); });
    const std::pair<QPushButton *, void (GlobalSettingsPage::*)()> pickers[] = {
        {Button_Events_Global_CountDown_StartCond, &GlobalSettingsPage::Button_Events_Global_CountDown_StartCondClick},
        {Button_Events_Global_CountDown_StopCond, &GlobalSettingsPage::Button_Events_Global_CountDown_StopCondClick},
        {Button_Events_Global_CountDown_Action, &GlobalSettingsPage::Button_Events_Global_CountDown_ActionClick},
        {Button_TimeChange, &GlobalSettingsPage::Button_TimeChangeClick},
    };
    for (const auto &[button, handler] : pickers)
        connect(button, &QPushButton::clicked, this, [this, handler = handler] { (this->*handler)(); });
    for (QPushButton *button : {Button_Events_Global_Preview, Button_Events_Global_CreateScript})
        connect(button, &QPushButton::clicked, this, [this, button] { Button_Events_Global_PreviewClick(button); });
    connectPageShow(this, parent, [this] { TabSheet_events_global_SettingsShow(); });
}

void GlobalSettingsPage::TabSheet_events_global_SettingsShow()
{
    // The lists keep their choices and hints, so the same condition needs a new pick. The time
    // alteration's field is left as it is.
    for (QLineEdit *edit : {Edit_Events_Global_CountDown_StartCond, Edit_Events_Global_CountDown_StopCond,
                            Edit_Events_Global_CountDown_Action})
        edit->clear();
    const generators::GlobalMessageLines lines = generators::globalMessageLines(m_project.projectRoot());
    Edit_ScreenMassage2->setText(lines.line2);
    Edit_ScreenMassage3->setText(lines.line3);
}

void GlobalSettingsPage::CheckBox_Event_Global_Message_RepeatClick()
{
    const bool repeat = CheckBox_Event_Global_Message_Repeat->isChecked();
    GroupBox34->setVisible(repeat);
    GroupBox35->setTitle(repeat ? QStringLiteral("  Show up at (first time)  ")
                                : QStringLiteral("  Show up at (once)  "));
}

void GlobalSettingsPage::RadioGroup_Event_Global_Message_PositionClick()
{
    // At the bottom of the screen there is room for two lines.
    if (RadioGroup_Event_Global_Message_Position->itemIndex() == 1) {
        // Hiding alone would not do, as settings() reads the text whether the field is visible or
        // not. Switching back shows an empty field, since the old text is not kept.
        Edit_ScreenMassage3->clear();
        Edit_ScreenMassage3->hide();
    } else {
        Edit_ScreenMassage3->show();
    }
}

void GlobalSettingsPage::ComboBox_Events_Global_CountDown_StartCondChange()
{
    // The old ID belonged to the previous condition. Choosing "SSN DEAD" leaves an empty field and
    // the hint "if ssndead(".
    clearPick(Edit_Events_Global_CountDown_StartCond);
    setStateHint(ComboBox_Events_Global_CountDown_StartCond,
                 conditionCall(ComboBox_Events_Global_CountDown_StartCond->currentText()));
}

void GlobalSettingsPage::ComboBox_Events_Global_CountDown_StopCondChange()
{
    const QString call = conditionCall(ComboBox_Events_Global_CountDown_StopCond->currentText());
    // Also done for "NONE", so that no ID from an earlier choice stays behind in the hidden field,
    // where settings() would still read it.
    clearPick(Edit_Events_Global_CountDown_StopCond);
    // "NONE" has no call and no item.
    Edit_Events_Global_CountDown_StopCond->setVisible(!call.isEmpty());
    Button_Events_Global_CountDown_StopCond->setVisible(!call.isEmpty());
    setStateHint(ComboBox_Events_Global_CountDown_StopCond, call);
}

void GlobalSettingsPage::ComboBox_Events_Global_CountDown_ActionChange()
{
    clearPick(Edit_Events_Global_CountDown_Action);
    // The index is cast to the enum, so the list's entries have to keep the order of
    // CountDownAction's values. A value outside the three cases changes neither hint nor
    // visibility.
    switch (generators::CountDownAction(ComboBox_Events_Global_CountDown_Action->currentIndex())) {
    case generators::CountDownAction::None:
        Edit_Events_Global_CountDown_Action->hide();
        Button_Events_Global_CountDown_Action->hide();
        setStateHint(ComboBox_Events_Global_CountDown_Action, QString());
        break;
    case generators::CountDownAction::KillSsn:
        Edit_Events_Global_CountDown_Action->show();
        Button_Events_Global_CountDown_Action->show();
        // Left open for the ID, while "win(2)" below is a whole call because it takes no picked
        // item.
        setStateHint(ComboBox_Events_Global_CountDown_Action, QStringLiteral("killssn("));
        break;
    case generators::CountDownAction::FinishGame:
        // The field keeps its visibility: it stays empty for this choice.
        Button_Events_Global_CountDown_Action->hide();
        setStateHint(ComboBox_Events_Global_CountDown_Action, QStringLiteral("win(2)"));
        break;
    }
}

void GlobalSettingsPage::ComboBox1Change()
{
    clearPick(Edit_TimeChange);
    if (ComboBox1->currentIndex() == 0) {
        // "Game Start" needs no item.
        Button_TimeChange->setEnabled(false);
        Edit_TimeChange->setEnabled(false);
        setStateHint(ComboBox1, QStringLiteral("if never then"));
    } else {
        // The opening line stays until an item is picked.
        Button_TimeChange->setEnabled(true);
        Edit_TimeChange->setEnabled(true);
    }
}

// Without the picker form the result is empty, and the callers take an empty result as no pick:
// field and hint stay as they were.
std::optional<scripts::PickerRow> GlobalSettingsPage::showPicker(const QString &caption, bool aisAllowed)
{
    if (!Form_AI_Obj_Auswahl)
        return std::nullopt;
    return Form_AI_Obj_Auswahl->Pick(caption, aisAllowed);
}

void GlobalSettingsPage::Button_Events_Global_CountDown_StartCondClick()
{
    const QString choice = ComboBox_Events_Global_CountDown_StartCond->currentText();
    // The choice serves twice: it ends the caption and decides whether AIs may be picked, which is
    // so for "SSN DEAD" and not for "SSN RIDE".
    if (const auto row = showPicker(QStringLiteral("  Count Down START by ") + choice, choice == SsnDead))
        setPickedEdit(Edit_Events_Global_CountDown_StartCond, *row);
}

void GlobalSettingsPage::Button_Events_Global_CountDown_StopCondClick()
{
    const QString choice = ComboBox_Events_Global_CountDown_StopCond->currentText();
    if (const auto row = showPicker(QStringLiteral("  Count Down STOP by ") + choice, choice == SsnDead))
        setPickedEdit(Edit_Events_Global_CountDown_StopCond, *row);
}

void GlobalSettingsPage::Button_Events_Global_CountDown_ActionClick()
{
    const QString choice = ComboBox_Events_Global_CountDown_Action->currentText();
    if (const auto row =
            showPicker(QStringLiteral("  IF Count Down 0 THEN ") + choice, choice == QLatin1String("KILL SSN")))
        setPickedEdit(Edit_Events_Global_CountDown_Action, *row);
}

void GlobalSettingsPage::Button_TimeChangeClick()
{
    const QString choice = ComboBox1->currentText();
    const auto row = showPicker(QStringLiteral("  TIME Start Trigger IF ") + choice, choice == SsnDead);
    if (!row)
        return;
    setPickedEdit(Edit_TimeChange, *row);
    // Replaces the opener with one made from the choice and the picked ID. Until then the hint
    // holds its earlier text, for example "if never then" after a change away from entry 0. An
    // empty condition keeps that text.
    const QString condition = pickedCondition(ComboBox1, row->id);
    if (!condition.isEmpty())
        setStateHint(ComboBox1, condition);
}

// Reads the widgets whether their option is ticked or not; the ticks travel along as flags beside
// the values.
generators::GlobalSettings GlobalSettingsPage::settings() const
{
    generators::GlobalSettings s;
    s.variableInit = CheckBox_Event_Global_Var_INI->isChecked();
    s.variableCount = ComboBox_Event_Global_Var_INI_Count->currentText().toInt();
    s.variableStart = ComboBox_Event_Global_Var_INI_Start->currentText().toInt();
    s.timeOfDay = CheckBox_Event_Global_TOD->isChecked();
    s.timeOfDayItem = ComboBox_Event_Global_TOD->currentText();
    s.breathtime = CheckBox_Event_Global_Breathtime->isChecked();
    s.breathtimeItem = ComboBox_Event_Global_Breathtime_Time->currentText();
    s.fallMps = CheckBox_Event_Global_FallMPS->isChecked();
    s.fallMpsItem = ComboBox_Event_Global_FallMPS_Value->currentText();
    s.intelligentAccuracy = CheckBox_Event_Global_Intell_AA->isChecked();
    s.accuracyLevel = ComboBox_Event_Global_Intell_AA_Level->currentText().toInt();
    s.playerCountItem = ComboBox_Event_Global_Intell_AA_PlayerCount->currentText();
    s.screenMessage = CheckBox_Event_Global_Message_SC_Message->isChecked();
    s.messageOnBottom = RadioGroup_Event_Global_Message_Position->itemIndex() == 1;
    s.messageRepeat = CheckBox_Event_Global_Message_Repeat->isChecked();
    s.firstTimeMinutes = LMDTrackBar_Event_Global_Message_FirstTime->value();
    s.repeatMinutes = LMDTrackBar_Event_Global_Message_repeat->value();
    s.line1 = Edit_ScreenMassage->text();
    s.line2 = Edit_ScreenMassage2->text();
    s.line3 = Edit_ScreenMassage3->text();

    generators::CountDownSettings &c = s.countDown;
    c.ticked = CheckBox_Event_Global_CountDown->isChecked();
    c.minutes = LMDTrackBar_Event_Global_CountDown_Time->value();
    // The stored script calls are passed and not the lists' texts, so startHint is for example "if
    // ssnride(".
    c.startHint = stateHint(ComboBox_Events_Global_CountDown_StartCond);
    c.stopHint = stateHint(ComboBox_Events_Global_CountDown_StopCond);
    c.actionHint = stateHint(ComboBox_Events_Global_CountDown_Action);
    // currentIndex() is -1 when nothing is chosen; qMax turns that into 0, the first action.
    c.action = generators::CountDownAction(qMax(0, ComboBox_Events_Global_CountDown_Action->currentIndex()));
    c.startId = Edit_Events_Global_CountDown_StartCond->text();
    c.stopId = Edit_Events_Global_CountDown_StopCond->text();
    c.actionId = Edit_Events_Global_CountDown_Action->text();

    generators::TimeAlterationSettings &t = s.timeAlteration;
    t.ticked = CheckBox1->isChecked();
    t.opener = stateHint(ComboBox1);
    t.factor = LMDTrackBar1->value();
    // The position is the hour: "22:00" at index 22 gives 22. No choice counts as hour 0.
    t.tillHour = qMax(0, ComboBox2->currentIndex());
    // The lambda copies this pointer and does not capture the page, so it depends on the project's
    // lifetime alone. The rate is read when the function is called, not here.
    OpenProject *project = &m_project;
    t.timeOfDayRate = [project] { return generators::readTimeOfDayRate(project->projectRoot()); };
    return s;
}

void GlobalSettingsPage::Button_Events_Global_PreviewClick(const QObject *sender)
{
    const QString projectPath = m_project.projectPath();
    if (projectPath.isEmpty())
        return;
    const QStringList lines = generators::globalSettingsText(settings());
    if (lines.isEmpty())
        return;
    EditorOutput out;
    // setupUi gives each widget its member name as object name, so renaming the Preview button in
    // the form without this text would make it create the script. A null sender also takes the
    // create branch.
    if (sender && sender->objectName() == QLatin1String("Button_Events_Global_Preview"))
        scripts::preview(lines, projectPath, out);
    else
        scripts::createScript(lines, projectPath, out);
}
