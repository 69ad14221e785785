// What the Events tab's pages write with the row the item picker hands back,
// in the real main window: the ID edits and their name hints, the condition
// lines, the working event's start condition and its fall-back to game start.
#include "core/shared/tform_ai_obj_auswahl.h"
#include "events/event_syntax_page.h"
#include "scripts/global_settings_page.h"
#include "scripts/weather_page.h"
#include "scripts/working_events_page.h"
#include "tests/scripts/generatorpagefixture.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QTest>
#include <functional>

namespace {

// The second AI's ID is no number: the script line keeps abc as text, while the Tag of the start
// condition list becomes 0.
const QByteArray Items = "\t<MISSION_NAME>River</MISSION_NAME>\r\n"
                         "\t<AI><ID>20</ID><NAME>Alpha one</NAME></AI>\r\n"
                         "\t<AI><ID>abc</ID><NAME>alpha two</NAME></AI>\r\n";

// Compares the whole observed state before and after a pick, so a write to a wrong control shows
// up as well as a missing one. The order is: blank, set the lists, take state, run pickThrough,
// then pass both states to changes.
class ItemPickerCallersTest : public GeneratorPageTest {
protected:
    void SetUp() override
    {
        GeneratorPageTest::SetUp();
        openRiver(Items);
        ZrcPage *events = Form1->zrcPage;
        const std::pair<QWidget *, QStringList> observed[] = {
            {events->globalSettingsPage,
             {"Edit_Events_Global_CountDown_StartCond", "Edit_Events_Global_CountDown_StopCond",
              "Edit_Events_Global_CountDown_Action", "Edit_TimeChange", "ComboBox1"}},
            {events->weatherPage,
             {"Edit_weather_Start_C", "Edit_weather_End_C", "ComboBox_weather_Start_C", "ComboBox_weather_End_C",
              "Label_weater_ST_SSN_NAME", "Label_weater_End_SSN_NAME"}},
            {events->workingEventsPage,
             {"ComboBox_StCon", "ComboBox_Events_ZRC_working_action", "GroupBox_Events_ZRC_working_Action",
              "ButtonStCon"}},
            {events->eventSyntaxPage,
             {"Edit_events_con_1", "Edit_events_con_2", "Edit_events_con_3", "Edit_events_act_1", "Edit_events_act_2",
              "Edit_events_act_3"}},
        };
        for (const auto &[page, names] : observed)
            for (const QString &name : names) {
                // findChild goes by object name at any depth below the page. A missing control is
                // a fatal failure, and after one in SetUp the test body is not run, so no test
                // works with a null entry.
                QWidget *control = page->findChild<QWidget *>(name);
                ASSERT_NE(control, nullptr) << name.toStdString();
                // Names from all the pages share one map, so a name may be listed for one page
                // only; a second would replace the first.
                controls[name] = control;
            }
    }

    template <typename T> T *control(const QString &name) { return qobject_cast<T *>(controls.value(name)); }

    // Every observed control back to a blank state: list item 0, no hints,
    // empty edits.
    void blank()
    {
        // as_const keeps the loop from detaching the map. Tags, group titles and label texts are
        // not reset, so they still hold what an earlier case wrote, and only a value that differs
        // from that is reported as a change.
        for (QWidget *w : std::as_const(controls)) {
            if (auto *combo = qobject_cast<QComboBox *>(w))
                combo->setCurrentIndex(0);
            if (auto *edit = qobject_cast<QLineEdit *>(w))
                edit->clear();
            w->setToolTip(QString());
            setStateHint(w, QString());
        }
    }

    // What the observed controls show: "<name>.<what>" = value.
    QMap<QString, QString> state() const
    {
        QMap<QString, QString> s;
        for (auto it = controls.begin(); it != controls.end(); ++it) {
            const QString &n = it.key();
            QWidget *w = it.value();
            // Line edits, labels and buttons have a text property; combo boxes and group boxes
            // have none and are covered by their index and title below.
            if (w->property("text").isValid())
                s[n + ".text"] = w->property("text").toString();
            s[n + ".hint"] = w->toolTip();
            s[n + ".state"] = stateHint(w);
            s[n + ".tag"] = w->property("Tag").toString();
            if (auto *box = qobject_cast<QGroupBox *>(w))
                s[n + ".title"] = box->title();
            if (auto *combo = qobject_cast<QComboBox *>(w))
                s[n + ".index"] = QString::number(combo->currentIndex());
        }
        return s;
    }

