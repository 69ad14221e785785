// The item picker over a project of its own, writing into controls of a
// stand-in main window found by their object names.
#include "scripts/tform_ai_obj_auswahl.h"

#include "core/helpers/listviews.h"
#include "core/helpers/widgets.h"
#include "tests/support/listrows.h"
#include "tests/support/testdialogs.h"
#include "tests/support/testproject.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <functional>

namespace {

const char kProject[] = "<PROJECT>\r\n"
                        "\t<AI><ID>20</ID><NAME>Alpha one</NAME></AI>\r\n"
                        "\t<STATIC><ID>3</ID><NAME>wall</NAME></STATIC>\r\n"
                        "\t<DYNAMIC><ID>100</ID><NAME>gun</NAME><TYPE_ID>1889</TYPE_ID></DYNAMIC>\r\n"
                        "\t<AI><ID>abc</ID><NAME>alpha two</NAME></AI>\r\n"
                        "\t<VEHICLE><ID>500</ID><NAME>jeep</NAME></VEHICLE>\r\n"
                        "\t<DYNAMIC><ID>101</ID><NAME>Crate</NAME><TYPE_ID>1890</TYPE_ID></DYNAMIC>\r\n"
                        "\t<ai><ID>7</ID><NAME>not an AI</NAME></ai>\r\n"
                        "</PROJECT>\r\n";

const char *const kEdits[] = {
    "Edit_Events_Global_CountDown_StartCond",
    "Edit_Events_Global_CountDown_StopCond",
    "Edit_Events_Global_CountDown_Action",
    "Edit_weather_Start_C",
    "Edit_weather_End_C",
    "Edit_events_con_1",
    "Edit_events_con_2",
    "Edit_events_con_3",
    "Edit_events_act_1",
    "Edit_events_act_2",
    "Edit_events_act_3",
    "Edit_TimeChange",
};
const char *const kConditionCombos[] = {"ComboBox_StCon", "ComboBox_weather_Start_C", "ComboBox_weather_End_C",
                                        "ComboBox1"};

class ItemPickerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        PickerSortColumn = 0;
        PickerSortInverted = false;
        project.load(kProject);
        for (const char *name : kEdits)
            make<QLineEdit>(name);
        for (const char *name : kConditionCombos)
            make<QComboBox>(name)->addItems({"GAME START", "SSN DEAD", "SSN RIDE"});
        make<QComboBox>("ComboBox_Events_ZRC_working_action")->addItems({"MOVE", "SEAT"});
        make<QGroupBox>("GroupBox_Events_ZRC_working_Action");
        make<QPushButton>("ButtonStCon");
        make<QLabel>("Label_weater_ST_SSN_NAME");
        make<QLabel>("Label_weater_End_SSN_NAME");
        picker = new TForm_AI_Obj_Auswahl(project, &window);
    }

    template <typename T> T *make(const char *name)
    {
        auto *control = new T(&window);
        control->setObjectName(QLatin1String(name));
        return control;
    }
    template <typename T> T *control(const char *name) { return window.findChild<T *>(QLatin1String(name)); }

    // Shows the picker for caller and runs action while it is open.
    void show(const QString &caller, const std::function<void()> &action)
    {
        picker->FCallerName = caller;
        dialogs.answerShowModal([&](QDialog *) { action(); });
        Dialogs::instance().showModal(picker);
    }

    void select(const QString &id)
    {
        QTreeWidgetItem *row = listRow(picker->ListView_Auswahl, id);
        ASSERT_NE(row, nullptr) << id.toStdString();
        picker->ListView_Auswahl->setCurrentItem(row);
    }

    QStringList names() const
    {
        QStringList out;
        for (int i = 0; i < picker->ListView_Auswahl->topLevelItemCount(); ++i)
            out << picker->ListView_Auswahl->topLevelItem(i)->text(1);
        return out;
    }

    // What the controls of the window show: "<name>.<what>" = value.
    QMap<QString, QString> state()
    {
        QMap<QString, QString> s;
        for (QWidget *w : window.findChildren<QWidget *>()) {
            if (w->window() != &window || w->objectName().isEmpty())
                continue;
            const QString n = w->objectName();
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
        for (auto it = after.begin(); it != after.end(); ++it)
            if (before.value(it.key()) != it.value())
                diff[it.key()] = it.value();
        return diff;
    }

    TestDialogs dialogs;
    TestProject project;
    QWidget window;
    TForm_AI_Obj_Auswahl *picker = nullptr;
};

