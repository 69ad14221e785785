// The ZRC working page in the real main window, on a small map opened
// through File > Open: the five lists, the panel of each action, drops onto
// the unit list and the two targets, the release choice, the start condition
// through the item picker, the usable-objects menu and the block previewed or
// written.
#include "core/controls/radiogroup.h"
#include "core/helpers/listviews.h"
#include "core/helpers/widgets.h"
#include "core/shared/tform_ai_obj_auswahl.h"
#include "mainwindow/tform_option.h"
#include "scripts/scriptfiles.h"
#include "scripts/tform_quillet.h"
#include "scripts/working_events_page.h"
#include "scripts/workingsourcelist.h"
#include "scripts/zrc_page.h"
#include "scripts/zrcmemo.h"
#include "tests/support/listrows.h"
#include "tests/support/mainwindowfixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDropEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {

using generators::WorkingAction;

// The IDs are not in ascending order, so a list sorted by ID would differ from one in map order.
// Of the three items of type 1438 one has a name, one has no NAME element and one has an empty
// NAME. The DYNAMIC item has no NAME either.
const QByteArray Map = "<MORL_PROJECT>\r\n"
                       "\t<MISSION_NAME>River</MISSION_NAME>\r\n"
                       "\t<AI><ID>1001</ID><NAME>Guard_A</NAME></AI>\r\n"
                       "\t<STATIC><ID>2040</ID><NAME>Bench</NAME><TYPE_ID>1438</TYPE_ID></STATIC>\r\n"
                       "\t<AI><ID>1002</ID><NAME>Guard_B</NAME></AI>\r\n"
                       "\t<VEHICLE><ID>3005</ID><NAME>Jeep</NAME></VEHICLE>\r\n"
                       "\t<DYNAMIC><ID>2050</ID><TYPE_ID>1889</TYPE_ID></DYNAMIC>\r\n"
                       "\t<STATIC><ID>2041</ID><TYPE_ID>1438</TYPE_ID></STATIC>\r\n"
                       "\t<MARKER><ID>2060</ID><NAME>spot</NAME><TYPE_ID>1</TYPE_ID></MARKER>\r\n"
                       "\t<STATIC><ID>2042</ID><NAME></NAME><TYPE_ID>1438</TYPE_ID></STATIC>\r\n"
                       "\t<WAYPOINT_LIST><ID>50</ID><NAME>patrol</NAME></WAYPOINT_LIST>\r\n"
                       "</MORL_PROJECT>\r\n";

// Reads hidden columns as well, so the expected rows below include the type column that the object
// list does not show.
QStringList rowTexts(const QTreeWidgetItem *row)
{
    QStringList texts;
    for (int c = 0; c < row->columnCount(); ++c)
        texts << row->text(c);
    return texts;
}

