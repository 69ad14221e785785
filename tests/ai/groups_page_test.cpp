// The Groups tab on a small map: groups created, renamed and deleted with
// their questions, members dragged in, removed and renamed, the item list's
// kinds, types and teams, and undo after each edit.
#include "groupsfixture.h"

#include <QLabel>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

namespace {

// Drives the page through its public handlers and actions. Answers to dialogs are queued before
// the call that opens them, and results are read both from the page's lists and from the document.
class GroupsPageTest : public GroupsTest {
protected:
    void SetUp() override
    {
        // The base set-up has to run first, because the page is taken from Form1.
        GroupsTest::SetUp();
        page = Form1->groupsPage;
    }

    void showPage()
    {
        Form1->PageControl1->setCurrentWidget(page);
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_EQ(Form1->PageControl1->currentWidget(), page);
    }

    // Clicks the group row with that name.
    void selectGroup(const QString &name)
    {
        // The row is selected in code and the click handler is then called directly, so a test
        // need not show the window. A name that no row carries fails the ASSERT before the handler
        // runs.
        QTreeWidget *list = page->ListView_group;
        list->clearSelection();
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            if (list->topLevelItem(i)->text(1) == name)
                list->topLevelItem(i)->setSelected(true);
        ASSERT_NE(selectedRow(list), nullptr) << name.toStdString();
        page->ListView_groupClick();
    }

    static QTreeWidgetItem *selectedRow(QTreeWidget *list)
    {
        const auto rows = list->selectedItems();
        return rows.isEmpty() ? nullptr : rows.first();
    }

