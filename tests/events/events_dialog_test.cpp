// The condition and action dialog as the EVENTS page opens it: what OK
// writes into the row and the store, the preset of a stored entry, the
// message list, the EVENT parameter and what Cancel leaves.

#include "tests/events/eventsfixture.h"

#include "core/helpers/listcolors.h"
#include "core/helpers/listviews.h"
#include "core/platform/paths.h"
#include "core/shared/tform_wave.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

namespace {

using events::EntryKind;

// Element names in document order, so that one comparison checks which children exist and how they
// are sorted.
QStringList childNames(const XmlNode &node)
{
    QStringList names;
    for (const XmlNode &child : node.children())
        names << child.nodeName();
    return names;
}

// The choices of a box in their order; the stored values of a condition refer to units by position
// in this order.
QStringList items(const QComboBox *box)
{
    QStringList list;
    for (int i = 0; i < box->count(); ++i)
        list << box->itemText(i);
    return list;
}

// The dialog marks a box through the Base colour of its palette: red for a stored choice it cannot
// find, cream otherwise.
QColor boxColor(const QComboBox *box)
{
    return box->palette().color(QPalette::Base);
}

// Type and entry positions in the event catalogue.
constexpr int kUnits = 3, kNear = 4;           // conditions
// In each of these lines the first number is the type's position and the others are entries within
// that type. A reordered catalogue would make the tests compose other entries.
constexpr int kActionUnits = 1, kKillUnit = 1; // actions
constexpr int kTextOutput = 4, kTextVar = 0, kText = 3;
constexpr int kEvents = 5, kResetEvent = 0;

TEST_F(EventsPageTest, NewConditionWritesItsTextsChoicesAndNextNumber)
{
    page->EVENTS_Show();
    newEvent(QStringLiteral("Alarm"));
    // A count other than 0 shows that the number comes from the store: 104 given out so far makes
    // the new condition 105, though it is the event's first.
    page->store().FConCount = 104;
    // The callback runs while the dialog is open, and OK follows it, as the accepted result below
    // confirms.
    composeNew(EntryKind::Condition, kUnits, kNear, [](TForm_Events *d) {
        EXPECT_EQ(d->Label_Var1->text(), QStringLiteral("AIV_SSN"));
        EXPECT_EQ(d->Label_Var2->text(), QStringLiteral("SSN"));
        EXPECT_EQ(d->Label_Var3->text(), QStringLiteral("DISTANCE"));
        EXPECT_FALSE(d->ComboBox_Var4->isEnabled());
        // Units are listed as ID, two spaces and name, after the fixed choice "player", which is
        // preselected. Alpha is therefore at position 1 and Bravo at 2.
        EXPECT_EQ(items(d->ComboBox_Var1), (QStringList{"player", "1001  Alpha", "1002  Bravo", "2001  Jeep"}));
        EXPECT_EQ(d->ComboBox_Var1->currentText(), QStringLiteral("player"));
        choose(d->ComboBox_Var1, QStringLiteral("1001  Alpha"));
        choose(d->ComboBox_Var2, QStringLiteral("1002  Bravo"));
        choose(d->ComboBox_Var3, QStringLiteral("50"));
        // Item 1 of this group negates the condition. Setting the index in code is followed by the
        // click handler, which turns the group's text red.
        d->RadioGroup_true->setItemIndex(1);
        d->RadioGroup_trueClick();
        EXPECT_EQ(textColor(d->RadioGroup_true), clRed);
        d->RadioGroup_logic->setItemIndex(1);
    });
    ASSERT_EQ(dialog->result(), QDialog::Accepted);
    const QString caption = QStringLiteral("NOT  'Alpha' is within 50m of 'Bravo'  OR");
    EXPECT_EQ(listRowIds(triggers()), (QStringList{caption, "<< New Trigger >>"}));
    // In order: type 3, entry 4, Alpha at position 1, Bravo at position 2, the distance 50, -1 for
    // the unused fourth box, 1 for each of the two radio groups, and the number 105.
    const QStringList values{"3", "4", "1", "2", "50", "-1", "1", "1", "105"};
    EXPECT_EQ(events::rowValues(triggers()->topLevelItem(0), 9), values);
    EXPECT_EQ(page->store().FConCount, 105);

    XmlNode condition = storeEvent(QStringLiteral("Ev_1"))
                            .findChild(QStringLiteral("CONDITION"))
                            .findChild(QStringLiteral("Condition_105"));
    ASSERT_TRUE(condition);
    EXPECT_EQ(childNames(condition).join(' '),
              QStringLiteral("VIEW ZRC Sub_0 Sub_1 Sub_2 Sub_3 Sub_4 Sub_5 Sub_6 Sub_7 Sub_8"));
    EXPECT_EQ(condition.childText(QStringLiteral("VIEW")), caption);
    // The script text holds the IDs and the bare call. The negation and the OR are not part of it;
    // they are kept in the caption and the values.
    EXPECT_EQ(condition.childText(QStringLiteral("ZRC")), QStringLiteral("ssnnearssn(1001,1002,50)"));
    for (int j = 0; j < 9; ++j)
        EXPECT_EQ(condition.childText(QStringLiteral("Sub_%1").arg(j)), values[j]) << j;

    // Editing it again keeps its number.
    select(triggers(), 0);
    // With -1 for type and entry the dialog keeps what it has preset from the stored values.
    compose(EntryKind::Condition, -1, -1, [](TForm_Events *d) {
        EXPECT_EQ(d->ComboBox_Var2->currentText(), QStringLiteral("1002  Bravo"));
        EXPECT_EQ(d->RadioGroup_logic->itemIndex(), 1);
        // The click handler is not called here, yet the caption loses its NOT: OK reads the
        // group's index itself.
        d->RadioGroup_true->setItemIndex(0);
    });
    EXPECT_EQ(triggers()->topLevelItem(0)->text(0), QStringLiteral("'Alpha' is within 50m of 'Bravo'  OR"));
    // An edited entry takes no new number, and its old element is not left beside a second one.
    EXPECT_EQ(page->store().FConCount, 105);
    EXPECT_EQ(childNames(storeEvent(QStringLiteral("Ev_1")).findChild(QStringLiteral("CONDITION"))),
              QStringList{"Condition_105"});
}

// A stored choice the map no longer offers shows red until the box is
// clicked; OK needs a type and an entry.
TEST_F(EventsPageTest, PresetMarksChoicesThatNoLongerExist)
{
    // Action_4 stores position 9 for the first box, past the end of its list, and 2 for the
    // fourth. Action_5 stores position 3, which is Jeep. The last value of each is its number.
    writeFile(storeFile(), "<EVENTS><Ev_1><NAME>A</NAME><ACTION><Action_4><VIEW>Kill 'Ghost'</VIEW>"
                           "<ZRC>Killssn(4711)</ZRC><Sub_0>1</Sub_0><Sub_1>1</Sub_1><Sub_2>9</Sub_2>"
                           "<Sub_3>-1</Sub_3><Sub_4>-1</Sub_4><Sub_5>2</Sub_5><Sub_6>4</Sub_6></Action_4>"
                           "<Action_5><VIEW>Kill 'Jeep'</VIEW><ZRC>Killssn(2001)</ZRC><Sub_0>1</Sub_0>"
                           "<Sub_1>1</Sub_1><Sub_2>3</Sub_2><Sub_3>-1</Sub_3><Sub_4>-1</Sub_4><Sub_5>-1</Sub_5>"
                           "<Sub_6>5</Sub_6></Action_5></ACTION></Ev_1></EVENTS>");
    page->EVENTS_Show();
    clickEvent(0);
    select(actions(), 0);
    compose(
        EntryKind::Action, -1, -1,
        [](TForm_Events *d) {
            EXPECT_EQ(d->ComboBox_trigger->currentText(), QStringLiteral("Units"));
            EXPECT_EQ(d->ComboBox_condition->currentText(), QStringLiteral("Kill Unit"));
            EXPECT_EQ(d->ComboBox_Var1->currentIndex(), -1);
            EXPECT_EQ(boxColor(d->ComboBox_Var1), clRed);
            // A stored -1 means that no choice was made, so the second box stays cream; the first
            // and the fourth have a stored choice that is not found.
            EXPECT_EQ(boxColor(d->ComboBox_Var2), clCream);
            EXPECT_EQ(boxColor(d->ComboBox_Var4), clRed);
            // A missing parameter choice does not block OK, because the type and the entry are
            // both set.
            EXPECT_TRUE(d->Button_OK->isEnabled());
            d->ComboBox_Var1Click(d->ComboBox_Var1);
            EXPECT_EQ(boxColor(d->ComboBox_Var1), clCream);
        },
        false);
    select(actions(), 1);
    compose(
        EntryKind::Action, -1, -1,
        [](TForm_Events *d) {
            // Positions count from 0: player, Alpha, Bravo, Jeep, so the stored 3 is Jeep.
            EXPECT_EQ(d->ComboBox_Var1->currentText(), QStringLiteral("2001  Jeep"));
            EXPECT_EQ(boxColor(d->ComboBox_Var1), clCream);
        },
        false);
    EXPECT_EQ(page->store().Tag, 0) << "Cancel writes nothing";

    // The last row is the placeholder for a new action, so the dialog opens without any preset.
    selectLast(actions());
    compose(
        EntryKind::Action, -1, -1,
        [](TForm_Events *d) {
            EXPECT_EQ(d->ComboBox_trigger->currentIndex(), -1);
            EXPECT_FALSE(d->ComboBox_condition->isEnabled());
            EXPECT_FALSE(d->Button_OK->isEnabled());
            // Choosing the type fills in no entry: the entry box still has index -1, so OK has to
            // wait for the second choice.
            d->ComboBox_trigger->setCurrentIndex(kActionUnits);
            d->ComboBox_triggerChange();
            EXPECT_EQ(d->ComboBox_condition->currentIndex(), -1);
            EXPECT_FALSE(d->Button_OK->isEnabled());
            d->ComboBox_condition->setCurrentIndex(kKillUnit);
            d->ComboBox_conditionChange();
            EXPECT_TRUE(d->Button_OK->isEnabled());
            EXPECT_EQ(d->windowTitle(), QStringLiteral("  Event Action"));
            // An action cannot be negated, so the dialog hides the group that conditions use for
            // it.
            EXPECT_TRUE(d->RadioGroup_true->isHidden());
        },
        false);
    EXPECT_EQ(listRowIds(actions()), (QStringList{"Kill 'Ghost'", "Kill 'Jeep'", "<< New Action >>"}));
}

TEST_F(EventsPageTest, TypedMessageJoinsTheMessageListOnce)
{
    page->EVENTS_Show();
    newEvent(QStringLiteral("Talk"));
    const QString message = QStringLiteral("Hold the bridge");
    // The first run starts without a message list and creates it; the second finds the message
    // there and must not add it again.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        composeNew(EntryKind::Action, kTextOutput, kText, [&](TForm_Events *d) {
            QComboBox *box = d->ComboBox_Var1;
            ASSERT_TRUE(box->isEditable());
            // Without a message list the box is a plain edit field.
            EXPECT_EQ(box->styleSheet().isEmpty(), run == 1);
            EXPECT_EQ(items(box), run == 0 ? QStringList() : QStringList{message});
            box->setEditText(message);
        });
        QTreeWidgetItem *row = actions()->topLevelItem(run);
        EXPECT_EQ(row->text(0), QStringLiteral("text \"Hold the bridge\""));
        // The stored position is 0 in both runs: a newly typed message is already counted as the
        // first entry of the list when its values are written.
        EXPECT_EQ(events::rowValue(row, 2), QStringLiteral("0"));
        XmlNode action = storeEvent(QStringLiteral("Ev_1"))
                             .findChild(QStringLiteral("ACTION"))
                             .findChild(QStringLiteral("Action_%1").arg(run + 1));
        EXPECT_EQ(action.childText(QStringLiteral("ZRC")), QStringLiteral("text(\"Hold the bridge\")"));
        EXPECT_EQ(fileBytes(events::messageListPath()), QByteArray("Hold the bridge\r\n"));
    }

    // A typed text that holds a token or a placeholder keeps it.
    composeNew(EntryKind::Action, kTextOutput, kTextVar, [](TForm_Events *d) {
        // The typed text contains what looks like a placeholder. Filling the second parameter into
        // the finished text could turn "%2" into "V5", so the text has to come through unchanged.
        d->ComboBox_Var1->setEditText(QStringLiteral("VAR %2 left"));
        choose(d->ComboBox_Var2, QStringLiteral("V5"));
    });
    const QTreeWidgetItem *row = actions()->topLevelItem(2);
    EXPECT_EQ(row->text(0), QStringLiteral("text \"VAR %2 left\" V5"));
    EXPECT_EQ(storeEvent(QStringLiteral("Ev_1"))
                  .findChild(QStringLiteral("ACTION"))
                  .findChild(QStringLiteral("Action_3"))
                  .childText(QStringLiteral("ZRC")),
              QStringLiteral("text#(\"VAR %2 left\",V5)"));
    // The new message is appended after the first one, in the order of use, each on a line ended
    // by CR LF.
    EXPECT_EQ(fileBytes(events::messageListPath()), QByteArray("Hold the bridge\r\nVAR %2 left\r\n"));
}