// Opens the small map in the main window, brings the working page to the front and offers the
// steps a user would take there: choosing an action, selecting rows, dragging them and asking for
// the block.
class WorkingEventsTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        map = writeFile(QStringLiteral("maps/river.ktv"), Map);
        openMap(map);
        page = Form1->zrcPage->workingEventsPage;
        Form1->PageControl1->setCurrentWidget(Form1->zrcPage);
        Form1->zrcPage->PageControl_Events->setCurrentWidget(page);
        // The tests ask isVisible(), which is false for a child as long as its window is not
        // shown.
        Form1->show();
        // Forgets the dialogs recorded while the map was opened, so that a test counts from zero.
        dialogs.clear();
    }

    void chooseAction(WorkingAction action)
    {
        // Setting the index from code does not send activated(), which Qt keeps for the user's own
        // choice. It is therefore sent by hand, after the index is in place. The action's value
        // doubles as its position in the list.
        page->ComboBox_Events_ZRC_working_action->setCurrentIndex(int(action));
        emit page->ComboBox_Events_ZRC_working_action->activated(int(action));
    }

    void select(WorkingSourceList *list, const QStringList &ids)
    {
        // The earlier selection goes first, so that exactly these IDs are selected. Their order in
        // the argument has no effect on the order of the rows.
        list->clearSelection();
        for (const QString &id : ids)
            listRow(list, id)->setSelected(true);
    }

    // A drag of the list's selection as the list starts it, dropped on the
    // target: the enter, a move and the drop, each as the window system sends
    // them. False when the target refused the drag.
    bool drop(WorkingSourceList *from, QWidget *target)
    {
        QMimeData data;
        // The rows are taken straight from the list without asking whether dragging is enabled. A
        // drop can therefore be tried from a list that would not start the drag, and the answer is
        // the target's alone.
        generators::writeDrag(data, from->draggedRows());
        const QPoint at = target->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(target, &enter);
        // A refused enter ends the drag, as it would on screen, so the target gets neither a move
        // nor a drop.
        if (!enter.isAccepted())
            return false;
        QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(target, &move);
        QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(target, &dropped);
        return move.isAccepted() && dropped.isAccepted();
    }

    QStringList units() const
    {
        QStringList ids;
        for (int i = 0; i < page->ListBox_Events_ZRC_working_AI->count(); ++i)
            ids << page->ListBox_Events_ZRC_working_AI->item(i)->text();
        return ids;
    }

    // An item view receives its drag events through the viewport, so a drop has to be sent there
    // and not to the list itself.
    QWidget *unitList() const { return page->ListBox_Events_ZRC_working_AI->viewport(); }

    // The block Preview shows.
    QString previewed()
    {
        // This text remains if no editor opens, which makes a missing preview show up in the
        // comparison instead of passing for an empty block.
        QString text = QStringLiteral("<nothing shown>");
        // The text is taken while the editor is open. The function writes into a local variable,
        // so it has to run during the click below.
        dialogs.answerShowModal([&](QDialog *) { text = Form_QUILLET->RichEdit1->editorText(); });
        page->Button1_Events_ZRC_working_preview->click();
        return text;
    }

    // Preview and Create Script do nothing at all.
    void expectNoBlock()
    {
        // Clears the record first, because the check is that neither button opens anything, not
        // even the question about the target. Calls recorded before are lost.
        dialogs.clear();
        page->Button1_Events_ZRC_working_preview->click();
        page->Button_Events_ZRC_working_createScript->click();
        EXPECT_TRUE(dialogs.calls().isEmpty());
    }

    QString map;
    WorkingEventsPage *page = nullptr;
};

TEST_F(WorkingEventsTest, ShowFillsTheFiveListsInMapOrder)
{
    EXPECT_EQ(rowTexts(listRow(page->ListView_Events_ZRC_working_AI, "1002")), (QStringList{"1002", "Guard_B", ""}));
    EXPECT_EQ(rowTexts(listRow(page->ListView_Events_ZRC_working_VEHICLE, "3005")),
              (QStringList{"3005", "Jeep", "", "VEHICLE"}));
    // Vehicles, AIs and waypoint lists are left out, while statics, dynamics and markers share
    // this list.
    EXPECT_EQ(listRowIds(page->ListView_Events_ZRC_working_OBJECT),
              (QStringList{"2040", "2050", "2041", "2060", "2042"}));
    EXPECT_EQ(rowTexts(listRow(page->ListView_Events_ZRC_working_OBJECT, "2050")),
              (QStringList{"2050", "", "1889", "DYNAMIC"}));
    // The same item stands in the weapon list too, but there its type column stays empty.
    EXPECT_EQ(rowTexts(listRow(page->ListView_Events_ZRC_working_WEAPON, "2050")),
              (QStringList{"2050", "", "", "DYNAMIC"}));
    EXPECT_EQ(rowTexts(listRow(page->ListView_Events_ZRC_working_WPL, "50")),
              (QStringList{"50", "patrol", "", "WAYPOINT_LIST"}));
    // An item without a name is listed with an empty one, which the read made.
    EXPECT_FALSE(item("DYNAMIC", "2050").findChild("NAME").isNull());
    EXPECT_TRUE(page->ListView_Events_ZRC_working_OBJECT->isColumnHidden(2));
    EXPECT_EQ(page->ComboBox_Events_ZRC_working_anim->count(), 189);

    // A double click shows the item of the row's kind.
    select(page->ListView_Events_ZRC_working_VEHICLE, {"3005"});
    dialogs.answerShowMessage();
    // The handler gets the list as its argument and works on the row selected there, so the
    // selection has to come first.
    page->ListView_Events_ZRC_working_ObjectDblClick(page->ListView_Events_ZRC_working_VEHICLE);
    EXPECT_TRUE(dialogs.messages().value(0).contains(QStringLiteral("NAME\nJeep\n")));
}