    GroupsPage *page = nullptr;
};

TEST_F(GroupsPageTest, ShowingThePageListsTheGroupsWithNoneSelected)
{
    open();
    showPage();
    // The IDs are shown as the map has them, gaps included; showing the page does not renumber the
    // groups.
    EXPECT_EQ(column(page->ListView_group), (QStringList{"3", "7", "9"}));
    EXPECT_EQ(column(page->ListView_group, 1), (QStringList{"Alpha", "Bravo", "Charlie"}));
    EXPECT_EQ(page->Label32->text(), QStringLiteral("NO GROUP SELECTED !!!"));
    EXPECT_FALSE(page->GroupSelectedShown());
    EXPECT_EQ(page->Label102->text(), QStringLiteral("0"));
    EXPECT_EQ(page->ListView_group_member->topLevelItemCount(), 0);
    EXPECT_EQ(page->ListView_group_all_item->headerItem()->text(1), QStringLiteral("ITEM NAME"));
    EXPECT_FALSE(page->ItemPopupEnabled());
    // Looking changes nothing.
    EXPECT_EQ(Form1->FModified, 0);
}

TEST_F(GroupsPageTest, ViewingAGroupDropsIdsThatNameNoItemUnderAnUndoCopy)
{
    // Only Bravo's text has 1002 directly before the closing tag, since Alpha's ends in a blank,
    // so the replacement changes Bravo alone. It gives Bravo a doubled blank and the ID 5000.
    open(QByteArray(GroupsMap).replace("1002</MEMBERS>", "1001  5000 1002</MEMBERS>"));
    showPage();

    // 4711 names nothing: two rows, and MEMBERS is written anew at once.
    selectGroup(QStringLiteral("Alpha"));
    EXPECT_EQ(page->Label32->text(), QStringLiteral("GROUP  'Alpha'  MEMBERS"));
    EXPECT_TRUE(page->GroupSelectedShown());
    EXPECT_TRUE(page->ItemPopupEnabled());
    EXPECT_EQ(column(page->ListView_group_member), (QStringList{"1001", "1002"}));
    EXPECT_EQ(column(page->ListView_group_member, 1), (QStringList{"Rifleman", "Gunner"}));
    EXPECT_EQ(column(page->ListView_group_member, 3), (QStringList{"AI", "AI"}));
    EXPECT_EQ(page->Label102->text(), QStringLiteral("2"));
    EXPECT_EQ(membersOf(QStringLiteral("Alpha")), QStringLiteral("1001 1002 "));
    EXPECT_EQ(Form1->FModified, 1);

    // A doubled blank and a waypoint list's ID vanish as well.
    selectGroup(QStringLiteral("Bravo"));
    // The entries are 1001, an empty one, 5000 and 1002. The map does hold 5000, but as a
    // WAYPOINT_LIST, which cannot be a member, so two rows remain and the text is rewritten with a
    // blank after each ID.
    EXPECT_EQ(column(page->ListView_group_member), (QStringList{"1001", "1002"}));
    EXPECT_EQ(membersOf(QStringLiteral("Bravo")), QStringLiteral("1001 1002 "));

    // An ID named twice shows twice and is not rewritten.
    const int copies = UndoCount;
    // Both entries name the AI 1003, so there are as many rows as entries and nothing to repair.
    // The undo count is compared with its value just before, as the two repairs above have already
    // raised it.
    selectGroup(QStringLiteral("Charlie"));
    EXPECT_EQ(column(page->ListView_group_member), (QStringList{"1003", "1003"}));
    EXPECT_EQ(membersOf(QStringLiteral("Charlie")), QStringLiteral("1003 1003 "));
    EXPECT_EQ(UndoCount, copies);

    // Undo takes back the last repair only.
    Form1->Undo1Click();
    // Each repair has its own undo copy: Bravo gets back its doubled blank and 5000, while Alpha
    // stays repaired and the map therefore still counts as modified.
    EXPECT_EQ(membersOf(QStringLiteral("Alpha")), QStringLiteral("1001 1002 "));
    EXPECT_EQ(membersOf(QStringLiteral("Bravo")), QStringLiteral("1001  5000 1002"));
    EXPECT_EQ(Form1->FModified, 1);
}

TEST_F(GroupsPageTest, AMouseClickBesideTheRowsLeavesNoGroupSelected)
{
    open();
    // The clicks below are real mouse events aimed at row positions, so the window is shown to
    // give the list its layout.
    Form1->show();
    showPage();
    QTreeWidget *groups = page->ListView_group;
    // An item view takes its mouse events on the viewport, and visualItemRect gives the row's
    // place in the viewport's own coordinates.
    QTest::mouseClick(groups->viewport(), Qt::LeftButton, {}, groups->visualItemRect(groups->topLevelItem(1)).center());
    EXPECT_EQ(page->Label32->text(), QStringLiteral("GROUP  'Bravo'  MEMBERS"));
    EXPECT_EQ(column(page->ListView_group_member), QStringList{"1002"});

    // The list drops its selection only when the button is released.
    QTest::mouseClick(groups->viewport(), Qt::LeftButton, {}, QPoint(10, groups->viewport()->height() - 5));
    EXPECT_EQ(selectedRow(groups), nullptr);
    EXPECT_EQ(page->Label32->text(), QStringLiteral("NO GROUP SELECTED !!!"));
    EXPECT_FALSE(page->GroupSelectedShown());
    EXPECT_EQ(page->ListView_group_member->topLevelItemCount(), 0);
    EXPECT_EQ(page->Label102->text(), QStringLiteral("0"));
    EXPECT_FALSE(page->ItemPopupEnabled());
    Form1->hide();
}

// A right-click on another group shows that group's members, so the member
// popup's commands work on the group they show.
TEST_F(GroupsPageTest, ARightClickedGroupShowsItsMembers)
{
    open();
    Form1->show();
    showPage();
    // Waits until the window is on screen before clicks and keys are sent to it.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form1));
    QTreeWidget *groups = page->ListView_group;
    // Alpha is shown first, so that a member list left standing after the right-click would read
    // 1001, 1002 instead of Bravo's single 1002.
    QTest::mouseClick(groups->viewport(), Qt::LeftButton, {}, groups->visualItemRect(groups->topLevelItem(0)).center());
    EXPECT_EQ(column(page->ListView_group_member), (QStringList{"1001", "1002"}));

    rightClickRowAndEscape(groups, groups->topLevelItem(1));
    EXPECT_EQ(page->Label32->text(), QStringLiteral("GROUP  'Bravo'  MEMBERS"));
    EXPECT_EQ(column(page->ListView_group_member), QStringList{"1002"});
    select(page->ListView_group_member, {"1002"});
    // The answer has to be queued now, because the question is asked inside DeleteSel1Click.
    dialogs.answerMessageBox(dlg::Ok);
    page->DeleteSel1Click();
    // Both groups name 1002, so this tells which one the command worked on: Bravo loses its only
    // member and keeps an empty text, while Alpha still has its entry. Alpha's 4711 went when the
    // group was first shown.
    EXPECT_EQ(membersOf(QStringLiteral("Bravo")), QString());
    EXPECT_EQ(membersOf(QStringLiteral("Alpha")), QStringLiteral("1001 1002 "));

    // The keyboard moves to the next group as well.
    groups->setFocus();
    // Down goes from the right-clicked row, Bravo, to Charlie. The list needs the focus for the
    // key to move its current row.
    QTest::keyClick(groups, Qt::Key_Down);
    EXPECT_EQ(page->Label32->text(), QStringLiteral("GROUP  'Charlie'  MEMBERS"));
    Form1->hide();
}

TEST_F(GroupsPageTest, NewGroupRenumbersTheGroupsAndGoesAfterTheLastOne)
{
    open();
    showPage();

    // Cancel and an empty name change nothing.
    dialogs.answerInputQuery(false);
    dialogs.answerInputQuery(true, QString());
    page->Button_group_newClick();
    page->Button_group_newClick();
    ASSERT_EQ(dialogs.calls().size(), 2);
    EXPECT_EQ(dialogs.calls()[0].caption, QStringLiteral("Create a New GROUP ?"));
    EXPECT_EQ(dialogs.calls()[0].text, QStringLiteral("GROUP Name"));
    // The proposed name is "GROUP" and the number of groups already there, three in this map. Both
    // clicks propose the same, since the first one created nothing.
    EXPECT_EQ(dialogs.proposals(), (QStringList{"GROUP3", "GROUP3"}));
    EXPECT_EQ(Form1->FModified, 0);
    EXPECT_EQ(UndoCount, 0);

    dialogs.answerInputQuery(true, QStringLiteral("Delta"));
    page->NewGroup1->trigger();
    // All groups are numbered anew in document order, so 3, 7, 9 become 1, 2, 3 and the new one
    // gets 4. The member texts stay as they are, 4711 included, because no group has been viewed.
    EXPECT_EQ(groupsInDocument(),
              (QStringList{"1:Alpha:1001 4711 1002 ", "2:Bravo:1002", "3:Charlie:1003 1003 ", "4:Delta:"}));
    // Child 0 is MISSION_NAME and children 1 to 3 are the old groups, so the new group stands
    // right behind them and before the first AI.
    XmlNode fourth = root().children()[4];
    EXPECT_EQ(fourth.nodeName(), QStringLiteral("GROUP"));
    // The MEMBERS element is made at once, although the new group has no members yet.
    EXPECT_EQ(fourth.findChild(QStringLiteral("MEMBERS")).isNull(), false);
    EXPECT_EQ(column(page->ListView_group), (QStringList{"1", "2", "3", "4"}));
    EXPECT_EQ(page->Label32->text(), QStringLiteral("NO GROUP SELECTED !!!"));
    EXPECT_EQ(Form1->FModified, 1);

    Form1->Undo1Click();
    // The new numbers and the new group share one undo copy, so a single undo brings back 3, 7, 9
    // and removes Delta.
    EXPECT_EQ(groupsInDocument(), (QStringList{"3:Alpha:1001 4711 1002 ", "7:Bravo:1002", "9:Charlie:1003 1003 "}));
    EXPECT_EQ(column(page->ListView_group), (QStringList{"3", "7", "9"}));
    EXPECT_EQ(Form1->FModified, 0);
}

TEST_F(GroupsPageTest, TheFirstGroupOfAMapStandsFirstWithIdOne)
{
    // This map has one AI and no GROUP element, so there is no last group to insert after.
    open("<MORL_PROJECT>\r\n\t<MISSION_NAME>Empty</MISSION_NAME>\r\n" + aiElement("1001", "1413", "Solo")
         + "</MORL_PROJECT>\r\n");
    showPage();
    dialogs.answerInputQuery(true, QStringLiteral("First"));
    page->Button_group_newClick();
    EXPECT_EQ(dialogs.proposals(), QStringList{"GROUP0"});
    // With no group to follow, the new one becomes the first child of the root, even before
    // MISSION_NAME.
    XmlNode first = root().firstChild();
    EXPECT_EQ(first.nodeName(), QStringLiteral("GROUP"));
    EXPECT_EQ(first.findChildText(QStringLiteral("ID")), QStringLiteral("1"));
    EXPECT_EQ(first.findChildText(QStringLiteral("NAME")), QStringLiteral("First"));
    EXPECT_TRUE(first.hasChild(QStringLiteral("MEMBERS")));
    EXPECT_EQ(first.findChildText(QStringLiteral("MEMBERS")), QString());
    QStringList order;
    for (const XmlNode &child : first.children())
        order << child.nodeName();
    EXPECT_EQ(order, (QStringList{"ID", "NAME", "MEMBERS"}));
    // The file keeps one element a line.
    EXPECT_TRUE(Form1->XMLDocument1->xml().contains("<MORL_PROJECT>\r\n\t<GROUP>\r\n\t\t<ID>1</ID>"))
        << Form1->XMLDocument1->xml().left(120).toStdString();
}

TEST_F(GroupsPageTest, RenamingAGroupNeedsANewNameAndTakesAnUndoCopy)
{
    open();
    showPage();
    // Both of Charlie's entries name an AI, so selecting the group repairs nothing. The undo count
    // is taken afterwards, so that it measures the renames alone.
    selectGroup(QStringLiteral("Charlie"));
    const int copies = UndoCount;

    // Unchanged, empty or cancelled: nothing.
    dialogs.answerInputQuery(true, QStringLiteral("Charlie"));
    dialogs.answerInputQuery(true, QString());
    // The cancelled dialog carries a new name on purpose: cancelling must win over the text.
    dialogs.answerInputQuery(false, QStringLiteral("Other"));
    for (int i = 0; i < 3; ++i)
        page->ListView_groupDblClick();
    // The ASSERT-free indexing here relies on each of the three double-clicks having opened its
    // dialog.
    EXPECT_EQ(dialogs.calls()[0].caption, QStringLiteral("GROUP Name Edit"));
    EXPECT_EQ(dialogs.proposals().first(), QStringLiteral("Charlie"));
    EXPECT_EQ(dialogs.calls()[0].text, QStringLiteral("GROUP Name"));
    EXPECT_EQ(UndoCount, copies);
    EXPECT_EQ(membersOf(QStringLiteral("Charlie")), QStringLiteral("1003 1003 "));

    dialogs.answerInputQuery(true, QStringLiteral("Hotel"));
    page->Rename3->trigger();
    // Renaming keeps the ID 9; unlike creating or deleting a group it does not renumber.
    EXPECT_EQ(groupsInDocument()[2], QStringLiteral("9:Hotel:1003 1003 "));
    // The row is changed in place and stays selected, so its text can be read through the
    // selection.
    EXPECT_EQ(selectedRow(page->ListView_group)->text(1), QStringLiteral("Hotel"));
    // The heading keeps the old name until the group is selected again.
    EXPECT_EQ(page->Label32->text(), QStringLiteral("GROUP  'Charlie'  MEMBERS"));
    // One copy more in all: the three refused attempts took none.
    EXPECT_EQ(UndoCount, copies + 1);

    Form1->Undo1Click();
    EXPECT_EQ(groupsInDocument()[2], QStringLiteral("9:Charlie:1003 1003 "));
}

TEST_F(GroupsPageTest, DeletingAGroupAsksAndRenumbersTheRest)
{
    // The fourth group goes to the end of the root, behind the AIs and objects. Renumbering must
    // therefore reach groups that do not stand next to each other.
    open(QByteArray(GroupsMap).replace("</MORL_PROJECT>",
                                       "\t<GROUP>\r\n\t\t<ID>12</ID>\r\n\t\t<NAME>Delta</NAME>\r\n"
                                       "\t\t<MEMBERS>1005 </MEMBERS>\r\n\t</GROUP>\r\n</MORL_PROJECT>"));
    showPage();
    selectGroup(QStringLiteral("Bravo"));
    // Taken after the selection, so the byte comparison below covers only the cancelled deletion.
    const QByteArray before = Form1->XMLDocument1->xml();

    dialogs.answerMessageBox(dlg::Cancel);
    page->DeleteGroup1Click();
    ASSERT_EQ(dialogs.calls().size(), 1);
    EXPECT_EQ(dialogs.calls()[0].text, QStringLiteral("do you want delete Group 'Bravo' ?           "));
    EXPECT_EQ(dialogs.calls()[0].caption, QStringLiteral("  Delete Group ?"));
    EXPECT_EQ(dialogs.calls()[0].buttons, dlg::Buttons::OkCancel);
    EXPECT_EQ(dialogs.calls()[0].icon, dlg::Icon::Question);
    EXPECT_EQ(Form1->XMLDocument1->xml(), before);

    // The Delete key asks the same question.
    dialogs.answerMessageBox(dlg::Ok);
    QTest::keyClick(page->ListView_group, Qt::Key_Delete);
    // Bravo's number is closed up: Alpha becomes 1, Charlie 2 and Delta, far behind them, 3. Alpha
    // keeps its 4711, since deleting another group does not tidy its text.
    EXPECT_EQ(groupsInDocument(), (QStringList{"1:Alpha:1001 4711 1002 ", "2:Charlie:1003 1003 ", "3:Delta:1005 "}));
    EXPECT_EQ(column(page->ListView_group), (QStringList{"1", "2", "3"}));
    EXPECT_FALSE(page->GroupSelectedShown());
    // The members stay in the map.
    EXPECT_FALSE(Form1->XMLDocument1->findItem(QStringLiteral("AI"), QStringLiteral("1002")).isNull());

    Form1->Undo1Click();
    EXPECT_EQ(groupsInDocument(),
              (QStringList{"3:Alpha:1001 4711 1002 ", "7:Bravo:1002", "9:Charlie:1003 1003 ", "12:Delta:1005 "}));
}

TEST_F(GroupsPageTest, TheItemListFollowsKindTypeAndTeam)
{
    open();
    showPage();
    // A group has to be selected here, because without one the item popup shows a reminder, and
    // the check further down expects no messages at all.
    selectGroup(QStringLiteral("Charlie"));
    QTreeWidget *items = page->ListView_group_all_item;

    page->AI1Click(page->AI1);
    EXPECT_EQ(column(items), (QStringList{"1001", "1002", "1003", "1004", "1005"}));
    EXPECT_EQ(items->headerItem()->text(1), QStringLiteral("AI"));

    page->DYNAMIC2->trigger();
    EXPECT_EQ(column(items), (QStringList{"3001", "3002", "3003"}));
    EXPECT_EQ(column(items, 2), (QStringList{"166", "166", "40"}));
    EXPECT_EQ(column(items, 3), (QStringList{"DYNAMIC", "DYNAMIC", "DYNAMIC"}));

    // Same Type of Gun B, then team 0: items without TEAM count as team 0.
    select(items, {"3002"});
    page->SameType2Click();
    // Gun A and Gun B share type 166; the crate with type 40 drops out.
    EXPECT_EQ(column(items), (QStringList{"3001", "3002"}));
    EXPECT_EQ(items->headerItem()->text(1), QStringLiteral("Same Type"));
    page->TEAM01->trigger();
    // A team command narrows the rows on show and does not search the map again: 3001 has no TEAM
    // and stays, 3002 has team 2 and goes, and the AI 1004 does not appear although it is of team
    // 0.
    EXPECT_EQ(column(items), (QStringList{"3001"}));
    EXPECT_EQ(items->headerItem()->text(1), QStringLiteral("TEAM 0"));

    // TEAM 0 keeps "0" and no TEAM; TEAM 2 keeps exactly "2".
    page->AI1Click(page->AI1);
    page->TEAM01->trigger();
    // 1003 has no TEAM element and 1004 has "0"; both count as team 0.
    EXPECT_EQ(column(items), (QStringList{"1003", "1004"}));
    page->AI1Click(page->AI1);
    page->TEAM22->trigger();
    EXPECT_EQ(column(items), (QStringList{"1001", "1002"}));

    // After a team narrowing, the popup offers no team until a new listing.
    page->PopupMenu_group_all_itemPopup();
    for (QAction *team : {page->TEAM01, page->TEAM12, page->TEAM22, page->TEAM31, page->TEAM41})
        EXPECT_FALSE(team->isEnabled()) << team->text().toStdString();
    EXPECT_TRUE(page->AI1->isEnabled());
    EXPECT_FALSE(page->Info4->isEnabled()); // no single row selected
    EXPECT_TRUE(page->SeachbyIDorNAME3->isEnabled());

    // A fresh listing ends the narrowing, so the team commands checked below are offered again.
    page->VEHICLE1->trigger();
    select(items, {"2001"});
    page->PopupMenu_group_all_itemPopup();
    EXPECT_FALSE(page->VEHICLE1->isEnabled()); // the listing shown
    EXPECT_TRUE(page->AI1->isEnabled());
    EXPECT_TRUE(page->Info4->isEnabled());
    EXPECT_TRUE(page->SameType2->isEnabled());
    EXPECT_TRUE(page->TEAM12->isEnabled());
    EXPECT_TRUE(dialogs.messages().isEmpty());

    // Choosing a group again empties the item list.
    selectGroup(QStringLiteral("Alpha"));
    // The emptied list also leaves nothing to search or narrow, which is why the popup then
    // switches those commands off.
    EXPECT_EQ(items->topLevelItemCount(), 0);
    EXPECT_EQ(items->headerItem()->text(1), QStringLiteral("ITEM NAME"));
    page->PopupMenu_group_all_itemPopup();
    EXPECT_FALSE(page->SeachbyIDorNAME3->isEnabled());
    EXPECT_FALSE(page->TEAM01->isEnabled());
}

TEST_F(GroupsPageTest, TheItemPopupRemindsWhenNoGroupIsSelected)
{
    open();
    showPage();
    dialogs.answerShowMessage();
    // Opening the map selects no group, which is the state the reminder is for.
    page->PopupMenu_group_all_itemPopup();
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("No Group selected !\nat first select a Group !")});
}

