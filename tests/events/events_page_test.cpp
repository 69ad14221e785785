// The EVENTS page over a map of its own: the store through its file, the
// events, their flags, conditions and actions through the page's commands
// and the recording dialogs.

#include "tests/events/eventsfixture.h"

#include "core/helpers/listviews.h"
#include "core/platform/textfile.h"
#include "scripts/scriptfiles.h"
#include "scripts/tform_quillet.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QTest>

namespace {

using events::EntryKind;

// The placeholder rows close their lists and stand for a new entry. They count as rows, so the
// expected lists below include them.
const QString kNewEvent = QStringLiteral("<< New Event >>");
const QString kNewTrigger = QStringLiteral("<< New Trigger >>");
const QString kNewAction = QStringLiteral("<< New Action >>");

// A stored condition or action: its text and values, the last its number.
QByteArray entry(const char *kind, int number, const char *view, int values)
{
    const QByteArray name = kind + QByteArray("_") + QByteArray::number(number);
    QByteArray xml = "<" + name + "><VIEW>" + view + "</VIEW><ZRC>z</ZRC>";
    // The values before the last are 0 and the last is the number: entry("Condition", 7, "Seven",
    // 9) gives Sub_0 to Sub_7 as 0 and Sub_8 as 7. Conditions have nine values, actions seven.
    for (int j = 0; j < values; ++j)
        xml += "<Sub_" + QByteArray::number(j) + ">" + (j == values - 1 ? QByteArray::number(number) : "0") + "</Sub_"
               + QByteArray::number(j) + ">";
    return xml + "</" + name + ">";
}

// Gives the children in document order, which the tests on moving, copying and deleting compare
// with the rows.
QStringList childNames(const XmlNode &node)
{
    QStringList names;
    for (const XmlNode &child : node.children())
        names << child.nodeName();
    return names;
}

TEST_F(EventsPageTest, NewStoreIsWrittenWithItsFirstEventAndReadBackInOrder)
{
    page->EVENTS_Show();
    EXPECT_EQ(listRowIds(eventsList()), QStringList{kNewEvent});
    EXPECT_TRUE(QFileInfo(events::eventsFolder()).isDir());
    EXPECT_TRUE(page->GroupBox61->isHidden());
    // Nothing changed, nothing written.
    page->PageControl_EventsChanging();
    // Showing the page creates the folder, but the file has to wait for a change.
    EXPECT_FALSE(QFileInfo::exists(storeFile()));

    // Without a name of its own the helper accepts the proposal, which is built from the next
    // event number.
    newEvent();
    EXPECT_EQ(dialogs.proposals(), QStringList{"EVENT_1"});
    EXPECT_EQ(dialogs.calls().value(0).caption, QStringLiteral("EVENT Name Edit"));
    EXPECT_EQ(dialogs.calls().value(0).text, QStringLiteral("EVENT Name"));
    EXPECT_EQ(listRowIds(eventsList()), (QStringList{"EVENT_1", kNewEvent}));
    QTreeWidgetItem *row = eventsList()->topLevelItem(0);
    EXPECT_TRUE(row->isSelected());
    // The values follow the order in the file: element name, once, delay, reset, constant, need. A
    // new event runs once and has the rest at 0.
    EXPECT_EQ(events::rowValues(row, 6), (QStringList{"Ev_1", "1", "0", "0", "0", "0"}));
    EXPECT_EQ(page->GroupBox61->title(), QStringLiteral("  EVENT_1  "));
    EXPECT_FALSE(page->GroupBox61->isHidden());
    EXPECT_TRUE(page->CheckBox_events_once->isChecked());
    // A delay of 0 is shown as the entry OFF, not as a number.
    EXPECT_EQ(page->ComboBox_events_reset->currentText(), QStringLiteral("OFF"));
    EXPECT_FALSE(page->CheckBox_events_constand->isChecked());
    EXPECT_EQ(listRowIds(triggers()), QStringList{kNewTrigger});
    EXPECT_EQ(listRowIds(actions()), QStringList{kNewAction});

    page->PageControl_EventsChanging();
    const QByteArray bytes = storeBytes();
    // The comparison fixes the declaration, the CR LF line ends, the tabs and the order of the
    // elements, with Count after the events. It stops at the event count and leaves the rest of
    // the file open.
    EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<EVENTS>\r\n\t<Ev_1>\r\n"
                                 "\t\t<NAME>EVENT_1</NAME>\r\n\t\t<once>1</once>\r\n\t\t<delay>0</delay>\r\n"
                                 "\t\t<reset>0</reset>\r\n\t\t<constant>0</constant>\r\n\t\t<need>0</need>\r\n"
                                 "\t</Ev_1>\r\n\t<Count>\r\n\t\t<EventCount>1</EventCount>"))
        << bytes.toStdString();

    // The file was written on leaving, so this reads it back. No event is selected after reading,
    // hence the empty condition list and the hidden group.
    page->EVENTS_Show();
    EXPECT_EQ(listRowIds(eventsList()), (QStringList{"EVENT_1", kNewEvent}));
    EXPECT_TRUE(triggers()->topLevelItemCount() == 0 && page->GroupBox61->isHidden());

    // Leaving without a change does not touch the file.
    QFile::remove(storeFile());
    // The file has been removed, so any write on leaving would bring it back and be noticed.
    page->PageControl_EventsChanging();
    EXPECT_FALSE(QFileInfo::exists(storeFile()));
}