// Letter case is significant in messages: a typed text that differs from a
// listed one only in case stays as typed, on leaving the box and in what OK
// writes.
TEST_F(EventsPageTest, TypedMessageKeepsItsLetterCase)
{
    writeFile(events::messageListPath(), "Go\r\n");
    page->EVENTS_Show();
    newEvent(QStringLiteral("Talk"));
    composeNew(EntryKind::Action, kTextOutput, kText, [](TForm_Events *d) {
        QComboBox *box = d->ComboBox_Var1;
        ASSERT_EQ(items(box), QStringList{"Go"});
        // The box is emptied first so that the keys give exactly "go", without a preselected "Go"
        // in front.
        box->setEditText(QString());
        // Real key events are used because they run the box's completion, which setEditText does
        // not. Qt's default completer for an editable combo box ignores case and could take the
        // listed "Go" instead.
        QTest::keyClicks(box, QStringLiteral("go"));
        // The focus-out event is sent by hand, so the check does not depend on the test window
        // having the focus.
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(box, &out);
        EXPECT_EQ(box->currentText(), QStringLiteral("go"));
    });
    EXPECT_EQ(storeEvent(QStringLiteral("Ev_1"))
                  .findChild(QStringLiteral("ACTION"))
                  .findChild(QStringLiteral("Action_1"))
                  .childText(QStringLiteral("ZRC")),
              QStringLiteral("text(\"go\")"));
    // The two spellings count as different messages, so the list now holds both.
    EXPECT_EQ(fileBytes(events::messageListPath()), QByteArray("Go\r\ngo\r\n"));
}