TEST_F(GroupsPageTest, DroppingAddsTheDraggedItemsAndRefusesAnyDuplicate)
{
    // Gives Bravo the member 1003, written without a blank after it. That leaves 1001, 1002 and
    // 1005 free to be added, and 1003 to serve as the duplicate.
    open(QByteArray(GroupsMap).replace("<MEMBERS>1002</MEMBERS>", "<MEMBERS>1003</MEMBERS>"));
    showPage();
    selectGroup(QStringLiteral("Bravo"));
    QTreeWidget *items = page->ListView_group_all_item;
    ASSERT_EQ(column(page->ListView_group_member), QStringList{"1003"});
    // Viewing did not rewrite the text (one entry, one row).
    EXPECT_EQ(membersOf(QStringLiteral("Bravo")), QStringLiteral("1003"));

    // Something else edits first; the drop's undo must not take it back.
    dialogs.answerInputQuery(true, QStringLiteral("Bravo 2"));
    // This rename takes an undo copy of its own, before that of the drops.
    page->ListView_groupDblClick();

    page->AI1Click(page->AI1);
    // One of three already a member: the whole drag is refused.
    select(items, {"1001", "1003", "1005"});
    EXPECT_FALSE(page->ListView_group_memberDragOver(items));
    // The drop is called although the drag was refused, to show that it makes the check for itself
    // and adds none of the three, not even 1001 and 1005.
    page->ListView_group_memberDragDrop(items);
    EXPECT_EQ(membersOf(QStringLiteral("Bravo 2")), QStringLiteral("1003"));
    // Only drags from the item list count.
    select(items, {"1001", "1002", "1005"});
    EXPECT_FALSE(page->ListView_group_memberDragOver(page->ListView_group));
    // A null source is what Qt reports for a drag that comes from another application.
    EXPECT_FALSE(page->ListView_group_memberDragOver(nullptr));

    EXPECT_TRUE(page->ListView_group_memberDragOver(items));
    page->ListView_group_memberDragDrop(items);
    // The old text's last ID keeps a blank of its own.
    EXPECT_EQ(membersOf(QStringLiteral("Bravo 2")), QStringLiteral("1003 1001 1002 1005 "));
    EXPECT_EQ(column(page->ListView_group_member), (QStringList{"1003", "1001", "1002", "1005"}));
    EXPECT_EQ(column(page->ListView_group_member, 3), (QStringList{"AI", "AI", "AI", "AI"}));
    // The number is the one counted when the group was selected, one member; the drop adds rows
    // without counting again.
    EXPECT_EQ(page->Label102->text(), QStringLiteral("1"));

    // Objects join the same way.
    page->DYNAMIC2->trigger();
    select(items, {"3003"});
    page->ListView_group_memberDragDrop(items);
    EXPECT_EQ(membersOf(QStringLiteral("Bravo 2")), QStringLiteral("1003 1001 1002 1005 3003 "));
    // The new member is the fifth row, index 4, and its last column shows the element name of the
    // item.
    EXPECT_EQ(page->ListView_group_member->topLevelItem(4)->text(3), QStringLiteral("DYNAMIC"));

    Form1->Undo1Click();
    // Each drop takes its own undo copy: only 3003 goes, while the three AIs of the first drop and
    // the new group name stay.
    EXPECT_EQ(membersOf(QStringLiteral("Bravo 2")), QStringLiteral("1003 1001 1002 1005 "));
}