TEST_F(EventsPageTest, FailedSaveIsReportedAndKeepsTheEditsForTheNextTry)
{
    page->EVENTS_Show();
    newEvent(QStringLiteral("Alarm"));
    {
        // Writes fail only while this object lives. The block ends before the last attempt, which
        // has to succeed.
        textfile::testing::WriteFault fault(0);
        dialogs.answerMessageBox(dlg::Ok);
        page->PageControl_EventsChanging();
        dialogs.answerMessageBox(dlg::Ok);
        // Showing the page tries to save the open edits first, which explains the second message.
        // As that fails too, the store must not be read anew, or Alarm would be lost.
        page->EVENTS_Show();
    }
    // Call 0 was the question for the event's name, so the first failure is call 1. The list of
    // messages counts message boxes alone and starts at 0.
    EXPECT_EQ(dialogs.calls().value(1).caption, QStringLiteral("  Save failed !!"));
    EXPECT_TRUE(dialogs.messages().value(0).contains(QLatin1String("map.xml")));
    EXPECT_EQ(dialogs.messages().size(), 2);
    EXPECT_FALSE(QFileInfo::exists(storeFile()));
    EXPECT_EQ(listRowIds(eventsList()), (QStringList{"Alarm", kNewEvent}));
    // The failed attempts left the store marked as changed; otherwise leaving would write nothing
    // here.
    page->PageControl_EventsChanging();
    EXPECT_TRUE(storeBytes().contains("<NAME>Alarm</NAME>"));
}

TEST_F(EventsPageTest, StoreWithoutCountNumbersOnFromOneHundred)
{
    writeFile(storeFile(), "<EVENTS><Ev_1><NAME>Old</NAME><once>1</once></Ev_1></EVENTS>");
    page->EVENTS_Show();
    // Without a Count element the new event gets 101. Counting from 0 would give out Ev_1 a second
    // time.
    newEvent();
    EXPECT_EQ(listRowIds(eventsList()), (QStringList{"Old", "EVENT_101", kNewEvent}));
    page->SaveEventsFile();
    EXPECT_TRUE(storeBytes().contains("<EventCount>101</EventCount>")) << storeBytes().toStdString();
}

