/*
 * Wires the weather controls together and hands their state to the generator. The constructor
 * fills the lists and connects the handlers, which show, hide and relabel controls to suit the
 * weather type, the random box and the two condition kinds. Showing the page reads the map's
 * values into labels, and the click handlers and settings() work from those labels, not from the
 * map. A picked condition is kept twice: its line in the combo box's state hint, its ID in the
 * edit. A preview or create click first unticks incomplete conditions and then builds the block
 * from a fresh settings().
 */
#include "scripts/weather_page.h"

#include "core/helpers/inputfilters.h"
#include "core/helpers/openproject.h"
#include "core/helpers/program.h"
#include "core/helpers/widgets.h"
#include "core/platform/dialogs.h"
#include "core/platform/pictures.h"
#include "core/shared/editoroutput.h"
#include "core/shared/tform_ai_obj_auswahl.h"

#include <QLocale>
#include <QMouseEvent>

namespace {

using generators::WeatherConditionKind;

// The hour lists run "01" to "23", then "00"; the minute lists "00" to "59".
QStringList hourItems()
{
    QStringList items;
    // The remainder turns the last round, 24, into "00", so index n holds hour n + 1: index 11 is
    // "12" and index 23 is "00".
    for (int hour = 1; hour <= 24; ++hour)
        items << QStringLiteral("%1").arg(hour % 24, 2, 10, QLatin1Char('0'));
    return items;
}

QStringList minuteItems()
{
    QStringList items;
    for (int minute = 0; minute < 60; ++minute)
        items << QStringLiteral("%1").arg(minute, 2, 10, QLatin1Char('0'));
    return items;
}

// An index other than 0 counts as snow, for the picture, the captions and the settings alike.
bool isRain(const RadioGroup *type)
{
    return type->itemIndex() == 0;
}

// The result is filled by position, so the order here has to match the members of
// WeatherCondition. Time and ID are both passed whatever the kind is.
generators::WeatherCondition condition(const QCheckBox *ticked, const QComboBox *kind, const QComboBox *hour,
                                       const QComboBox *minute, const QLineEdit *id)
{
    // A combo box without a selection reports -1; qMax turns that into kind 0 before the cast.
    return {ticked->isChecked(), WeatherConditionKind(qMax(0, kind->currentIndex())), hour->currentText(),
            minute->currentText(), id->text()};
}

} // namespace