TEST_F(GroupsPageTest, NoGroupSelectedRefusesEveryDrop)
{
    open();
    showPage();
    page->ListView_group_all_item->clear();
    // The row is made by hand, with the columns ID, name, type and element name. It stands for a
    // real AI and is selected, so the refusal can only come from the missing group. The list given
    // as parent owns the row.
    auto *row = new QTreeWidgetItem(page->ListView_group_all_item, QStringList{"1001", "Rifleman", "1413", "AI"});
    row->setSelected(true);
    EXPECT_FALSE(page->ListView_group_memberDragOver(page->ListView_group_all_item));
}

TEST_F(GroupsPageTest, RemovingMembersTakesWholeEntriesOnly)
{
    // The three IDs contain one another as text: "12" is part of both 112 and 1012. Each gets an
    // item in the map, of a different kind, because selecting the group would otherwise drop it
    // from MEMBERS.
    open(
        QByteArray(GroupsMap)
            .replace("<MEMBERS>1002</MEMBERS>", "<MEMBERS>112 12 1012 </MEMBERS>")
            .replace(
                "</MORL_PROJECT>",
                "\t<STATIC>\r\n\t\t<ID>112</ID>\r\n\t\t<TYPE_ID>9</TYPE_ID>\r\n\t\t<NAME>Wall</NAME>\r\n\t</STATIC>\r\n"
                "\t<MARKER>\r\n\t\t<ID>12</ID>\r\n\t\t<TYPE_ID>1</TYPE_ID>\r\n\t\t<NAME>Spot</NAME>\r\n\t</MARKER>\r\n"
                "\t<LFP>\r\n\t\t<ID>1012</ID>\r\n\t\t<TYPE_ID>2</TYPE_ID>\r\n\t\t<NAME>Pos</NAME>\r\n\t</LFP>\r\n"
                "</MORL_PROJECT>"));
    showPage();
    selectGroup(QStringLiteral("Bravo"));
    QTreeWidget *members = page->ListView_group_member;
    ASSERT_EQ(column(members), (QStringList{"112", "12", "1012"}));
    EXPECT_EQ(column(members, 3), (QStringList{"STATIC", "MARKER", "LFP"}));

    page->PopupMenu_group_memberPopup();
    EXPECT_FALSE(page->DeleteSel1->isEnabled());
    // The handler can be reached without the popup, so it has to cope with an empty selection
    // itself.
    page->DeleteSel1Click(); // nothing selected: no question
    EXPECT_TRUE(dialogs.calls().isEmpty());

    select(members, {"12"});
    page->PopupMenu_group_memberPopup();
    EXPECT_TRUE(page->DeleteSel1->isEnabled());
    dialogs.answerMessageBox(dlg::Cancel);
    page->DeleteSel1->trigger();
    EXPECT_EQ(dialogs.calls()[0].text, QStringLiteral("do you want delete 1 Member(s) ?           "));
    EXPECT_EQ(dialogs.calls()[0].caption, QStringLiteral("  Delete Member(s) ?"));
    // A cancelled question leaves the text as it was, the entry 12 included.
    EXPECT_EQ(membersOf(QStringLiteral("Bravo")), QStringLiteral("112 12 1012 "));

    dialogs.answerMessageBox(dlg::Ok);
    QTest::keyClick(members, Qt::Key_Delete);
    // Only the middle entry and its blank are gone; cutting the text "12 " wherever it occurs
    // would have damaged the other two.
    EXPECT_EQ(membersOf(QStringLiteral("Bravo")), QStringLiteral("112 1012 "));
    EXPECT_EQ(column(members), (QStringList{"112", "1012"}));
    EXPECT_EQ(page->Label102->text(), QStringLiteral("3"));
    // The item itself stays.
    EXPECT_FALSE(Form1->XMLDocument1->findItem(QStringLiteral("MARKER"), QStringLiteral("12")).isNull());

    Form1->Undo1Click();
    EXPECT_EQ(membersOf(QStringLiteral("Bravo")), QStringLiteral("112 12 1012 "));

    // Several rows leave the list together, which tells its views once.
    selectGroup(QStringLiteral("Bravo"));
    select(members, {"112", "1012"});
    // Rows 112 and 1012 have 12 between them, so taking them out one at a time would give two
    // signals.
    QSignalSpy removed(members->model(), &QAbstractItemModel::rowsRemoved);
    dialogs.answerMessageBox(dlg::Ok);
    page->DeleteSel1Click();
    EXPECT_EQ(removed.count(), 1);
    EXPECT_EQ(membersOf(QStringLiteral("Bravo")), QStringLiteral("12 "));
    EXPECT_EQ(column(members), QStringList{"12"});
}