    static QMap<QString, QString> changes(const QMap<QString, QString> &before, const QMap<QString, QString> &after)
    {
        QMap<QString, QString> diff;
        // Both maps come from the same controls and so have the same keys, which makes going
        // through after alone enough. The result holds the new values, not the old ones.
        for (auto it = after.begin(); it != after.end(); ++it)
            if (before.value(it.key()) != it.value())
                diff[it.key()] = it.value();
        return diff;
    }

    // Runs the caller's click; in the picker that opens, takes the AI with the
    // ID (or closes the picker without one when id is empty).
    void pickThrough(const std::function<void()> &click, const QString &id)
    {
        // Queued before the click, because the picker is modal and this runs while click() has not
        // yet returned. The AI button comes first, since it fills the list in which the row is
        // then looked up.
        dialogs.answerShowModal([&](QDialog *) {
            if (id.isEmpty())
                return;
            TForm_AI_Obj_Auswahl *picker = Form_AI_Obj_Auswahl;
            picker->Button_AIClick();
            picker->ListView_Auswahl->setCurrentItem(listRow(picker->ListView_Auswahl, id));
            picker->Button_OKClick();
        });
        click();
        // Fails when the click opened no picker, since the queued answer would then be left over.
        EXPECT_TRUE(dialogs.allAnswered());
    }