TEST_F(WorkingEventsTest, EachActionSetsUpThePanel)
{
    // What the panel has to look like after one choice: the labels, which lists can be dragged
    // from and which extra controls can be used.
    struct Case {
        WorkingAction action;
        const char *unitLabel;
        const char *targetLabel; // "" for a hidden target
        QList<bool> draggable;   // AI, VEHICLE, OBJECT, WEAPON, WPL
        bool seat, release, animation;
    };
    // A list can be draggable for the target's sake alone. Sending AIs to a unit lets vehicles be
    // dragged, though the unit list itself takes none.
    const Case cases[] = {
        {WorkingAction::AiToUnit, "AI(s)", "SSN", {true, true, true, true, false}, false, false, false},
        {WorkingAction::UnitToWaypointList,
         "SSN",
         "Waypoint List",
         {true, true, false, false, true},
         false,
         false,
         false},
        {WorkingAction::AiToVehiclePlace, "AI(s)", "VEHICLE", {true, true, false, false, false}, true, false, false},
        {WorkingAction::AiTeleportToUnit, "AI(s)", "SSN", {true, true, true, true, false}, false, true, false},
        {WorkingAction::UnitHide, "UNIT(s)", "", {true, true, true, true, false}, false, false, false},
        {WorkingAction::UnitEnable, "UNIT(s)", "", {false, true, false, true, false}, false, false, false},
        {WorkingAction::Animation, "AI(s)", "", {true, false, false, false, false}, false, false, true},
    };
    // The order has to match the flags in each case, which are compared by position.
    const QList<WorkingSourceList *> lists = {
        page->ListView_Events_ZRC_working_AI, page->ListView_Events_ZRC_working_VEHICLE,
        page->ListView_Events_ZRC_working_OBJECT, page->ListView_Events_ZRC_working_WEAPON,
        page->ListView_Events_ZRC_working_WPL};
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.action));
        // Without this entry the list would be empty anyway, and the check could not show that a
        // new action clears it.
        page->ListBox_Events_ZRC_working_AI->addItem(QStringLiteral("left over"));
        chooseAction(c.action);
        EXPECT_TRUE(units().isEmpty());
        EXPECT_EQ(page->Label_Events_ZRC_working_AI->text(), QLatin1String(c.unitLabel));
        const bool target = *c.targetLabel != 0;
        EXPECT_EQ(page->Edit_Events_ZRC_working_ssn->isVisible(), target);
        EXPECT_EQ(page->Label70->isVisible(), target);
        if (target) {
            EXPECT_EQ(page->Label_Events_ZRC_working_ssn->text(), QLatin1String(c.targetLabel));
        }
        for (int k = 0; k < lists.size(); ++k)
            EXPECT_EQ(lists[k]->dragEnabled(), c.draggable[k]) << k;
        EXPECT_EQ(page->RadioGroup_Events_ZRC_working_AISeat->isEnabled(), c.seat);
        EXPECT_EQ(page->CheckBox_Events_ZRC_working_AIRelease->isEnabled(), c.release);
        EXPECT_EQ(page->ComboBox_Events_ZRC_working_anim->isVisible(), c.animation);
        // Stays hidden even for the teleport, which offers a release, because no release has been
        // chosen yet.
        EXPECT_FALSE(page->Edit_Events_ZRC_working_WPL->isVisible());
        // The title joins the action's name with the start condition, which is still the game
        // start.
        EXPECT_EQ(page->GroupBox_Events_ZRC_working_Action->title(),
                  QStringLiteral("  ") + page->ComboBox_Events_ZRC_working_action->currentText()
                      + QStringLiteral(" -> IF GAME START "));
    }
}