TEST_F(GroupsPageTest, RenamingMembersGivesRunningSuffixes)
{
    open();
    showPage();
    selectGroup(QStringLiteral("Alpha"));
    QTreeWidget *members = page->ListView_group_member;
    // Two rows are needed to see the numbering: the first selected member gets the plain name, the
    // next one the name with " 1".
    select(members, {"1001", "1002"});

    dialogs.answerInputQuery(false);
    page->RenameSel1Click();
    EXPECT_EQ(dialogs.calls()[0].caption, QStringLiteral("Member Name Edit"));
    // The group's name is proposed, not the member's.
    EXPECT_EQ(dialogs.proposals().first(), QStringLiteral("Alpha"));
    EXPECT_EQ(dialogs.calls()[0].text, QStringLiteral("Member Name"));
    // Counted here because selecting Alpha has already taken a copy when it dropped 4711. An empty
    // name accepted with OK must take no further one.
    const int copies = UndoCount;
    dialogs.answerInputQuery(true, QString());
    page->RenameSel1Click();
    EXPECT_EQ(UndoCount, copies);

    dialogs.answerInputQuery(true, QStringLiteral("Patrol"));
    // The member list is told of the new names once, not once a row.
    QSignalSpy told(members->model(), &QAbstractItemModel::dataChanged);
    page->RenameSel1->trigger();
    EXPECT_EQ(told.count(), 1);
    EXPECT_EQ(Form1->XMLDocument1->findItem(QStringLiteral("AI"), QStringLiteral("1001"))
                  .findChildText(QStringLiteral("NAME")),
              QStringLiteral("Patrol"));
    EXPECT_EQ(Form1->XMLDocument1->findItem(QStringLiteral("AI"), QStringLiteral("1002"))
                  .findChildText(QStringLiteral("NAME")),
              QStringLiteral("Patrol 1"));
    // The rows follow the document at once, without the group being selected again.
    EXPECT_EQ(column(members, 1), (QStringList{"Patrol", "Patrol 1"}));

    Form1->Undo1Click();
    // The name returns to the one the map was opened with, not to an intermediate one.
    EXPECT_EQ(Form1->XMLDocument1->findItem(QStringLiteral("AI"), QStringLiteral("1002"))
                  .findChildText(QStringLiteral("NAME")),
              QStringLiteral("Gunner"));
}