    QMap<QString, QWidget *> controls;
};

TEST_F(ItemPickerCallersTest, EachCallerWritesItsOwnControls)
{
    ZrcPage *events = Form1->zrcPage;
    GlobalSettingsPage *global = events->globalSettingsPage;
    WeatherPage *weather = events->weatherPage;
    WorkingEventsPage *working = events->workingEventsPage;
    EventSyntaxPage *syntax = events->eventSyntaxPage;
    // The group title starts with the working action's current entry, so the expected titles are
    // built from the list's own texts: entry 1 where a case sets it, entry 0 as blank leaves it.
    const QString action = working->ComboBox_Events_ZRC_working_action->itemText(1);
    const QString startAction = working->ComboBox_Events_ZRC_working_action->itemText(0);

    struct Case {
        const char *caller;
        std::function<void()> click;
        QString id;                // of an AI
        QMap<QString, int> combos; // set before the picker is shown
        // The complete set of changes, not a selection. It is empty for the weather start at list
        // item 0, where the pick leaves no trace. The time change at item 0 still takes the ID and
        // name but keeps its line.
        QMap<QString, QString> written;
    };
    const QString hint = QStringLiteral(" Alpha one ");
    // The two event syntax cases go through one handler, which finds the edit to fill from the
    // button passed to it.
    const QList<Case> cases = {
        {"count-down start",
         [&] { global->Button_Events_Global_CountDown_StartCondClick(); },
         "20",
         {},
         {{"Edit_Events_Global_CountDown_StartCond.text", "20"},
          {"Edit_Events_Global_CountDown_StartCond.hint", hint}}},
        {"count-down stop",
         [&] { global->Button_Events_Global_CountDown_StopCondClick(); },
         "20",
         {},
         {{"Edit_Events_Global_CountDown_StopCond.text", "20"}, {"Edit_Events_Global_CountDown_StopCond.hint", hint}}},
        {"count-down action",
         [&] { global->Button_Events_Global_CountDown_ActionClick(); },
         "20",
         {},
         {{"Edit_Events_Global_CountDown_Action.text", "20"}, {"Edit_Events_Global_CountDown_Action.hint", hint}}},
        {"start condition, SSN DEAD",
         [&] { working->ButtonStConClick(); },
         "20",
         {{"ComboBox_StCon", 1}, {"ComboBox_Events_ZRC_working_action", 1}},
         {{"ComboBox_StCon.state", "if ssndead(20) enter"},
          {"ComboBox_StCon.tag", "20"},
          {"GroupBox_Events_ZRC_working_Action.title", "  " + action + " -> IF SSN DEAD Alpha one "},
          {"ButtonStCon.hint", hint}}},
        {"start condition, SSN RIDE of an ID that is no number",
         [&] { working->ButtonStConClick(); },
         "abc",
         {{"ComboBox_StCon", 2}},
         {{"ComboBox_StCon.state", "if ssnride(abc) enter"},
          {"ComboBox_StCon.tag", "0"},
          {"GroupBox_Events_ZRC_working_Action.title", "  " + startAction + " -> IF SSN RIDE alpha two "},
          {"ButtonStCon.hint", " alpha two "}}},
        {"weather start, SSN DEAD",
         [&] { weather->Button_weather_Start_CClick(); },
         "20",
         {{"ComboBox_weather_Start_C", 1}},
         {{"ComboBox_weather_Start_C.state", "if ssndead(20) enter"},
          {"Edit_weather_Start_C.text", "20"},
          {"Label_weater_ST_SSN_NAME.text", hint}}},
        {"weather start without a condition", [&] { weather->Button_weather_Start_CClick(); }, "20", {}, {}},
        {"weather end, SSN RIDE",
         [&] { weather->Button_weather_End_CClick(); },
         "20",
         {{"ComboBox_weather_End_C", 2}},
         {{"ComboBox_weather_End_C.state", "if ssnride(20) enter"},
          {"Edit_weather_End_C.text", "20"},
          {"Label_weater_End_SSN_NAME.text", hint}}},
        {"event condition 3",
         [&] { syntax->Button_events_con_1Click(syntax->Button_events_con_3); },
         "20",
         {},
         {{"Edit_events_con_3.text", "20"}, {"Edit_events_con_3.hint", hint}}},
        {"event action 2",
         [&] { syntax->Button_events_con_1Click(syntax->Button_events_act_2); },
         "20",
         {},
         {{"Edit_events_act_2.text", "20"}, {"Edit_events_act_2.hint", hint}}},
        {"time change, SSN RIDE",
         [&] { global->Button_TimeChangeClick(); },
         "20",
         {{"ComboBox1", 2}},
         {{"Edit_TimeChange.text", "20"}, {"Edit_TimeChange.hint", hint}, {"ComboBox1.state", "if ssnride(20) enter"}}},
        {"time change at game start",
         [&] { global->Button_TimeChangeClick(); },
         "20",
         {},
         {{"Edit_TimeChange.text", "20"}, {"Edit_TimeChange.hint", hint}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.caller);
        blank();
        // Set before the snapshot, so the indexes do not count as changes. setCurrentIndex does
        // not emit activated, so handlers tied to a user's choice stay out of it.
        for (auto it = c.combos.begin(); it != c.combos.end(); ++it)
            control<QComboBox>(it.key())->setCurrentIndex(it.value());
        const QMap<QString, QString> before = state();
        pickThrough(c.click, c.id);
        EXPECT_FALSE(Form_AI_Obj_Auswahl->isVisible());
        EXPECT_EQ(changes(before, state()), c.written);
    }
}

TEST_F(ItemPickerCallersTest, StartConditionFallsBackToGameStartWithoutAPick)
{
    WorkingEventsPage *working = Form1->zrcPage->workingEventsPage;
    auto *combo = working->ComboBox_StCon;
    QList<int> handled;
    // activated comes from a user's choice and not from setCurrentIndex, so the test's own index
    // changes add nothing here and an entry in handled means that the fall-back raised the signal
    // itself.
    QObject::connect(combo, &QComboBox::activated, combo, [&](int index) { handled << index; });
    const auto click = [&] { working->ButtonStConClick(); };

    // Picked while the list shows GAME START: no condition from the pick, the
    // fall-back's handler makes the game start's.
    combo->setCurrentIndex(0);
    pickThrough(click, QStringLiteral("20"));
    EXPECT_EQ(stateHint(combo), QStringLiteral("if never then"));
    EXPECT_EQ(handled, QList<int>{0});

    // Cancelled or closed with SSN DEAD chosen and no condition made.
    for (bool cancel : {true, false}) {
        // Both ways out must end alike: Button2 pressed in the picker, and the picker closed with
        // nothing pressed. The record is emptied in each round so that each has to add its own 0.
        handled.clear();
        combo->setCurrentIndex(1);
        dialogs.answerShowModal([&](QDialog *) {
            if (cancel)
                QTest::mouseClick(Form_AI_Obj_Auswahl->Button2, Qt::LeftButton);
        });
        click();
        EXPECT_EQ(combo->currentIndex(), 0);
        EXPECT_EQ(handled, QList<int>{0});
    }

    // A condition picked stays; other callers never touch the list.
    handled.clear();
    combo->setCurrentIndex(1);
    pickThrough(click, QStringLiteral("20"));
    EXPECT_EQ(combo->currentIndex(), 1);
    // Blanked so that the list shows SSN DEAD with no condition. Another caller's picker is then
    // closed without a pick, and the time change button must leave this list as it is.
    setStateHint(combo, QString());
    dialogs.answerShowModal([](QDialog *) {});
    Form1->zrcPage->globalSettingsPage->Button_TimeChangeClick();
    EXPECT_EQ(combo->currentIndex(), 1);
    // handled was emptied before the pick above, so this covers both the successful pick and the
    // other caller.
    EXPECT_TRUE(handled.isEmpty());
}

} // namespace