TEST_F(EventsPageTest, DeletingEveryEventDeletesTheFileOnLeaving)
{
    writeFile(storeFile(), "<EVENTS><Ev_1><NAME>A</NAME></Ev_1><Ev_2><NAME>B</NAME></Ev_2></EVENTS>");
    page->EVENTS_Show();
    // After the Cancel answer both events and the placeholder row are still there, three rows in
    // all.
    dialogs.answerMessageBox(dlg::Cancel);
    page->DeleteAllClick();
    EXPECT_EQ(eventsList()->topLevelItemCount(), 3);
    dialogs.answerMessageBox(dlg::Ok);
    page->DeleteAllClick();
    EXPECT_EQ(dialogs.calls().value(1).text, QStringLiteral("Do you want delete all EVENTS ??    "));
    EXPECT_EQ(dialogs.calls().value(1).caption, QStringLiteral(" Delete All Events ?"));
    EXPECT_EQ(listRowIds(eventsList()), QStringList{kNewEvent});
    // Nothing left to delete: no question.
    page->DeleteAllClick();

    // Leaving with an emptied store removes the file; no file with an empty root is written.
    page->PageControl_EventsChanging();
    EXPECT_FALSE(QFileInfo::exists(storeFile()));
    writeFile(storeFile(), "kept");
    // Nothing has changed since the last leaving, so a file that has appeared under this name in
    // the meantime is neither deleted nor overwritten.
    page->PageControl_EventsChanging();
    EXPECT_EQ(storeBytes(), QByteArray("kept"));
}

TEST_F(EventsPageTest, StoreThatDoesNotParseIsShownAndNeverSavedOrDeleted)
{
    // Ev_1 is not closed, so the parser meets the wrong end tag on the third line, the number the
    // message has to name.
    const QByteArray damaged = "<EVENTS>\r\n<Ev_1><NAME>A</NAME>\r\n</EVENTS>\r\n";
    writeFile(storeFile(), damaged);
    dialogs.answerMessageBox(dlg::Ok);
    page->EVENTS_Show();
    const QString message = dialogs.messages().value(0);
    EXPECT_TRUE(message.contains(QLatin1String("map.xml")) && message.contains(QLatin1String("line 3")))
        << message.toStdString();
    // Not even the placeholder row is shown, so no event can be added to a store that was not
    // read.
    EXPECT_EQ(eventsList()->topLevelItemCount(), 0);
    // Both ways to a save are tried, the direct call and the change of project. The file has to
    // stay the same byte for byte.
    page->SaveEventsFile();
    page->projectReset();
    EXPECT_EQ(storeBytes(), damaged);
}

// The events belong to the map they were read for: another map's open saves
// them to their own file and never touches the next map's.
TEST_F(EventsPageTest, OpeningAnotherMapSavesTheChangedEventsToTheirOwnFile)
{
    const QString other = events::storePath(QStringLiteral("other.ktv"));
    // The next map already has events, so a save that went to the wrong file would destroy them
    // visibly.
    const QByteArray theirs = "<EVENTS><Ev_5><NAME>Theirs</NAME></Ev_5></EVENTS>";
    writeFile(other, theirs);
    page->EVENTS_Show();
    newEvent(QStringLiteral("Alarm"));
    // Shown again by the program (an undo does): the edits are kept.
    page->EVENTS_Show();
    EXPECT_EQ(listRowIds(eventsList()), (QStringList{"Alarm", kNewEvent}));
    clickEvent(0);
    dialogs.answerInputQuery(true, QStringLiteral("Alarm!"));
    page->Rename2Click();

    // The project carries the new name before the page is told. The page must therefore save to
    // the path it read from, not to one worked out from the project at this moment.
    project.fileName = QStringLiteral("other.ktv");
    page->projectReset();
    EXPECT_EQ(eventsList()->topLevelItemCount(), 0);
    EXPECT_TRUE(fileBytes(events::storePath(QStringLiteral("map.ktv"))).contains("<NAME>Alarm!</NAME>"));
    EXPECT_EQ(fileBytes(other), theirs);
    // After the reset the page holds no events. A save now must not put an empty store in the
    // place of the next map's.
    page->SaveEventsFile();
    EXPECT_EQ(fileBytes(other), theirs);

    page->EVENTS_Show();
    EXPECT_EQ(listRowIds(eventsList()), (QStringList{"Theirs", kNewEvent}));
    // Emptied and replaced: its own file goes, the next map's stays.
    dialogs.answerMessageBox(dlg::Ok);
    page->DeleteAllClick();
    project.fileName = QStringLiteral("map.ktv");
    // The same order the other way round: the emptied store removes other.xml, although the
    // project is already called map.ktv.
    page->projectReset();
    EXPECT_FALSE(QFileInfo::exists(other));
    EXPECT_TRUE(storeBytes().contains("<NAME>Alarm!</NAME>"));
}