TEST_F(GroupsPageTest, EditsOfAGroupThatIsGoneSayWhyAndChangeNothing)
{
    open();
    showPage();
    selectGroup(QStringLiteral("Bravo"));
    // The rows to drag and to delete are picked while the group still exists; the drop below then
    // meets a group that has vanished since.
    page->AI1Click(page->AI1);
    select(page->ListView_group_all_item, {"1005"});
    select(page->ListView_group_member, {"1002"});
    // The group leaves the document behind the page's back.
    XmlNode bravo;
    // The loop only remembers the node and the removal comes after it, as a removed node could no
    // longer lead to its next sibling.
    for (XmlNode item = root().firstChild(); !item.isNull(); item = item.nextSibling())
        if (item.findChildText(QStringLiteral("NAME")) == QLatin1String("Bravo"))
            bravo = item;
    root().removeChild(bravo);
    // Taken after the group was removed by hand, so any difference at the end comes from the
    // refused edits.
    const QByteArray before = Form1->XMLDocument1->xml();
    const int copies = UndoCount;

    const QString gone = QStringLiteral("The group 'Bravo' is no longer in the map.\nThe groups are listed anew.");
    dialogs.answerShowMessage();
    page->ListView_group_memberDragDrop(page->ListView_group_all_item);
    EXPECT_EQ(dialogs.messages(), QStringList{gone});
    // The page shows the map's groups again.
    EXPECT_EQ(column(page->ListView_group, 1), (QStringList{"Alpha", "Charlie"}));

    // The lambdas have different types, and std::function lets them share one array.
    const std::function<void()> edits[] = {
        [&] { page->ListView_groupDblClick(); },
        [&] { page->DeleteGroup1Click(); },
        [&] { page->DeleteSel1Click(); },
    };
    for (const auto &edit : edits) {
        // The stale row is back as it was.
        page->ListView_group->clear();
        auto *row = new QTreeWidgetItem(page->ListView_group, QStringList{"7", "Bravo"});
        row->setSelected(true);
        // DeleteSel1Click does nothing without a selected member, so a member row is needed for it
        // to get as far as looking for the group.
        auto *member = new QTreeWidgetItem(page->ListView_group_member, QStringList{"1002", "Gunner", "1413", "AI"});
        member->setSelected(true);
        // Forgets the messages of the previous edit, so that exactly one is expected from each.
        dialogs.clear();
        // Only a message is answered for, not a name or a confirmation: the missing group is to be
        // noticed before either is asked.
        dialogs.answerShowMessage();
        edit();
        EXPECT_EQ(dialogs.messages(), QStringList{gone});
    }
    EXPECT_EQ(Form1->XMLDocument1->xml(), before);
    EXPECT_EQ(UndoCount, copies);
}