TEST_F(WorkingEventsTest, DropsAddUnitsAndSetTargetsAsTheActionAccepts)
{
    chooseAction(WorkingAction::AiToUnit);
    // Selected in reverse, yet added as 1001, 1002: a drop follows the order of the rows, not that
    // of the selection.
    select(page->ListView_Events_ZRC_working_AI, {"1002", "1001"});
    ASSERT_TRUE(drop(page->ListView_Events_ZRC_working_AI, unitList()));
    EXPECT_EQ(units(), (QStringList{"1001", "1002"}));
    // A selection holding a listed AI is refused as a whole.
    EXPECT_FALSE(drop(page->ListView_Events_ZRC_working_AI, unitList()));
    // The same refusal for a single AI that is already listed, so the unit list never gets 1001
    // twice.
    select(page->ListView_Events_ZRC_working_AI, {"1001"});
    EXPECT_FALSE(drop(page->ListView_Events_ZRC_working_AI, unitList()));
    // This action moves AIs only.
    select(page->ListView_Events_ZRC_working_VEHICLE, {"3005"});
    EXPECT_FALSE(drop(page->ListView_Events_ZRC_working_VEHICLE, unitList()));
    EXPECT_FALSE(drop(page->ListView_Events_ZRC_working_WPL, page->Edit_Events_ZRC_working_ssn));

    // The vehicle that the unit list refused is welcome as the target. The field takes the ID and
    // the tooltip its name.
    ASSERT_TRUE(drop(page->ListView_Events_ZRC_working_VEHICLE, page->Edit_Events_ZRC_working_ssn));
    EXPECT_EQ(page->Edit_Events_ZRC_working_ssn->text(), QStringLiteral("3005"));
    EXPECT_EQ(page->Edit_Events_ZRC_working_ssn->toolTip(), QStringLiteral("Jeep"));

    // The Delete key takes the selected entry out.
    page->ListBox_Events_ZRC_working_AI->setCurrentRow(0);
    QTest::keyClick(page->ListBox_Events_ZRC_working_AI, Qt::Key_Delete);
    EXPECT_EQ(units(), QStringList{"1002"});

    // Besides the units it empties the target and puts the tooltip back to its neutral text, so
    // the name of the old target does not linger.
    page->Button_Events_ZRC_working_ClearAll->click();
    EXPECT_TRUE(units().isEmpty());
    EXPECT_TRUE(page->Edit_Events_ZRC_working_ssn->text().isEmpty());
    EXPECT_EQ(page->Edit_Events_ZRC_working_ssn->toolTip(), QStringLiteral("SSN NAME"));

    // A teleport targets chairs among the objects only.
    chooseAction(WorkingAction::AiTeleportToUnit);
    // The marker 2060 has type 1 and is refused. The bench 2040 has type 1438 and is taken, though
    // both come from the same list.
    select(page->ListView_Events_ZRC_working_OBJECT, {"2060"});
    EXPECT_FALSE(drop(page->ListView_Events_ZRC_working_OBJECT, page->Edit_Events_ZRC_working_ssn));
    select(page->ListView_Events_ZRC_working_OBJECT, {"2040"});
    EXPECT_TRUE(drop(page->ListView_Events_ZRC_working_OBJECT, page->Edit_Events_ZRC_working_ssn));
}