WeatherPage::WeatherPage(OpenProject &project, QWidget *parent) : QWidget(parent), m_project(project)
{
    // Has to come first: the widgets used below exist only after it.
    setupUi(this);

    const std::tuple<QComboBox *, QStringList, int> timeLists[] = {
        {ComboBox_weather_Start_C_1, hourItems(), 11}, // "12"
        {ComboBox_weather_Start_C_2, minuteItems(), 0},
        {ComboBox_weather_End_C_1, hourItems(), 12}, // "13"
        {ComboBox_weather_End_C_2, minuteItems(), 0},
    };
    // The items go in before the index is set, since an empty combo box cannot take index 11 or
    // 12. The page so starts with 12:00 and 13:00.
    for (const auto &[combo, items, index] : timeLists) {
        combo->addItems(items);
        combo->setCurrentIndex(index);
    }
    for (QLineEdit *edit : {Edit_weather_SkySpeed, Edit_weather_Fog_Disd, Edit_weather_Start_C, Edit_weather_End_C})
        installNumberFilter(edit);
    // The picture follows the weather type; the page starts with rain.
    LoadJpegResource(QStringLiteral("RAIN"), Image8);

    connect(RadioGroup_weather_type, &RadioGroup::clicked, this, [this] { RadioGroup_weather_typeClick(); });
    // A box ticked or unticked by code runs its handler too, as a click does.
    connect(CheckBox_weather_Random, &QCheckBox::toggled, this, [this] { CheckBox_weather_RandomClick(); });
    const std::pair<QCheckBox *, QList<QWidget *>> shownWhileTicked[] = {
        {CheckBox_weather_Overcast, {Edit_weather_Over_L, Edit_weather_Over_R}},
        {CheckBox_weather_LT, {GroupBox_weather_LT}},
        {CheckBox_weather_SK_FD, {GroupBox_weather_SK_FD}},
        {CheckBox_weather_Start_C, {GroupBox_weather_Start_C}},
        {CheckBox_weather_End_C, {GroupBox_weather_End_C}},
    };
    // The table dies with the constructor, so each lambda keeps its own copy of the control list.
    // toggled comes only on a change; until then the controls stay as setupUi() left them.
    for (const auto &[box, controls] : shownWhileTicked)
        connect(box, &QCheckBox::toggled, this, [controls = controls](bool ticked) {
            for (QWidget *control : controls)
                control->setVisible(ticked);
        });
    // activated comes from a choice by the user, also when the same entry is chosen again, but not
    // from an index set in code. Choosing the same condition kind twice therefore clears its
    // picked item.
    const std::pair<QComboBox *, void (WeatherPage::*)()> lists[] = {
        {ComboBox_weather_fadeIn, &WeatherPage::ComboBox_weather_fadeInChange},
        {ComboBox_weather_Strength, &WeatherPage::ComboBox_weather_StrengthChange},
        {ComboBox_weather_Start_C, &WeatherPage::ComboBox_weather_Start_CChange},
        {ComboBox_weather_End_C, &WeatherPage::ComboBox_weather_End_CChange},
    };
    for (const auto &[list, handler] : lists)
        connect(list, &QComboBox::activated, this, [this, handler = handler] { (this->*handler)(); });
    connect(Button_weather_Start_C, &QPushButton::clicked, this, [this] { Button_weather_Start_CClick(); });
    connect(Button_weather_End_C, &QPushButton::clicked, this, [this] { Button_weather_End_CClick(); });
    // The button is passed along because one handler serves both and tells them apart by object
    // name.
    for (QPushButton *button : {Button_weather_preview, Button14})
        connect(button, &QPushButton::clicked, this, [this, button] { Button_weather_previewClick(button); });
    // A line edit has no signal for a click, so eventFilter() watches these two for the mouse.
    Edit_weather_SkySpeed->installEventFilter(this);
    Edit_weather_Fog_Disd->installEventFilter(this);
    connectPageShow(this, parent, [this] { TabSheet_events_WeatherShow(); });
}

// Reacts to the release of the left button and then passes the event to the base class, so the
// edit still places its caret and takes the focus. The cast to QMouseEvent relies on the type test
// before it.
bool WeatherPage::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        if (watched == Edit_weather_SkySpeed)
            Edit_weather_SkySpeedClick();
        else if (watched == Edit_weather_Fog_Disd)
            Edit_weather_Fog_DisdClick();
    }
    return QWidget::eventFilter(watched, event);
}

// Reads the terrain again on each show. The sky speed and fog labels filled here are the source
// for the two click handlers and for the current values in settings(). Kinds, times and check
// boxes stay as the user left them.
void WeatherPage::TabSheet_events_WeatherShow()
{
    const generators::WeatherTerrain terrain = generators::readWeatherTerrain(m_project.projectRoot());
    Label_weather_SkySpeed->setText(terrain.skySpeed);
    Label_weather_Fog_Disd->setText(terrain.fogDistance);
    Label79->setText(QString::number(terrain.startHour));
    Label_weater_ST_SSN_NAME->clear();
    Label_weater_End_SSN_NAME->clear();
    Edit_weather_Start_C->clear();
    Edit_weather_End_C->clear();
}

void WeatherPage::RadioGroup_weather_typeClick()
{
    const bool rain = isRain(RadioGroup_weather_type);
    // The same word names the picture resource and starts both condition captions.
    const QString kind = rain ? QStringLiteral("RAIN") : QStringLiteral("SNOW");
    LoadJpegResource(kind, Image8);
    CheckBox_weather_Start_C->setText(kind + QStringLiteral(" Start Condition"));
    CheckBox_weather_End_C->setText(kind + QStringLiteral(" End Condition"));
    GroupBox_weather_Over_Strength->setTitle(rain ? QStringLiteral("  Rainfall  ") : QStringLiteral("  Snowfall  "));
    // This group needs rain and an unticked Random box. CheckBox_weather_RandomClick() applies the
    // same rule, so the result does not depend on which of the two was changed last; keep both in
    // step.
    GroupBox_weather_LT_1->setVisible(rain && !CheckBox_weather_Random->isChecked());
}