TEST_F(EventsPageTest, StoreFileOfNamesWithTwoDotsAndWithoutOne)
{
    // The part before the last dot is kept, so "desert.storm.ktv" gives "desert.storm.xml". A name
    // without a dot leaves nothing to keep, and the file is called "xml".
    const struct {
        const char *project;
        const char *store;
    } cases[] = {{"desert.storm.ktv", "desert.storm.xml"}, {"map", "xml"}};
    for (const auto &c : cases) {
        project.fileName = QString::fromLatin1(c.project);
        // Showing the page under a new file name switches to that map's store; the new event then
        // makes it a changed one that gets written.
        page->EVENTS_Show();
        newEvent();
        page->SaveEventsFile();
        EXPECT_TRUE(QFileInfo::exists(events::eventsFolder() + QLatin1Char('/') + QLatin1String(c.store))) << c.project;
    }
}

TEST_F(EventsPageTest, RenameTakesOnlyANewNonEmptyName)
{
    writeFile(storeFile(), "<EVENTS><Ev_1><NAME>Alarm</NAME></Ev_1></EVENTS>");
    page->EVENTS_Show();
    clickEvent(0);
    // A cancelled, an empty and an equal name leave the event alone. A change of letter case alone
    // counts as a new name. The order matters: the accepted case is last, so the earlier ones must
    // find the store unchanged.
    const struct {
        bool ok;
        const char *text;
        const char *name;
    } cases[] = {
        {false, "Other", "Alarm"},
        {true, "", "Alarm"},
        {true, "Alarm", "Alarm"},
        {true, "ALARM", "ALARM"},
    };
    for (const auto &c : cases) {
        dialogs.answerInputQuery(c.ok, QString::fromLatin1(c.text));
        page->Rename2Click();
        EXPECT_EQ(eventsList()->topLevelItem(0)->text(0), QLatin1String(c.name)) << c.text;
        EXPECT_EQ(storeEvent(QStringLiteral("Ev_1")).childText(QStringLiteral("NAME")), QLatin1String(c.name));
        // Tag is the store's mark for unsaved changes: 0 through the three refused names, 1 after
        // ALARM.
        EXPECT_EQ(page->store().Tag, QLatin1String(c.name) == QLatin1String("ALARM") ? 1 : 0) << c.text;
    }
    // Neither the new-event row nor no row asks for a name.
    selectLast(eventsList());
    page->Rename2Click();
    select(eventsList(), -1);
    page->Rename2Click();
}