TEST_F(EventsPageTest, ResetEventMarksTheEventNeeded)
{
    writeFile(storeFile(), "<EVENTS><Ev_101><NAME>Alarm</NAME><once>1</once><need>0</need></Ev_101>"
                           "<Ev_102><NAME>Quiet</NAME><once>0</once><need>0</need></Ev_102></EVENTS>");
    page->EVENTS_Show();
    // The second event, Quiet, is selected and will own the action. The event to be reset is the
    // other one.
    clickEvent(1);
    // Alarm runs once and is offered; Quiet has once at 0 and is not.
    composeNew(EntryKind::Action, kEvents, kResetEvent,
               [](TForm_Events *d) { EXPECT_EQ(items(d->ComboBox_Var1), QStringList{"Alarm  Ev_101"}); });
    EXPECT_EQ(actions()->topLevelItem(0)->text(0), QStringLiteral("Reset Event Alarm  Ev_101"));
    // The store has no Count element, so numbering goes on from 100 and the first action is number
    // 101.
    XmlNode action = storeEvent(QStringLiteral("Ev_102"))
                         .findChild(QStringLiteral("ACTION"))
                         .findChild(QStringLiteral("Action_101"));
    EXPECT_EQ(action.childText(QStringLiteral("ZRC")), QStringLiteral("reset(Ev_101)"));
    // The need mark goes to the event being reset, in the store and in value 5 of its row; the
    // event that owns the action keeps 0.
    EXPECT_EQ(storeEvent(QStringLiteral("Ev_101")).childText(QStringLiteral("need")), QStringLiteral("1"));
    EXPECT_EQ(events::rowValue(eventsList()->topLevelItem(0), 5), QStringLiteral("1"));
    EXPECT_EQ(storeEvent(QStringLiteral("Ev_102")).childText(QStringLiteral("need")), QStringLiteral("0"));

    // No event to reset: the box is empty and no element is addressed by an
    // empty name.
    events::setRowValue(eventsList()->topLevelItem(0), 1, QStringLiteral("0"));
    // Counted before the dialog is used, so that an element created under the root by mistake
    // would show.
    const int children = storeRoot().childCount();
    composeNew(EntryKind::Action, kEvents, kResetEvent,
               [](TForm_Events *d) { EXPECT_EQ(d->ComboBox_Var1->count(), 0); });
    EXPECT_EQ(storeRoot().childCount(), children);
    // The action is still added. Its caption ends in the space before the missing name.
    EXPECT_EQ(actions()->topLevelItem(1)->text(0), QStringLiteral("Reset Event "));
}