// Changes only what is visible. Nothing is cleared, so settings() still carries the values of the
// hidden controls next to the random flag, and they are back when the box is unticked.
void WeatherPage::CheckBox_weather_RandomClick()
{
    const bool random = CheckBox_weather_Random->isChecked();
    GroupBox_weather_Over_Strength->setVisible(!random);
    GroupBox48->setVisible(!random);
    GroupBox_weather_LT_1->setVisible(!random && isRain(RadioGroup_weather_type));
    ComboBox_weather_random->setVisible(random);
}

void WeatherPage::ComboBox_weather_fadeInChange()
{
    // The edit only mirrors the choice; settings() reads the list itself. The strength below works
    // the same way.
    Edit_weather_Over_L->setText(ComboBox_weather_fadeIn->currentText());
}

void WeatherPage::ComboBox_weather_StrengthChange()
{
    Edit_weather_Over_R->setText(ComboBox_weather_Strength->currentText());
}

// An item picked for one kind does not fit another, so ID, name and condition line are dropped
// together before the controls for the new kind are set.
void WeatherPage::ComboBox_weather_Start_CChange()
{
    Edit_weather_Start_C->clear();
    Label_weater_ST_SSN_NAME->clear();
    setStateHint(ComboBox_weather_Start_C, QString());
    // The ID is meant to come from the picker; only the on-off kind below lifts this, since its
    // value is typed.
    Edit_weather_Start_C->setReadOnly(true);
    // An earlier on-off choice may have hidden the box. It comes back unticked.
    CheckBox_weather_End_C->show();
    const auto kind = WeatherConditionKind(ComboBox_weather_Start_C->currentIndex());
    const bool time = kind == WeatherConditionKind::TimeOfDay;
    ComboBox_weather_Start_C_1->setVisible(time);
    ComboBox_weather_Start_C_2->setVisible(time);
    Edit_weather_Start_C->setVisible(!time);
    // An index without a case here leaves the button and the caption as they were.
    switch (kind) {
    case WeatherConditionKind::TimeOfDay:
        Button_weather_Start_C->hide();
        Label85->setText(QStringLiteral("TIME"));
        break;
    case WeatherConditionKind::SsnDead:
    case WeatherConditionKind::SsnRide:
        Button_weather_Start_C->show();
        Label85->setText(QStringLiteral("SSN_ID"));
        break;
    case WeatherConditionKind::OnOff:
        // The weather goes on and off by itself: no end condition.
        Edit_weather_Start_C->setReadOnly(false);
        Button_weather_Start_C->hide();
        Label85->setText(QStringLiteral("Stop and Go Time"));
        // Unticked as well as hidden: settings() reads the box even while it is out of sight, and
        // the toggled signal also hides the group of the end condition.
        CheckBox_weather_End_C->setChecked(false);
        CheckBox_weather_End_C->hide();
        // Set after the clear at the top, so each choice of this kind starts from 160 again,
        // whatever was typed before.
        Edit_weather_Start_C->setText(QStringLiteral("160"));
        break;
    }
}

// The same reset as for the start, but with only two layouts: the time of day shows the hour and
// minute lists, any other index shows the edit and the picker button.
void WeatherPage::ComboBox_weather_End_CChange()
{
    Edit_weather_End_C->clear();
    Label_weater_End_SSN_NAME->clear();
    setStateHint(ComboBox_weather_End_C, QString());
    const bool time = ComboBox_weather_End_C->currentIndex() == int(WeatherConditionKind::TimeOfDay);
    ComboBox_weather_End_C_1->setVisible(time);
    ComboBox_weather_End_C_2->setVisible(time);
    Edit_weather_End_C->setVisible(!time);
    Button_weather_End_C->setVisible(!time);
    Labe_weather_End_C->setText(time ? QStringLiteral("TIME") : QStringLiteral("SSN_ID"));
}

void WeatherPage::Edit_weather_SkySpeedClick()
{
    // Starts from the label, not from the edit, so a click replaces what was typed with a value
    // made from the map's own.
    Edit_weather_SkySpeed->setText(generators::skySpeedClickValue(Label_weather_SkySpeed->text()));
}

void WeatherPage::Edit_weather_Fog_DisdClick()
{
    Edit_weather_Fog_Disd->setText(generators::fogDistanceClickValue(Label_weather_Fog_Disd->text()));
}