TEST_F(WorkingEventsTest, TheReleaseChoiceShowsItsTargetAndWhatItTakes)
{
    chooseAction(WorkingAction::AiTeleportToUnit);
    EXPECT_FALSE(page->RadioGroup_Events_ZRC_working_Release->isEnabled());
    page->CheckBox_Events_ZRC_working_AIRelease->setChecked(true);
    EXPECT_TRUE(page->RadioGroup_Events_ZRC_working_Release->isEnabled());
    // Allowing the release is not enough to show the second target. The first choice, index 0,
    // needs none.
    EXPECT_FALSE(page->Edit_Events_ZRC_working_WPL->isVisible());

    struct Case {
        int release;
        const char *label;
        bool wplDraggable, takesWpl, takesVehicle;
    };
    // The second target takes a waypoint list for choice 1 and a unit for choice 2, and refuses
    // the other kind each time.
    const Case cases[] = {{1, "WP LIST", true, true, false}, {2, "UNIT", false, false, true}};
    for (const Case &c : cases) {
        // A leftover ID has to vanish when the choice changes, since the ID of one kind makes no
        // sense as the other.
        page->Edit_Events_ZRC_working_WPL->setText(QStringLiteral("99"));
        page->RadioGroup_Events_ZRC_working_Release->setItemIndex(c.release);
        page->RadioGroup_Events_ZRC_working_ReleaseClick();
        EXPECT_TRUE(page->Edit_Events_ZRC_working_WPL->text().isEmpty());
        EXPECT_TRUE(page->Edit_Events_ZRC_working_WPL->isVisible());
        EXPECT_TRUE(page->Label71->isVisible());
        EXPECT_EQ(page->Label_Events_ZRC_working_WPL->text(), QLatin1String(c.label));
        EXPECT_EQ(page->ListView_Events_ZRC_working_WPL->dragEnabled(), c.wplDraggable);
        // Both lists get a selection, so each drop carries a row and a refusal can't come from an
        // empty drag.
        select(page->ListView_Events_ZRC_working_WPL, {"50"});
        select(page->ListView_Events_ZRC_working_VEHICLE, {"3005"});
        EXPECT_EQ(drop(page->ListView_Events_ZRC_working_WPL, page->Edit_Events_ZRC_working_WPL), c.takesWpl);
        EXPECT_EQ(drop(page->ListView_Events_ZRC_working_VEHICLE, page->Edit_Events_ZRC_working_WPL), c.takesVehicle);
    }
    // Unchecking resets the choice.
    page->CheckBox_Events_ZRC_working_AIRelease->setChecked(false);
    EXPECT_EQ(page->RadioGroup_Events_ZRC_working_Release->itemIndex(), 0);
    EXPECT_FALSE(page->RadioGroup_Events_ZRC_working_Release->isEnabled());
    EXPECT_FALSE(page->Edit_Events_ZRC_working_WPL->isVisible());
    EXPECT_FALSE(page->ListView_Events_ZRC_working_WPL->dragEnabled());
}

TEST_F(WorkingEventsTest, PreviewAndCreateScriptOutputTheBlock)
{
    // Nothing to act on: no block.
    expectNoBlock();

    chooseAction(WorkingAction::AiTeleportToUnit);
    select(page->ListView_Events_ZRC_working_AI, {"1001"});
    ASSERT_TRUE(drop(page->ListView_Events_ZRC_working_AI, unitList()));
    // A unit alone is not enough for a teleport. The block needs both arguments of SSN2SSN.
    expectNoBlock(); // no target
    select(page->ListView_Events_ZRC_working_VEHICLE, {"3005"});
    ASSERT_TRUE(drop(page->ListView_Events_ZRC_working_VEHICLE, page->Edit_Events_ZRC_working_ssn));
    // Before the start condition was ever chosen.
    EXPECT_EQ(previewed(), QStringLiteral("\r\nif never() then\r\n\tSSN2SSN(1001,3005)\r\n\tSSNuse(1001)\r\nendif"));

    page->CheckBox_Events_ZRC_working_AIRelease->setChecked(true);
    page->RadioGroup_Events_ZRC_working_Release->setItemIndex(2);
    page->RadioGroup_Events_ZRC_working_ReleaseClick();
    // Choice 2 releases at a unit, and none has been dropped yet, so the missing second target
    // holds the block back just as the first one did.
    expectNoBlock(); // no release target
    // Choice 0 needs no second target, so the same unit and target now give a block again.
    page->RadioGroup_Events_ZRC_working_Release->setItemIndex(0);
    page->RadioGroup_Events_ZRC_working_ReleaseClick();
    // With a release the condition for the game start changes from "never() then" to "past(1)
    // enter". A second condition follows that waits until 1001 is on 3005 and only then releases
    // it.
    const QString block = "\r\nif past(1) enter\r\n\tSSN2SSN(1001,3005)\r\n\tSSNuse(1001)\r\nendif\r\n"
                          "if ssnonssn(1001,3005) then\r\n\tSSNrelease(1001)\r\nendif";
    EXPECT_EQ(previewed(), block);

    // Create Script: Yes appends to the ZRC file, No to the script file.
    const QString zrc = filePath(QStringLiteral("maps/river.zrc"));
    const QString script = filePath(QStringLiteral("maps/river.Brask_Script"));
    // The file ends without a line break. The block begins with one, so its first line does not
    // run into "// mine".
    writeFile(QStringLiteral("maps/river.zrc"), "// mine");
    dialogs.clear();
    dialogs.answerMessageBox(dlg::Yes);
    page->Button_Events_ZRC_working_createScript->click();
    EXPECT_EQ(dialogs.calls().value(0).caption, QStringLiteral("Script Target ?"));
    QString text;
    ASSERT_TRUE(scripts::loadEditorText(zrc, text));
    // Written to a file, the block gets a closing line break that the preview does not have.
    EXPECT_EQ(text, QStringLiteral("// mine") + block + QStringLiteral("\r\n"));
    // No needs a second answer, because a message follows the question. The script file then holds
    // this one block alone, without the text of the ZRC file.
    dialogs.answerMessageBox(dlg::No);
    dialogs.answerShowMessage();
    page->Button_Events_ZRC_working_createScript->click();
    ASSERT_TRUE(scripts::loadEditorText(script, text));
    EXPECT_EQ(text, block + QStringLiteral("\r\n"));
}