TEST_F(EventsPageTest, CopyStandsAtTheEndUntilTheStoreIsShownAgain)
{
    // The event count is 3, so the copy becomes Ev_4. The second event carries a condition and
    // once at 0 to show that both are copied.
    writeFile(storeFile(), "<EVENTS><Ev_1><NAME>A</NAME></Ev_1><Ev_2><NAME>B</NAME><once>0</once><CONDITION>"
                               + entry("Condition", 7, "Seven", 9)
                               + "</CONDITION></Ev_2>"
                                 "<Ev_3><NAME>C</NAME></Ev_3><Count><EventCount>3</EventCount></Count></EVENTS>");
    page->EVENTS_Show();
    clickEvent(1);
    // Cancelling the question for a name does not cancel the copy; it only keeps the original's
    // name.
    dialogs.answerInputQuery(false);
    page->Button_events_CopyClick();
    EXPECT_EQ(dialogs.proposals(), QStringList{"B"});
    // In the list the copy stands after C, while the store has it right behind its original. The
    // reading further down shows A, B, B, C for that reason.
    EXPECT_EQ(listRowIds(eventsList()), (QStringList{"A", "B", "C", "B", kNewEvent}));
    QTreeWidgetItem *copy = eventsList()->topLevelItem(3);
    EXPECT_TRUE(copy->isSelected());
    EXPECT_EQ(events::rowValues(copy, 2), (QStringList{"Ev_4", "0"}));
    // The lists show the copy, the event the next commands act on.
    EXPECT_EQ(listRowIds(triggers()), (QStringList{"Seven", kNewTrigger}));
    EXPECT_EQ(page->GroupBox61->title(), QStringLiteral("  B  "));

    page->PageControl_EventsChanging();
    page->EVENTS_Show();
    EXPECT_EQ(listRowIds(eventsList()), (QStringList{"A", "B", "B", "C", kNewEvent}));
    EXPECT_EQ(childNames(storeRoot()).join(' '), QStringLiteral("Ev_1 Ev_2 Ev_4 Ev_3 Count"));
    // The condition keeps its element name in the copy, so a condition number can occur in more
    // than one event.
    EXPECT_EQ(storeEvent(QStringLiteral("Ev_4"))
                  .findChild(QStringLiteral("CONDITION"))
                  .findChild(QStringLiteral("Condition_7"))
                  .childText(QStringLiteral("VIEW")),
              QStringLiteral("Seven"));
}

TEST_F(EventsPageTest, MovesTradePlacesAndDoNothingAtTheEnds)
{
    writeFile(storeFile(), "<EVENTS><Ev_1><NAME>A</NAME></Ev_1><Ev_2><NAME>B</NAME></Ev_2>"
                           "<Ev_3><NAME>C</NAME></Ev_3></EVENTS>");
    page->EVENTS_Show();
    // Row 3 is the placeholder, which cannot move in either direction. Row 2 cannot go down
    // because only the placeholder follows.
    const struct {
        int row;
        bool up;
    } ends[] = {{0, true}, {2, false}, {3, true}, {3, false}};
    for (const auto &c : ends) {
        select(eventsList(), c.row);
        c.up ? page->Button_upClick() : page->ButtonDownClick();
        EXPECT_EQ(listRowIds(eventsList()), (QStringList{"A", "B", "C", kNewEvent})) << c.row << c.up;
    }
    // Refused moves do not mark the store as changed.
    EXPECT_EQ(page->store().Tag, 0);
    EXPECT_TRUE(page->Button_up->isEnabled() && page->ButtonDown->isEnabled());

    // C goes up from row 2, giving A, C, B, and the selection goes with it.
    select(eventsList(), 2);
    page->Button_upClick();
    EXPECT_EQ(listRowIds(eventsList()), (QStringList{"A", "C", "B", kNewEvent}));
    EXPECT_TRUE(eventsList()->topLevelItem(1)->isSelected());
    // A goes down from row 0, giving C, A, B.
    select(eventsList(), 0);
    page->ButtonDownClick();
    EXPECT_EQ(listRowIds(eventsList()), (QStringList{"C", "A", "B", kNewEvent}));
    // The elements trade places as the rows do, since reading takes the order from the file. Count
    // stays behind the events.
    EXPECT_EQ(childNames(storeRoot()).join(' '), QStringLiteral("Ev_3 Ev_1 Ev_2 Count"));
    EXPECT_TRUE(page->Button_up->isEnabled() && page->ButtonDown->isEnabled());
}