// A new entry cancelled, or a copy cancelled, leaves no row; only the copy
// has given out its number.
TEST_F(EventsPageTest, CancelLeavesNoRow)
{
    page->EVENTS_Show();
    newEvent(QStringLiteral("E"));
    // The final false closes the dialog with Cancel, and the number is not taken: the count stays
    // 0, so the accepted condition after it gets 1.
    composeNew(EntryKind::Condition, 0, 0, nullptr, false);
    EXPECT_EQ(listRowIds(triggers()), QStringList{"<< New Trigger >>"});
    EXPECT_EQ(page->store().FConCount, 0);
    composeNew(EntryKind::Condition, 0, 0, nullptr);
    const QString previous = QStringLiteral("Previous EVENT was true  AND");
    EXPECT_EQ(listRowIds(triggers()), (QStringList{previous, "<< New Trigger >>"}));

    select(triggers(), 0);
    // The answer has to be waiting before the copy command, which opens the dialog and returns
    // only after it is closed.
    dialogs.answerShowModal([](QDialog *d) { static_cast<TForm_Events *>(d)->Button_cancel->click(); });
    page->Button_events_tr_copyClick();
    EXPECT_EQ(listRowIds(triggers()), (QStringList{previous, "<< New Trigger >>"}));
    // The accepted condition took 1 and the cancelled copy 2. The number 2 is not given back.
    EXPECT_EQ(page->store().FConCount, 2);

    select(triggers(), 0);
    dialogs.answerShowModal([](QDialog *d) { static_cast<TForm_Events *>(d)->Button_OK->click(); });
    page->Button_events_tr_copyClick();
    EXPECT_EQ(listRowIds(triggers()), (QStringList{previous, previous, "<< New Trigger >>"}));
    // The accepted copy gets 3, so the store holds Condition_1 and Condition_3 with a gap between
    // them. Value 8 of a condition is its number.
    EXPECT_EQ(events::rowValue(triggers()->topLevelItem(1), 8), QStringLiteral("3"));
    EXPECT_EQ(childNames(storeEvent(QStringLiteral("Ev_1")).findChild(QStringLiteral("CONDITION"))),
              (QStringList{"Condition_1", "Condition_3"}));
}