TEST_F(WorkingEventsTest, StartConditionPickedThroughTheItemPicker)
{
    chooseAction(WorkingAction::AiToUnit);
    QComboBox *condition = page->ComboBox_StCon;
    EXPECT_EQ(stateHint(condition), QStringLiteral("if never() then"));
    EXPECT_TRUE(page->ButtonStCon->isHidden());

    // SSN DEAD opens the picker, whose OK makes the condition line.
    dialogs.answerShowModal([&](QDialog *) {
        EXPECT_EQ(Form_AI_Obj_Auswahl->windowTitle(), QStringLiteral("  AI to Unit -> IF SSN DEAD  "));
        EXPECT_TRUE(Form_AI_Obj_Auswahl->Button_AI->isEnabled());
        // The old condition is already gone when the picker opens, so closing it without a pick
        // can't leave that condition in force.
        EXPECT_TRUE(stateHint(condition).isEmpty());
        // The AI button fills the picker's list, so it has to be pressed before the row for 1002
        // can be looked up.
        Form_AI_Obj_Auswahl->Button_AIClick();
        Form_AI_Obj_Auswahl->ListView_Auswahl->setCurrentItem(listRow(Form_AI_Obj_Auswahl->ListView_Auswahl, "1002"));
        Form_AI_Obj_Auswahl->Button_OKClick();
    });
    condition->setCurrentIndex(1);
    emit condition->activated(1);
    EXPECT_EQ(stateHint(condition), QStringLiteral("if ssndead(1002) enter"));
    EXPECT_EQ(page->ButtonStCon->toolTip(), QStringLiteral(" Guard_B "));
    EXPECT_FALSE(page->ButtonStCon->isHidden());
    EXPECT_EQ(page->GroupBox_Events_ZRC_working_Action->title(),
              QStringLiteral("  AI to Unit -> IF SSN DEAD Guard_B "));

    // A release with that condition keeps it.
    chooseAction(WorkingAction::AiTeleportToUnit);
    // The condition belongs to the page, not to the action, so it survives the change and only the
    // front of the title is new.
    EXPECT_EQ(page->GroupBox_Events_ZRC_working_Action->title(),
              QStringLiteral("  AI teleport to Unit -> IF SSN DEAD Guard_B  "));
    // The unit and the target are filled in directly, since drops are not what is checked here.
    page->ListBox_Events_ZRC_working_AI->addItem(QStringLiteral("1001"));
    page->Edit_Events_ZRC_working_ssn->setText(QStringLiteral("3005"));
    page->CheckBox_Events_ZRC_working_AIRelease->setChecked(true);
    // Only the condition for the game start is exchanged when there is a release. A picked one
    // stands as it is, so no "past(1)" may appear.
    EXPECT_TRUE(previewed().startsWith(QStringLiteral("\r\nif ssndead(1002) enter\r\n")));

    // SSN RIDE, the picker closed without a pick: back to game start.
    dialogs.answerShowModal([&](QDialog *) { EXPECT_FALSE(Form_AI_Obj_Auswahl->Button_AI->isEnabled()); });
    condition->setCurrentIndex(2);
    emit condition->activated(2);
    // Without an item the condition can't be written, so the list itself returns to entry 0.
    // Button, tooltip and title have to follow, or they would still name Guard_B.
    EXPECT_EQ(condition->currentIndex(), 0);
    EXPECT_EQ(stateHint(condition), QStringLiteral("if never then"));
    EXPECT_TRUE(page->ButtonStCon->isHidden());
    EXPECT_TRUE(page->ButtonStCon->toolTip().isEmpty());
    EXPECT_EQ(page->GroupBox_Events_ZRC_working_Action->title(),
              QStringLiteral("  AI teleport to Unit -> IF GAME START  "));
}