TEST_F(GroupsPageTest, LeavingThePageAfterAnEditRebuildsTheGroupList)
{
    open();
    // Each entry is the group's name, a question mark and its MEMBERS text. Opening the map takes
    // that text unchanged, 4711 included.
    EXPECT_EQ(GroupList, (QStringList{"Alpha?1001 4711 1002 ", "Bravo?1002", "Charlie?1003 1003 "}));
    showPage();
    // Selecting Alpha is the edit here: it rewrites MEMBERS without 4711.
    selectGroup(QStringLiteral("Alpha"));
    // Starts as false, so that a true afterwards is known to come from the handler.
    bool allow = false;
    Form1->PageControl1Changing(allow);
    EXPECT_TRUE(allow);
    // The list now carries the repaired text; without the rebuild it would still name 4711.
    EXPECT_EQ(GroupList.first(), QStringLiteral("Alpha?1001 1002 "));
}

TEST_F(GroupsPageTest, ObjectInformationShowsTheItemOfEitherList)
{
    open();
    showPage();
    selectGroup(QStringLiteral("Alpha"));
    page->DYNAMIC2->trigger();
    select(page->ListView_group_all_item, {"3002"});
    // Both lists have a selection, and of different items, so a handler that read the wrong list
    // would show the wrong name.
    select(page->ListView_group_member, {"1002"});
    dialogs.answerShowMessage();
    dialogs.answerShowMessage();
    page->Info4Click();
    page->ListView_group_memberDblClick();
    // The size is asserted because the lines below index both messages.
    ASSERT_EQ(dialogs.messages().size(), 2);
    EXPECT_TRUE(dialogs.messages()[0].contains(QStringLiteral("NAME\nGun B\n")));
    EXPECT_TRUE(dialogs.messages()[1].contains(QStringLiteral("NAME\nGunner\n")));
}

} // namespace