TEST_F(ItemPickerTest, CategoryButtonsListTheirItemsUnderTheirCaption)
{
    struct Case {
        QPushButton *TForm_AI_Obj_Auswahl::*button;
        QStringList ids;
        const char *caption;
    };
    const Case cases[] = {
        {&TForm_AI_Obj_Auswahl::Button_AI, {"10000", "20", "abc"}, " AI NAME"},
        {&TForm_AI_Obj_Auswahl::Button4, {"3", "100", "101"}, " OBJECT NAME"},
        {&TForm_AI_Obj_Auswahl::Button5, {"500"}, " VEHICLE NAME"},
        {&TForm_AI_Obj_Auswahl::Button6, {"100"}, " WEAPON NAME"},
    };
    show(QString(), [&] {
        EXPECT_EQ(picker->ListView_Auswahl->headerItem()->text(1), QStringLiteral(" NAME"));
        for (const Case &c : cases) {
            QTest::mouseClick(picker->*c.button, Qt::LeftButton);
            EXPECT_EQ(listRowIds(picker->ListView_Auswahl), c.ids) << c.caption;
            EXPECT_EQ(picker->ListView_Auswahl->headerItem()->text(1), QLatin1String(c.caption));
            EXPECT_FALSE(picker->Button_OK->isEnabled());
        }
        QTest::mouseClick(picker->Button_AI, Qt::LeftButton);
        EXPECT_EQ(names().first(), QStringLiteral("Player (single mode)"));
        select("20");
        EXPECT_TRUE(picker->Button_OK->isEnabled());
    });
    // Showing again starts with an empty list.
    show(QString(), [&] {
        EXPECT_EQ(picker->ListView_Auswahl->topLevelItemCount(), 0);
        EXPECT_EQ(picker->ListView_Auswahl->headerItem()->text(1), QStringLiteral(" NAME"));
        EXPECT_FALSE(picker->Button_OK->isEnabled());
    });
    EXPECT_EQ(project.changes, 0);
}

TEST_F(ItemPickerTest, WithoutAisOrWithoutAProjectThePlayerRowIsLeft)
{
    project.load("<PROJECT><STATIC><ID>3</ID><NAME>wall</NAME></STATIC></PROJECT>");
    show("Button_events_con_1", [&] {
        picker->Button_AIClick();
        EXPECT_EQ(listRowIds(picker->ListView_Auswahl), QStringList{"10000"});
        select("10000");
        picker->Button_OKClick();
    });
    EXPECT_EQ(control<QLineEdit>("Edit_events_con_1")->text(), QStringLiteral("10000"));
    EXPECT_EQ(control<QLineEdit>("Edit_events_con_1")->toolTip(), QStringLiteral(" Player (single mode) "));

    project.document.setActive(false);
    show(QString(), [&] {
        picker->Button_AIClick();
        EXPECT_EQ(listRowIds(picker->ListView_Auswahl), QStringList{"10000"});
        for (QPushButton *button : {picker->Button4, picker->Button5, picker->Button6}) {
            QTest::mouseClick(button, Qt::LeftButton);
            EXPECT_EQ(picker->ListView_Auswahl->topLevelItemCount(), 0);
        }
    });
}

TEST_F(ItemPickerTest, ColumnClicksAlternateTheDirectionForTheWholeRun)
{
    show(QString(), [&] {
        picker->Button4Click();
        select("100");
        QHeaderView *header = picker->ListView_Auswahl->header();
        emit header->sectionClicked(0); // ascending, IDs as text
        EXPECT_EQ(listRowIds(picker->ListView_Auswahl), (QStringList{"100", "101", "3"}));
        emit header->sectionClicked(1); // descending, names by character code
        EXPECT_EQ(names(), (QStringList{"wall", "gun", "Crate"}));
        EXPECT_EQ(selectedRow(picker->ListView_Auswahl)->text(0), QStringLiteral("100"));
        EXPECT_EQ((std::pair{PickerSortColumn, PickerSortInverted}), (std::pair{1, false}));
    });
    // The direction carries over to the next showing; a new fill is unsorted.
    show(QString(), [&] {
        picker->Button4Click();
        EXPECT_EQ(listRowIds(picker->ListView_Auswahl), (QStringList{"3", "100", "101"}));
        picker->ListView_AuswahlColumnClick(0);
        EXPECT_EQ(listRowIds(picker->ListView_Auswahl), (QStringList{"100", "101", "3"}));
        picker->ListView_AuswahlColumnClick(0);
        EXPECT_EQ(listRowIds(picker->ListView_Auswahl), (QStringList{"3", "101", "100"}));
    });
}