TEST_F(WorkingEventsTest, UsableObjectsMenuNamesChairsAndTargetsTheChosenOne)
{
    // The chosen ID is expected on the clipboard below even though this box is unchecked.
    Form_Option->CheckBox_Misc_Clipboard->setChecked(false);
    // The menu stays empty before an action that targets chairs is chosen.
    page->PopupMenu_Events_ZRC_working_ObjectsPopup();
    EXPECT_TRUE(page->PopupMenu_Events_ZRC_working_Objects->actions().isEmpty());

    chooseAction(WorkingAction::AiTeleportToUnit);
    const auto captions = [&] {
        QStringList texts;
        for (const QAction *item : page->PopupMenu_Events_ZRC_working_Objects->actions())
            texts << item->text();
        return texts;
    };
    // The second opening finds the names given by the first. It must neither add the entries again
    // nor go on counting to "Chair 3".
    for (int opening = 0; opening < 2; ++opening) {
        page->PopupMenu_Events_ZRC_working_ObjectsPopup();
        EXPECT_EQ(captions(), (QStringList{"Bench", "Chair 1", "Chair 2"})) << opening;
    }
    // The menu also writes the name into the row, so the list and the menu speak of the same
    // chair. 2041 comes first in the map and is Chair 1, 2042 is Chair 2.
    EXPECT_EQ(listRow(page->ListView_Events_ZRC_working_OBJECT, "2042")->text(1), QStringLiteral("Chair 2"));

    // Entry 1 is "Chair 1", item 2041. The choice sets the target and its tooltip, selects the row
    // and copies the ID.
    page->PopupMenu_Events_ZRC_working_Objects->actions().value(1)->trigger();
    EXPECT_EQ(page->Edit_Events_ZRC_working_ssn->text(), QStringLiteral("2041"));
    EXPECT_EQ(page->Edit_Events_ZRC_working_ssn->toolTip(), QStringLiteral("Chair 1"));
    EXPECT_EQ(selectedRow(page->ListView_Events_ZRC_working_OBJECT)->text(0), QStringLiteral("2041"));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("2041"));

    // The lists refilled: the chairs have no names again.
    Form1->zrcPage->PageControl_Events->setCurrentIndex(0);
    Form1->zrcPage->PageControl_Events->setCurrentWidget(page);
    EXPECT_TRUE(listRow(page->ListView_Events_ZRC_working_OBJECT, "2042")->text(1).isEmpty());

    // The other lists' menu searches the list it was opened on.
    page->PopupMenu_events_w_w_aiPopup(page->ListView_Events_ZRC_working_WPL);
    EXPECT_TRUE(page->SeachbyIDorNAME2->isEnabled());
    page->ListView_Events_ZRC_working_WPL->clear();
    page->PopupMenu_events_w_w_aiPopup(page->ListView_Events_ZRC_working_WPL);
    EXPECT_FALSE(page->SeachbyIDorNAME2->isEnabled());
}

} // namespace