TEST_F(EventsPageTest, DeletesOfEventsConditionsAndActions)
{
    // The numbers 3, 5 and 7 differ from the row positions, so deleting by row instead of by
    // number would hit the wrong element.
    writeFile(storeFile(), "<EVENTS><Ev_1><NAME>A</NAME><CONDITION>" + entry("Condition", 3, "Three", 9)
                               + entry("Condition", 5, "Five", 9) + entry("Condition", 7, "Seven", 9)
                               + "</CONDITION><ACTION>" + entry("Action", 2, "Two", 7)
                               + "</ACTION></Ev_1><Ev_2><NAME>B</NAME></Ev_2><Count><ConCount>7</ConCount></Count>"
                                 "</EVENTS>");
    page->EVENTS_Show();
    clickEvent(0);
    // This node refers to the live store: the deletions below show through it without reading it
    // again.
    XmlNode a = storeEvent(QStringLiteral("Ev_1"));
    select(triggers(), 1);
    page->Button_events_tr_delClick();
    EXPECT_EQ(listRowIds(triggers()), (QStringList{"Three", "Seven", kNewTrigger}));
    EXPECT_EQ(childNames(a.findChild(QStringLiteral("CONDITION"))).join(' '),
              QStringLiteral("Condition_3 Condition_7"));

    // The only action goes with its container; the key works whatever the shift.
    select(actions(), 0);
    page->ListView_actionKeyDown(Qt::Key_Delete);
    EXPECT_EQ(listRowIds(actions()), QStringList{kNewAction});
    // An empty container is removed too and not left in the event.
    EXPECT_FALSE(a.hasChild(QStringLiteral("ACTION")));
    page->Button_events_ac_delAllClick(); // nothing to delete: no question

    dialogs.answerMessageBox(dlg::Ok);
    page->Button_events_tr_delAllClick();
    // That this is call 0 also shows that deleting all from the empty action list asked nothing.
    EXPECT_EQ(dialogs.calls().value(0).text, QStringLiteral("Do you want delete all CONDITION events ??    "));
    EXPECT_EQ(dialogs.calls().value(0).caption, QStringLiteral(" Delete All Condition Events ?"));
    EXPECT_FALSE(a.hasChild(QStringLiteral("CONDITION")));

    // A new condition takes the next number and its container comes back last.
    composeNew(EntryKind::Condition, 0, 0, nullptr);
    EXPECT_EQ(childNames(a).last(), QStringLiteral("CONDITION"));
    // Deleting did not lower the count of 7, so the new condition is 8 although the event had no
    // conditions left.
    EXPECT_EQ(childNames(a.findChild(QStringLiteral("CONDITION"))), QStringList{"Condition_8"});

    // Deleting an event leaves nothing selected: the group is hidden and the condition list is
    // emptied, with no move to the neighbouring row.
    select(eventsList(), 1);
    page->ListView_eventsKeyDown(Qt::Key_Delete);
    EXPECT_EQ(listRowIds(eventsList()), (QStringList{"A", kNewEvent}));
    EXPECT_FALSE(storeEvent(QStringLiteral("Ev_2")));
    EXPECT_EQ(selectedRow(eventsList()), nullptr);
    EXPECT_TRUE(page->GroupBox61->isHidden());
    EXPECT_EQ(triggers()->topLevelItemCount(), 0);
}