// Shared by the start and the end condition, which pass their own widgets. A cancelled pick, or
// one that gives no condition line, leaves the former item in place.
void WeatherPage::showPicker(const QCheckBox *condition, QComboBox *list, QLineEdit *edit, QLabel *name)
{
    if (!Form_AI_Obj_Auswahl)
        return;
    // Only the dead of an AI can start or end the weather, not its ride.
    const auto row = Form_AI_Obj_Auswahl->Pick(QStringLiteral("  ") + condition->text() + QStringLiteral("  "),
                                               list->currentIndex() == int(WeatherConditionKind::SsnDead));
    if (!row)
        return;
    const QString line = pickedCondition(list, row->id);
    if (line.isEmpty())
        return;
    // All early returns lie above, so line, ID and name change together or not at all.
    setStateHint(list, line);
    edit->setText(row->id);
    name->setText(pickedNameHint(*row));
}

void WeatherPage::Button_weather_Start_CClick()
{
    showPicker(CheckBox_weather_Start_C, ComboBox_weather_Start_C, Edit_weather_Start_C, Label_weater_ST_SSN_NAME);
}

void WeatherPage::Button_weather_End_CClick()
{
    showPicker(CheckBox_weather_End_C, ComboBox_weather_End_C, Edit_weather_End_C, Label_weater_End_SSN_NAME);
}

// A plain snapshot: nothing is checked here, and values of unticked or hidden controls are
// included next to their flags.
generators::WeatherSettings WeatherPage::settings() const
{
    generators::WeatherSettings s;
    s.kind = isRain(RadioGroup_weather_type) ? generators::WeatherKind::Rain : generators::WeatherKind::Snow;
    s.fadeIn = ComboBox_weather_fadeIn->currentText();
    s.strength = ComboBox_weather_Strength->currentText();
    s.overcast = CheckBox_weather_Overcast->isChecked();
    s.lightning = CheckBox_weather_LT->isChecked();
    s.lightningElapse = ComboBox_weather_LT_ET->currentText();
    s.lightningRandomSizeIndex = ComboBox_weather_LT_RS->currentIndex();
    s.skyFog = CheckBox_weather_SK_FD->isChecked();
    s.newSkySpeed = Edit_weather_SkySpeed->text();
    s.newFogDistance = Edit_weather_Fog_Disd->text();
    // These come from the labels, so they are the map's values as of the last show.
    s.currentSkySpeed = Label_weather_SkySpeed->text();
    s.currentFogDistance = Label_weather_Fog_Disd->text();
    // Hour list first, minute list second: both have the same type, so the compiler would not
    // notice a swap.
    s.start = condition(CheckBox_weather_Start_C, ComboBox_weather_Start_C, ComboBox_weather_Start_C_1,
                        ComboBox_weather_Start_C_2, Edit_weather_Start_C);
    s.end = condition(CheckBox_weather_End_C, ComboBox_weather_End_C, ComboBox_weather_End_C_1,
                      ComboBox_weather_End_C_2, Edit_weather_End_C);
    s.random = CheckBox_weather_Random->isChecked();
    s.randomInterval = ComboBox_weather_random->currentText();
    s.applicationTitle = ApplicationTitle;
    // Now can be replaced, so a fixed clock gives a repeatable header line.
    s.now = Now();
    s.locale = QLocale::system();
    return s;
}

void WeatherPage::Button_weather_previewClick(const QObject *sender)
{
    const QString projectPath = m_project.projectPath();
    if (projectPath.isEmpty())
        return;
    // A condition without its item is dropped, and the page shows it.
    const generators::WeatherSettings before = settings();
    // Both tests use the snapshot taken before, so unticking the start cannot influence how the
    // end is judged.
    if (generators::conditionIncomplete(before.start))
        CheckBox_weather_Start_C->setChecked(false);
    if (generators::conditionIncomplete(before.end))
        CheckBox_weather_End_C->setChecked(false);

    // settings() is read anew because the boxes may just have changed; the first snapshot would
    // still carry the dropped conditions.
    const QStringList block = generators::weatherBlock(settings());
    EditorOutput out;
    // A null sender takes the second branch and creates the script.
    if (sender && sender->objectName() == QLatin1String("Button_weather_preview"))
        scripts::preview(block, projectPath, out);
    else
        generators::createWeatherScript(block, projectPath, out);
}