TEST_F(ItemPickerTest, SearchStopsAtAnEqualIdAndOffersNameMatchesOneByOne)
{
    struct Case {
        QString answer;
        QList<int> nextAnswers; // to each "  Next ?  "
        QString selected;
        QStringList messages;
    };
    const QString more = QStringLiteral("nothing more found !  ");
    const QList<Case> cases = {
        {"abc", {}, "abc", {}},
        {"ALPHA", {dlg::Ok, dlg::Ok}, "abc", {" 20  Alpha one     ", " abc  alpha two     ", more}},
        {"alpha", {dlg::Cancel}, "20", {" 20  Alpha one     "}},
        {"zzz", {}, QString(), {more}},
    };
    show(QString(), [&] {
        picker->PopupMenu1Popup();
        EXPECT_FALSE(picker->Searchby1->isEnabled());
        picker->Button_AIClick();
        picker->PopupMenu1Popup();
        EXPECT_TRUE(picker->Searchby1->isEnabled());
        for (const Case &c : cases) {
            picker->ListView_Auswahl->clearSelection();
            dialogs.clear();
            dialogs.answerInputQuery(true, c.answer);
            for (int answer : c.nextAnswers)
                dialogs.answerMessageBox(answer);
            if (c.messages.endsWith(more))
                dialogs.answerShowMessage();
            picker->Searchby1->trigger();
            EXPECT_EQ(dialogs.calls().first().caption, QStringLiteral(" ID /  AI NAME STRING"));
            EXPECT_EQ(dialogs.messages(), c.messages) << c.answer.toStdString();
            const QTreeWidgetItem *row = selectedRow(picker->ListView_Auswahl);
            EXPECT_EQ(row ? row->text(0) : QString(), c.selected) << c.answer.toStdString();
            EXPECT_EQ(picker->Button_OK->isEnabled(), row != nullptr);
        }
    });
}