// The flags are stored from the user's change only: the page sets them as it
// shows an event, and that stores nothing.
TEST_F(EventsPageTest, FlagsAreStoredOnlyFromTheUsersChange)
{
    writeFile(storeFile(), "<EVENTS><Ev_1><NAME>A</NAME><once>1</once><delay>0</delay><reset>0</reset>"
                           "<constant>0</constant></Ev_1><Ev_2><NAME>B</NAME><once>0</once><delay>30</delay>"
                           "<reset>1</reset><constant>1</constant></Ev_2></EVENTS>");
    page->show();
    // The boxes below are given the keyboard focus before they are clicked, and a widget gets it
    // only in an active window. The test stops here if the window does not appear.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
    page->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(page.get()));
    // The focus is kept on the list, away from the flags, while the page sets them for the
    // selected event.
    eventsList()->setFocus();

    clickEvent(1);
    // With once off, the delay box, its label and the constant box are disabled, but they still
    // show the stored 30 and the checked state.
    EXPECT_FALSE(page->CheckBox_events_once->isChecked());
    EXPECT_EQ(page->ComboBox_events_reset->currentText(), QStringLiteral("30"));
    EXPECT_TRUE(page->CheckBox_events_constand->isChecked());
    for (QWidget *w :
         std::initializer_list<QWidget *>{page->ComboBox_events_reset, page->Label100, page->CheckBox_events_constand})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    clickEvent(0);
    EXPECT_TRUE(page->ComboBox_events_reset->isEnabled() && page->CheckBox_events_constand->isEnabled());
    // A change made in code, without the focus on the box: it must reach neither the store nor its
    // mark for changes.
    page->CheckBox_events_constand->setChecked(true);
    EXPECT_EQ(page->store().Tag, 0);
    EXPECT_EQ(storeEvent(QStringLiteral("Ev_1")).childText(QStringLiteral("constant")), QStringLiteral("0"));

    // Put back to unchecked so that the user's click below switches it on.
    page->CheckBox_events_constand->setChecked(false);

    XmlNode a = storeEvent(QStringLiteral("Ev_1"));
    QTreeWidgetItem *row = eventsList()->topLevelItem(0);
    page->CheckBox_events_constand->setFocus();
    page->CheckBox_events_constand->click();
    EXPECT_EQ(a.childText(QStringLiteral("constant")), QStringLiteral("1"));
    // The row keeps its own copy of the flags, and a stored change has to reach both the row and
    // the element.
    EXPECT_EQ(events::rowValue(row, 4), QStringLiteral("1"));
    page->CheckBox_events_once->setFocus();
    // Switching once off disables the constant box at once, without selecting the event again. The
    // second click brings the event back to once.
    page->CheckBox_events_once->click();
    EXPECT_EQ(a.childText(QStringLiteral("once")), QStringLiteral("0"));
    EXPECT_EQ(events::rowValue(row, 1), QStringLiteral("0"));
    EXPECT_FALSE(page->CheckBox_events_constand->isEnabled());
    page->CheckBox_events_once->click();
    EXPECT_EQ(a.childText(QStringLiteral("once")), QStringLiteral("1"));

    const struct {
        int index;
        const char *delay, *reset;
    } times[] = {{30, "30", "1"}, {0, "0", "0"}};
    // One choice writes two elements: index 30 gives delay 30 and reset 1, index 0 gives delay 0
    // and reset 0. Setting the index in code needs the handler call after it.
    for (const auto &t : times) {
        page->ComboBox_events_reset->setCurrentIndex(t.index);
        page->ComboBox_events_resetClick();
        EXPECT_EQ(a.childText(QStringLiteral("delay")), QLatin1String(t.delay));
        EXPECT_EQ(a.childText(QStringLiteral("reset")), QLatin1String(t.reset));
        EXPECT_EQ(events::rowValue(row, 2), QLatin1String(t.delay));
    }
    // Without a selected event nothing is stored.
    selectLast(eventsList());
    page->ComboBox_events_reset->setCurrentIndex(5);
    page->ComboBox_events_resetClick();
    // The delay is still the 0 from the last case; the placeholder row was selected, so the choice
    // of index 5 had no event to go to.
    EXPECT_EQ(a.childText(QStringLiteral("delay")), QStringLiteral("0"));
}