// The sound button's picker hands its choice back; the dialog puts it into
// the value box labelled "WAV" only, by name, a new name as a new entry.
TEST_F(EventsPageTest, ThePickedSoundGoesIntoTheValueBoxLabelledWav)
{
    // The dialog is never handed this picker, but its sound button opens it, so the picker has to
    // exist before the button is used.
    TForm_wave picker(project);
    TestSound sound;
    // The picker keeps its favourites in the data folder's bin.
    QDir().mkpath(paths::binFolder());
    // The first box has another label and serves as the control: its selection and its two entries
    // must be the same after every case.
    dialog->Label_Var1->setText(QStringLiteral("NUMBER"));
    dialog->ComboBox_Var1->clear();
    dialog->ComboBox_Var1->addItems({"1", "2"});
    dialog->Label_Var2->setText(QStringLiteral("WAV"));
    QComboBox *box = dialog->ComboBox_Var2;
    box->clear();

    struct Case {
        int row; // of the picker's list; -1 closes it without OK
        // What the WAV box must show after the picker has closed: its current index and its number
        // of entries.
        int index;
        int count;
    };
    QString first, second;
    // Row 0 is already in the box at index 1, so the count stays 3. Row 1 is new and is added at
    // index 3, making 4. Picked again it is found and not added twice. Closing without OK changes
    // nothing.
    const Case cases[] = {{0, 1, 3}, {1, 3, 4}, {1, 3, 4}, {-1, 3, 4}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.row);
        dialogs.answerShowModal([&](QDialog *) {
            EXPECT_EQ(picker.Button1->text(), QStringLiteral("OK(take)"));
            // The names are read from the open picker instead of being assumed. The box is filled
            // here, before the first choice is handed back, so that one name is known and the
            // other is new.
            if (first.isEmpty()) {
                first = picker.ListBox1->item(0)->text();
                second = picker.ListBox1->item(1)->text();
                box->addItems({"a.wav", first, "b.wav"});
                box->setCurrentIndex(0);
            }
            if (c.row < 0)
                return;
            picker.ListBox1->setCurrentRow(c.row);
            picker.Button1->click();
        });
        dialog->Button_SoundClick();
        EXPECT_EQ(box->currentIndex(), c.index);
        EXPECT_EQ(box->count(), c.count);
        EXPECT_EQ(dialog->ComboBox_Var1->currentIndex(), 0);
        EXPECT_EQ(dialog->ComboBox_Var1->count(), 2);
    }
    EXPECT_EQ(box->itemText(1), first);
    // A new name goes to the end and is not sorted in: a.wav, the first sound, b.wav, the second
    // sound.
    EXPECT_EQ(box->itemText(3), second);
}

} // namespace