TEST_F(ItemPickerTest, OkWritesTheCallersControlsByTheTable)
{
    struct Case {
        QString caller;
        QString id;                // of an AI
        QMap<QString, int> combos; // set before the picker is shown
        QMap<QString, QString> written;
    };
    const QString hint = QStringLiteral(" Alpha one ");
    const QList<Case> cases = {
        {"Button_Events_Global_CountDown_StartCond",
         "20",
         {},
         {{"Edit_Events_Global_CountDown_StartCond.text", "20"},
          {"Edit_Events_Global_CountDown_StartCond.hint", hint}}},
        {"Button_Events_Global_CountDown_StopCond",
         "20",
         {},
         {{"Edit_Events_Global_CountDown_StopCond.text", "20"}, {"Edit_Events_Global_CountDown_StopCond.hint", hint}}},
        {"Button_Events_Global_CountDown_Action",
         "20",
         {},
         {{"Edit_Events_Global_CountDown_Action.text", "20"}, {"Edit_Events_Global_CountDown_Action.hint", hint}}},
        {"ButtonStCon",
         "20",
         {{"ComboBox_StCon", 1}, {"ComboBox_Events_ZRC_working_action", 1}},
         {{"ComboBox_StCon.state", "if ssndead(20) enter"},
          {"ComboBox_StCon.tag", "20"},
          {"GroupBox_Events_ZRC_working_Action.title", "  SEAT -> IF SSN DEAD Alpha one "},
          {"ButtonStCon.hint", hint}}},
        {"ButtonStCon",
         "abc",
         {{"ComboBox_StCon", 2}},
         {{"ComboBox_StCon.state", "if ssnride(abc) enter"},
          {"ComboBox_StCon.tag", "0"},
          {"GroupBox_Events_ZRC_working_Action.title", "  MOVE -> IF SSN RIDE alpha two "},
          {"ButtonStCon.hint", " alpha two "}}},
        {"Button_weather_Start_C",
         "20",
         {{"ComboBox_weather_Start_C", 1}},
         {{"ComboBox_weather_Start_C.state", "if ssndead(20) enter"},
          {"Edit_weather_Start_C.text", "20"},
          {"Label_weater_ST_SSN_NAME.text", hint}}},
        {"Button_weather_Start_C", "20", {}, {}},
        {"Button_weather_End_C",
         "20",
         {{"ComboBox_weather_End_C", 2}},
         {{"ComboBox_weather_End_C.state", "if ssnride(20) enter"},
          {"Edit_weather_End_C.text", "20"},
          {"Label_weater_End_SSN_NAME.text", hint}}},
        {"Button_events_con_3", "20", {}, {{"Edit_events_con_3.text", "20"}, {"Edit_events_con_3.hint", hint}}},
        {"Button_events_act_2", "20", {}, {{"Edit_events_act_2.text", "20"}, {"Edit_events_act_2.hint", hint}}},
        {"Button_TimeChange",
         "20",
         {{"ComboBox1", 2}},
         {{"Edit_TimeChange.text", "20"}, {"Edit_TimeChange.hint", hint}, {"ComboBox1.state", "if ssnride(20) enter"}}},
        {"Button_TimeChange", "20", {}, {{"Edit_TimeChange.text", "20"}, {"Edit_TimeChange.hint", hint}}},
        {"Button_Elsewhere", "20", {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.caller.toStdString() + " " + c.id.toStdString());
        for (QComboBox *combo : window.findChildren<QComboBox *>())
            combo->setCurrentIndex(0);
        for (auto it = c.combos.begin(); it != c.combos.end(); ++it)
            window.findChild<QComboBox *>(it.key())->setCurrentIndex(it.value());
        for (QWidget *w : window.findChildren<QWidget *>()) {
            w->setToolTip(QString());
            setStateHint(w, QString());
        }
        for (QLineEdit *edit : window.findChildren<QLineEdit *>())
            edit->clear();
        const QMap<QString, QString> before = state();
        show(c.caller, [&] {
            picker->Button_AIClick();
            select(c.id);
            picker->Button_OKClick();
            EXPECT_FALSE(picker->isVisible());
        });
        EXPECT_EQ(changes(before, state()), c.written);
    }
}

TEST_F(ItemPickerTest, SettingAnEditRunsItsChangeHandler)
{
    auto *edit = control<QLineEdit>("Edit_events_con_1");
    QStringList seen;
    QObject::connect(edit, &QLineEdit::textChanged, edit, [&] { seen << edit->text() + edit->toolTip(); });
    show("Button_events_con_1", [&] {
        picker->Button_AIClick();
        select("20");
        picker->Button_OKClick();
    });
    // The handler already finds the name hint the generators read.
    EXPECT_EQ(seen, QStringList{"20 Alpha one "});
}

TEST_F(ItemPickerTest, MissingControlsAndNoRowWriteNothing)
{
    delete control<QLineEdit>("Edit_events_act_1");
    const QMap<QString, QString> before = state();
    show("Button_events_act_1", [&] {
        picker->Button_AIClick();
        picker->Button_OKClick(); // no row: the picker stays
        EXPECT_TRUE(picker->isVisible());
        select("20");
        picker->Button_OKClick();
        EXPECT_FALSE(picker->isVisible());
    });
    EXPECT_EQ(changes(before, state()), (QMap<QString, QString>{}));
}

TEST_F(ItemPickerTest, DoubleClickOnARowIsOk)
{
    show("Button_events_con_2", [&] {
        picker->Button_AIClick();
        QTreeWidget *list = picker->ListView_Auswahl;
        const QRect rect = list->visualItemRect(listRow(list, "abc"));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, rect.center());
        EXPECT_FALSE(picker->isVisible());
    });
    EXPECT_EQ(control<QLineEdit>("Edit_events_con_2")->text(), QStringLiteral("abc"));
}

TEST_F(ItemPickerTest, ClosingWithoutAStartConditionFallsBackToGameStart)
{
    auto *combo = control<QComboBox>("ComboBox_StCon");
    QList<int> handled;
    QObject::connect(combo, &QComboBox::activated, combo, [&](int index) { handled << index; });

    // Picked while the combo shows GAME START: nothing written, then the fall-back.
    combo->setCurrentIndex(0);
    show("ButtonStCon", [&] {
        picker->Button_AIClick();
        select("20");
        picker->Button_OKClick();
    });
    EXPECT_TRUE(stateHint(combo).isEmpty());
    EXPECT_EQ(handled, QList<int>{0});

    // Cancelled or closed with SSN DEAD chosen and no condition made.
    for (bool cancel : {true, false}) {
        handled.clear();
        combo->setCurrentIndex(1);
        show("ButtonStCon", [&] {
            if (cancel)
                QTest::mouseClick(picker->Button2, Qt::LeftButton);
        });
        EXPECT_EQ(combo->currentIndex(), 0);
        EXPECT_EQ(handled, QList<int>{0});
    }

    // A condition picked stays; other callers never touch the combo.
    handled.clear();
    combo->setCurrentIndex(1);
    show("ButtonStCon", [&] {
        picker->Button_AIClick();
        select("20");
        picker->Button_OKClick();
    });
    setStateHint(combo, QString());
    show("Button_TimeChange", [] {});
    EXPECT_EQ(combo->currentIndex(), 1);
    EXPECT_TRUE(handled.isEmpty());
}

} // namespace