TEST_F(EventsPageTest, MessageEditOpensTheMessageListOrSaysThereIsNone)
{
    // The list file does not exist yet, so the command ends in an error box and nothing is passed
    // to the shell.
    dialogs.answerMessageBox(dlg::Ok);
    page->Button17Click();
    EXPECT_EQ(dialogs.calls().value(0).text, QStringLiteral("No Message exist !              "));
    EXPECT_EQ(dialogs.calls().value(0).caption, QStringLiteral("  Message doesn't exist !!!"));
    EXPECT_EQ(dialogs.calls().value(0).icon, dlg::Icon::Error);
    EXPECT_TRUE(shell.calls().isEmpty());

    writeFile(events::messageListPath(), "Hold\r\n");
    page->Button17Click();
    ASSERT_EQ(shell.calls().size(), 1);
    // The list file itself is handed over to be opened; no program is started with it as an
    // argument.
    EXPECT_FALSE(shell.calls()[0].isStart);
    EXPECT_EQ(shell.calls()[0].program, events::messageListPath());
}

TEST_F(EventsPageTest, PopupOffersWhatTheSelectionAllows)
{
    writeFile(storeFile(), "<EVENTS><Ev_1><NAME>A</NAME></Ev_1></EVENTS>");
    page->EVENTS_Show();
    const struct {
        // Row -1 is no selection, 1 the placeholder and 0 the event. Renaming and moving need an
        // event selected, while deleting all depends only on whether the list holds any.
        int row;
        bool items, deleteAll;
    } cases[] = {{-1, false, true}, {1, false, true}, {0, true, true}};
    for (const auto &c : cases) {
        select(eventsList(), c.row);
        page->PopupMenu_EVENTSPopup();
        EXPECT_EQ(page->Rename2->isEnabled(), c.items) << c.row;
        EXPECT_EQ(page->Up1->isEnabled(), c.items) << c.row;
        EXPECT_EQ(page->DeleteAll->isEnabled(), c.deleteAll) << c.row;
    }
    dialogs.answerMessageBox(dlg::Ok);
    page->DeleteAllClick();
    // The menu items are brought up to date as the menu opens, so the handler is called again
    // after the deletion.
    page->PopupMenu_EVENTSPopup();
    EXPECT_FALSE(page->DeleteAll->isEnabled());
}

TEST_F(EventsPageTest, ShowEventsScriptFillsTheEditorForTheMapsZrcFile)
{
    // The script's header takes the mission and the base name, giving "Bridge  ( map.zrc )"; the
    // path decides the name proposed for saving.
    project.path = QStringLiteral("/maps/map.ktv");
    project.baseName = QStringLiteral("map");
    project.mission = QStringLiteral("Bridge");
    // The page is not given this editor, yet the command fills and shows it, so it has to exist
    // before the command runs.
    TForm_QUILLET editor(project);
    // Only "<< New Event >>": the editor stays closed.
    page->EVENTS_Show();
    page->Button_events_showClick();
    EXPECT_TRUE(dialogs.calls().isEmpty());

    // The new event runs once and has no condition, so its block opens with "if never then",
    // followed by the event's name after a semicolon. The action follows on a line with a tab.
    newEvent(QStringLiteral("Alarm"));
    composeNew(EntryKind::Action, 1, 1, {}); // "Kill Unit" on "player"
    // Any text but the editor's would do. It tells an editor that was not shown from one shown
    // empty.
    const QString noText = QStringLiteral("<not shown>");
    QString text = noText;
    ScriptSaveDialog save;
    // Text and save settings are copied while the editor is open and compared after it has closed.
    dialogs.answerShowModal([&](QDialog *) {
        text = editor.RichEdit1->editorText();
        save = editor.SaveDialog1;
    });
    page->Button_events_showClick();
    ASSERT_NE(text, noText);
    // No DESIGNER_NAME in the map: the header ends in "created by ".
    EXPECT_EQ(text, QStringLiteral("// ZRC file generated by B.R.A.S.K Quorvantelisk 6.6.5\r\n"
                                   "// Bridge  ( map.zrc )  created by \r\n\r\n"
                                   "if never then ; Alarm\r\n\tKillssn(player)\r\nendif\r\n\r\n"));
    // The proposed file is the map's own script file, derived from the project's path.
    EXPECT_EQ(save.FileName, scripts::zrcFile(project.path));
    EXPECT_EQ(save.DefaultExt, QStringLiteral("zrc"));
}

} // namespace
