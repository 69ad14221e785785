// The Objects tab: rows, views with their captions and colours, the editors
// of each category, loading one object, the selection rules and the apply.
#include "objectsfixture.h"

#include "objects/object_blocks_page.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QTest>

namespace {

// The ids of the loaded project's listed objects in row order. The tests compare whole lists with
// it, so a change in order fails as much as a missing row. The counts written as 14 in the tests
// belong to the same fixture project and have to change along with this list.
const QStringList allObjects{"101", "102", "103", "201", "202", "203", "204",
                             "301", "302", "401", "501", "601", "701", "951"};

// Loading alone has to bring up this state: the all-objects view, its first row selected and both
// counters filled, with no view action triggered. The group column lists the name of each group
// holding the object, each followed by a blank, which is why the expected texts end in one.
TEST_F(ObjectsPageTest, AllObjectsRowsAndGroupColumn)
{
    loadRidge();
    EXPECT_EQ(rowIds(), allObjects);
    EXPECT_EQ(view(), QStringLiteral("ALL OBJECTS"));
    EXPECT_EQ(listColor(list()), clMoneyGreen);
    EXPECT_EQ(selectedIds(), QStringList{"101"});
    EXPECT_EQ(page()->Label_Objects_Object_Count->text(), QStringLiteral("14"));
    EXPECT_EQ(page()->GroupBox_Objects->title(), QStringLiteral("   14 Object(s)   "));
    const QTreeWidgetItem *tower = row("101");
    EXPECT_EQ(tower->text(1), QStringLiteral("Tower"));
    EXPECT_EQ(tower->text(2), QStringLiteral("1291"));
    EXPECT_EQ(tower->text(3), QStringLiteral("STATIC"));
    EXPECT_EQ(tower->text(4), QStringLiteral("Guards North "));
    EXPECT_EQ(row("102")->text(4), QStringLiteral("North "));
    // Membership by whole words: 501 is not the member 1501.
    EXPECT_EQ(row("501")->text(4), QString());
    EXPECT_EQ(row("951")->text(3), QStringLiteral("LIGHT"));
}

// The group column shows the group list of each show: members moved between
// groups or a group renamed in the document show once the list is refilled
// (as an open, an undo or leaving the groups page does), also when the list
// keeps its size.
TEST_F(ObjectsPageTest, GroupColumnFollowsTheGroupListOfEachShow)
{
    loadRidge();
    // The group element is edited in the document itself, as no page is involved in the change.
    // Group 901 first holds 101 and 102; the new member text drops 101, keeps 102 and adds 501, so
    // one row loses a name, one stays as it was and one gains a name.
    XmlNode north = item(QStringLiteral("GROUP"), QStringLiteral("901"));
    ASSERT_FALSE(north.isNull());
    north.child(QStringLiteral("MEMBERS")).setText(QStringLiteral("102 501 "));
    // The group list is refilled before the view is shown again, since the column is expected to
    // follow that list. The view keeps its 14 rows across both shows, so a column refreshed only
    // when the number of rows changes would fail here.
    Form1->FillGroupList();
    page()->ShowAll2->trigger();
    EXPECT_EQ(row("101")->text(4), QStringLiteral("Guards "));
    EXPECT_EQ(row("102")->text(4), QStringLiteral("North "));
    EXPECT_EQ(row("501")->text(4), QStringLiteral("North "));

    north.child(QStringLiteral("NAME")).setText(QStringLiteral("South"));
    Form1->FillGroupList();
    page()->ShowAll2->trigger();
    EXPECT_EQ(row("501")->text(4), QStringLiteral("South "));
    EXPECT_EQ(row("101")->text(4), QStringLiteral("Guards "));
}

// One table drives each view through the same checks: caption, list colour, rows in order, and the
// first row as the only selected one. The team views together list 9 + 1 + 1 + 1 = 12 of the 14
// objects: 103 and 302 hold a team text that none of the five team views matches.
TEST_F(ObjectsPageTest, EveryViewWithItsCaptionColourAndRows)
{
    loadRidge();
    struct Case {
        // A pointer to member names the action without needing a page, so the table can be written
        // down as plain data; the loop binds it to the page with ->*.
        QAction *ObjectsPage::*item;
        const char *caption;
        QColor color;
        QStringList rows;
    };
    const QColor white(Qt::white);
    const Case cases[] = {
        {&ObjectsPage::Show1, "VEHICLE", clSkyBlue, {"301", "302"}},
        {&ObjectsPage::ShowLFP1, "LFP", clSkyBlue, {"401"}},
        {&ObjectsPage::STATIC1, "STATIC", clSkyBlue, {"101", "102", "103"}},
        {&ObjectsPage::DYNAMIC1, "DYNAMIC", clSkyBlue, {"201", "202", "203", "204"}},
        {&ObjectsPage::Maker1, "MARKER", clSkyBlue, {"501"}},
        {&ObjectsPage::SNDMARKER1, "SND_MARKER", clSkyBlue, {"601"}},
        {&ObjectsPage::EFFECT1, "EFFECT", clSkyBlue, {"701"}},
        // " 166" and a VEHICLE of type 166 are no emplaced weapons.
        {&ObjectsPage::ShowEmplacedWeapon1, "Emplaced Weapon", clSkyBlue, {"201", "202", "204"}},
        {&ObjectsPage::TEAM02, "TEAM 0", white, {"101", "201", "203", "204", "401", "501", "601", "701", "951"}},
        {&ObjectsPage::TEAM11, "TEAM 1", white, {"301"}},
        {&ObjectsPage::TEAM21, "TEAM 2", white, {"102"}},
        // "03" is no team 3.
        {&ObjectsPage::TEAM32, "TEAM 3", white, {"202"}},
        {&ObjectsPage::TEAM42, "TEAM 4", white, {}},
        {&ObjectsPage::ShowAll2, "ALL OBJECTS", clMoneyGreen, allObjects},
    };
    for (const Case &c : cases) {
        (page()->*c.item)->trigger();
        EXPECT_EQ(view(), QLatin1String(c.caption));
        EXPECT_EQ(listColor(list()), c.color) << c.caption;
        EXPECT_EQ(rowIds(), c.rows) << c.caption;
        // A view with rows selects its first one by itself. The empty TEAM 4 view selects nothing,
        // and the editors then have to fall back to NONE with Replace disabled instead of keeping
        // the object of the view before.
        EXPECT_EQ(selectedIds(), c.rows.isEmpty() ? QStringList() : QStringList{c.rows.first()}) << c.caption;
        if (c.rows.isEmpty()) {
            EXPECT_EQ(page()->Edit_Objects_Name->text(), QStringLiteral("NONE"));
            EXPECT_FALSE(page()->Button_Objects_Replace->isEnabled());
        }
        // The popup offers every view but the one on show.
        page()->PopupMenu_ObjectsPopup();
        // The enabled states are worked out when the popup opens, so its handler is called by hand
        // first. QAction::trigger() does nothing on a disabled action, so the next pass of the
        // loop also depends on the other views still being offered.
        EXPECT_FALSE((page()->*c.item)->isEnabled()) << c.caption;
    }
}

// Both views start from the selected object and then differ: Same Type lets several rows be
// selected, Same Group keeps one. A change to the selection rules has to respect both halves of
// this test.
TEST_F(ObjectsPageTest, SameTypeAndSameGroup)
{
    loadRidge();
    select({"101"});
    page()->ShowbyType1->trigger();
    EXPECT_EQ(view(), QStringLiteral("Same Type"));
    EXPECT_EQ(listColor(list()), Form1->Color);
    // 101 and 103 share one TYPE_ID, so choosing either of them as the start gives these two rows.
    EXPECT_EQ(rowIds(), (QStringList{"101", "103"}));
    // Several rows of one type can be selected together.
    select({"101", "103"});
    EXPECT_EQ(selectedIds(), (QStringList{"101", "103"}));
    EXPECT_EQ(page()->Button_Objects_Apply->text(), QStringLiteral("Multi Apply"));

    page()->ShowAll2->trigger();
    select({"101"});
    page()->SameGroup2->trigger();
    EXPECT_EQ(view(), QStringLiteral("Same Group"));
    EXPECT_EQ(listColor(list()), QColor(Qt::white));
    // The whole group text has to agree, not just one name in it: 101 shows "Guards North " and
    // 102 shows "North ", so 102 is left out although both are in North.
    EXPECT_EQ(rowIds(), QStringList{"101"});

    // An object in no group keeps the rows of the objects in no group; it
    // narrows the view on show.
    page()->DYNAMIC1->trigger();
    select({"203"});
    page()->SameGroup2->trigger();
    // 203 is in no group and neither are the other three DYNAMIC objects, so all four stay. 501 is
    // in no group too; its absence shows that the view on show was narrowed and not the whole
    // project searched again.
    EXPECT_EQ(rowIds(), (QStringList{"201", "202", "203", "204"}));
    select({"201", "202"});
    EXPECT_EQ(selectedIds(), QStringList{"201"});
}

// The block page offers the same kind of views with other rules: a view selects no row, and rows
// carry a check box that starts unticked.
TEST_F(ObjectsPageTest, BlockListViews)
{
    loadRidge();
    ObjectBlocksPage *blocks = Form1->objectBlocksPage;
    QTreeWidget *blockList = blocks->ListView_Block_Objects;
    blocks->STATIC2->trigger();
    EXPECT_EQ(blockList->headerItem()->text(1), QStringLiteral("STATIC"));
    EXPECT_EQ(listColor(blockList), clSkyBlue);
    EXPECT_EQ(blockList->topLevelItemCount(), 3);
    EXPECT_TRUE(selectedRows(blockList).isEmpty());
    EXPECT_EQ(blockList->topLevelItem(0)->checkState(0), Qt::Unchecked);
    EXPECT_EQ(blockList->topLevelItem(0)->text(3), QStringLiteral("STATIC"));

    blocks->ALL1->trigger();
    // In the all-objects view the header of the name column goes back to its plain text, where a
    // category view puts the category. The leading blanks are part of the expected text.
    EXPECT_EQ(blockList->headerItem()->text(1), QStringLiteral("    OBJECT NAME"));
    EXPECT_EQ(listColor(blockList), clMoneyGreen);
    EXPECT_EQ(blockList->topLevelItemCount(), allObjects.size());
    EXPECT_TRUE(selectedRows(blockList).isEmpty());

    // Selecting every row works here in the all-objects view, whereas the Objects page keeps a
    // single row in that view.
    blocks->SelectAll5->trigger();
    EXPECT_EQ(selectedRows(blockList).size(), allObjects.size());
}

// Which editors, attribute boxes and switches each category shows.
TEST_F(ObjectsPageTest, EditorsShownPerCategory)
{
    loadRidge();
    ObjectsPage *p = page();
    // Each widget is paired with a short key, and a case lists the keys it expects to see. A label
    // shares the key of its editor, so the two have to appear and vanish together. A widget
    // missing from this list is not checked, so a new editor needs an entry here.
    const QList<QPair<QString, QWidget *>> editors{{"TEAM", p->ComboBox_Objects_Team},
                                                   {"TEAM", p->Label_Objects_TEAM},
                                                   {"LFP", p->ComboBox_Objects_LFPGroup},
                                                   {"LFP", p->Label_Objects_LFPGROUP},
                                                   {"RADIUS", p->LabeledEdit_Objects_Radius},
                                                   {"RADIUS", p->LabeledEdit_Objects_Radius_Label},
                                                   {"BUDGET", p->ComboBox_Objects_TeamBudget},
                                                   {"BUDGET", p->Label_Objects_TEAMBUDGET},
                                                   {"AIP", p->ComboBox_Objects_AIP},
                                                   {"AIP", p->Label_Objects_AIP},
                                                   {"I", p->CheckBox_Object_Indestrutable},
                                                   {"A", p->CheckBox_Object_Active},
                                                   {"B", p->CheckBox_Object_Blind},
                                                   {"H", p->CheckBox_Object_Hovering},
                                                   {"NR", p->CheckBox_Object_NoRadar},
                                                   {"NS", p->CheckBox_Object_NoShadow},
                                                   {"R", p->CheckBox_Object_Reflective},
                                                   {"sName", p->CheckBox_Object_multi_Name},
                                                   {"sNote", p->CheckBox_Object_multi_Note},
                                                   {"sTeam", p->CheckBox_Object_multi_Team},
                                                   {"sAttr", p->CheckBox_Object_multi_Attribute},
                                                   {"sRadius", p->CheckBox_Object_multi_Radius},
                                                   {"sLFP", p->CheckBox_Object_multi_LFPGroup},
                                                   {"sBudget", p->CheckBox_Object_multi_TeamBudget},
                                                   {"sAIP", p->CheckBox_Object_multi_AIP}};
    struct Case {
        const char *id;
        QStringList shown;
    };
    const Case cases[] = {
        {"101", {"TEAM", "LFP", "I", "R", "NR", "NS", "sName", "sNote", "sTeam", "sLFP", "sAttr"}},
        {"201", {"TEAM", "LFP", "I", "B", "NR", "H", "A", "sName", "sNote", "sTeam", "sLFP", "sAttr"}},
        {"401", {"TEAM", "LFP", "RADIUS", "R", "NR", "sName", "sNote", "sTeam", "sLFP", "sAttr", "sRadius"}},
        {"301",
         {"TEAM", "BUDGET", "AIP", "I", "B", "NR", "H", "A", "sName", "sNote", "sTeam", "sAttr", "sBudget", "sAIP"}},
        {"501", {"TEAM", "LFP", "RADIUS", "sName", "sNote", "sTeam", "sLFP", "sRadius"}},
        {"601", {"sName", "sNote"}},
        {"701", {"sName", "sNote"}},
        {"951", {}},
    };
    // Each object is selected in the all-objects view, one after the other, so every case also
    // checks that the widgets of the category before it are hidden again. 951 comes last with no
    // key at all: a LIGHT keeps just the name editor out of those checked here.
    for (const Case &c : cases) {
        select({QString::fromLatin1(c.id)});
        EXPECT_EQ(p->Label_Objects_Category->text(), row(QString::fromLatin1(c.id))->text(3));
        // isHidden() reads the flag of the widget itself, so the comparison does not need the
        // window on screen. Widgets are compared in both directions: one shown without its key in
        // the case fails just like one that is missing.
        for (const auto &[key, widget] : editors)
            EXPECT_EQ(!widget->isHidden(), c.shown.contains(key)) << c.id << " " << widget->objectName().toStdString();
        // isVisibleTo() and isEnabledTo() answer as if the page itself were shown and enabled,
        // which takes the widgets between it and the editor into account. The panel of
        // multi-selection switches stays away while one row is selected.
        EXPECT_TRUE(p->Edit_Objects_Name->isVisibleTo(p));
        EXPECT_TRUE(p->Edit_Objects_Name->isEnabledTo(p));
        EXPECT_FALSE(p->GroupBox_Objects_Multi2->isVisibleTo(p));
    }
}

// The objects are visited in turn in one page, so values that an object lacks must also be cleared
// from the editors, not left over from the one before. That is why several checks expect an empty
// text, an unticked box or an index of -1.
TEST_F(ObjectsPageTest, LoadingOneObject)
{
    loadRidge();
    ObjectsPage *p = page();
    select({"101"});
    EXPECT_EQ(p->Edit_Objects_Name->text(), QStringLiteral("Tower"));
    EXPECT_EQ(p->Label_Objects_HP->text(), QStringLiteral("3000"));
    EXPECT_EQ(p->ComboBox_Objects_Team->currentText(), QStringLiteral("NEUTRAL"));
    EXPECT_TRUE(p->CheckBox_Object_NoRadar->isChecked());
    EXPECT_TRUE(p->CheckBox_Object_NoShadow->isChecked());
    EXPECT_FALSE(p->CheckBox_Object_Indestrutable->isChecked());
    // 101 has no RADIUS and the editor is not even shown for a STATIC, yet it is reset to "0.0".
    // The random face button stays off for a single object and comes on with several rows.
    EXPECT_EQ(p->LabeledEdit_Objects_Radius->text(), QStringLiteral("0.0"));
    EXPECT_FALSE(p->Button_Objects_random_face->isEnabled());
    EXPECT_TRUE(p->Button_Objects_Replace->isEnabled());
    // Showing an object without DESCRIPTION gives it an empty one: a change.
    EXPECT_FALSE(has("STATIC", "103", "DESCRIPTION"));
    select({"103"});
    EXPECT_TRUE(has("STATIC", "103", "DESCRIPTION"));
    EXPECT_GT(changes, 0);

    select({"102"});
    EXPECT_EQ(p->ComboBox_Objects_Team->currentText(), QStringLiteral("ENEMY"));
    EXPECT_EQ(p->Edit_Objects_NOTE->text(), QStringLiteral("north wall"));
    EXPECT_EQ(p->Label_Objects_HP->text(), QStringLiteral("15000"));
    // ACTIVE is held but is not a STATIC's box; no box of the STATIC is ticked.
    EXPECT_FALSE(p->CheckBox_Object_NoRadar->isChecked());

    select({"301"});
    EXPECT_EQ(p->ComboBox_Objects_Team->currentText(), QStringLiteral("FRIEND"));
    EXPECT_EQ(p->ComboBox_Objects_AIP->currentText(), QStringLiteral("D_5TON.AIP"));
    // The stored budget matches no item of the box, so nothing is chosen and the text is empty.
    // The index of -1 matters for the apply, which leaves such a stored value alone instead of
    // replacing it by an item.
    EXPECT_EQ(p->ComboBox_Objects_TeamBudget->currentIndex(), -1);
    EXPECT_EQ(p->ComboBox_Objects_TeamBudget->currentText(), QString());
    EXPECT_TRUE(p->CheckBox_Object_NoRadar->isChecked());
    // The NoShadow box is ticked although a VEHICLE does not show it. The hidden tick stands for a
    // word held by the object, and the apply writes that word back.
    EXPECT_TRUE(p->CheckBox_Object_NoShadow->isChecked());
    EXPECT_FALSE(p->CheckBox_Object_NoShadow->isVisibleTo(p));
    // Whole words: INACTIVE does not tick ACTIVE.
    EXPECT_FALSE(p->CheckBox_Object_Active->isChecked());
    EXPECT_EQ(p->Label_Objects_HP->text(), QString());

    select({"302"});
    // 302 holds team 7, which is no item of the team box, so the index is -1 as for an unknown
    // budget.
    EXPECT_EQ(p->ComboBox_Objects_Team->currentIndex(), -1);
    EXPECT_EQ(p->ComboBox_Objects_TeamBudget->currentText(), QStringLiteral("0"));
    EXPECT_EQ(p->Label_Objects_HP->text(), QStringLiteral("150"));
    EXPECT_TRUE(p->ComboBox_Objects_AIP->currentText().isEmpty());

    select({"401"});
    // The stored radius is 12.345678; the editor shows it rounded to one decimal. The shown text
    // is therefore less exact than the document, which the apply has to allow for.
    EXPECT_EQ(p->LabeledEdit_Objects_Radius->text(), QStringLiteral("12.3"));
    EXPECT_EQ(p->ComboBox_Objects_LFPGroup->currentText(), QStringLiteral("3"));
}

// Walks through the number of selected rows, from one to three to two to none, and checks what
// depends on it: the count, the apply caption, the panel of switches, the buttons and whether the
// editors can be used.
TEST_F(ObjectsPageTest, SelectionRulesOfTheViews)
{
    loadRidge();
    ObjectsPage *p = page();
    // The all-objects view keeps one row.
    select({"101", "102", "103"});
    // Three rows are asked for and the first one remains. The count and the apply caption follow
    // the selection after it was cut down, not the one asked for.
    EXPECT_EQ(selectedIds(), QStringList{"101"});
    EXPECT_EQ(p->Label_Objects_Selected->text(), QStringLiteral("1"));
    EXPECT_EQ(p->Button_Objects_Apply->text(), QStringLiteral("Single Apply"));

    p->STATIC1->trigger();
    select({"101", "102", "103"});
    EXPECT_EQ(selectedIds(), (QStringList{"101", "102", "103"}));
    EXPECT_EQ(p->Label_Objects_Selected->text(), QStringLiteral("3"));
    EXPECT_EQ(p->Button_Objects_Apply->text(), QStringLiteral("Multi Apply"));
    EXPECT_TRUE(p->GroupBox_Objects_Multi2->isVisibleTo(p));
    EXPECT_TRUE(p->Button_Objects_random_face->isEnabled());
    EXPECT_TRUE(p->Button_Objects_Replace->isEnabled());
    // Values that belong to one object are blanked while several rows are selected, so that no
    // single object's hit points or title text seem to apply to all three.
    EXPECT_EQ(p->Label_Objects_HP->text(), QString());
    EXPECT_TRUE(p->GroupBox_Objects->title().isEmpty());
    // The switches govern the editors; their ticks stay across clicks.
    EXPECT_FALSE(p->Edit_Objects_Name->isEnabled());
    p->CheckBox_Object_multi_Name->setChecked(true);
    EXPECT_TRUE(p->Edit_Objects_Name->isEnabled());
    EXPECT_EQ(backgroundColor(p->CheckBox_Object_multi_Name), clRed);
    // Going from three rows to two keeps the multi-selection mode, and with it the ticked name
    // switch. The team editor is still disabled because each switch governs its own field.
    select({"101", "102"});
    EXPECT_TRUE(p->CheckBox_Object_multi_Name->isChecked());
    EXPECT_TRUE(p->Edit_Objects_Name->isEnabled());
    EXPECT_FALSE(p->ComboBox_Objects_Team->isEnabled());
    p->CheckBox_Object_multi_Name->setChecked(false);
    EXPECT_EQ(backgroundColor(p->CheckBox_Object_multi_Name), Form1->Color);

    // Ctrl+A selects all in a category view.
    list()->setFocus();
    // Two rows are selected before the key press, so a count of 3 can only come from the key.
    QTest::keyClick(list(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(selectedIds().size(), 3);

    // No selected row.
    select({});
    EXPECT_EQ(p->Edit_Objects_Name->text(), QStringLiteral("NONE"));
    EXPECT_EQ(p->Edit_Objects_NOTE->text(), QStringLiteral("NONE"));
    EXPECT_FALSE(p->Button_Objects_Replace->isEnabled());
    EXPECT_FALSE(p->Button_Objects_random_face->isEnabled());
}

TEST_F(ObjectsPageTest, EmptyProjectAndThePopup)
{
    // The smallest project for this purpose: a root with a mission name and no object, so the list
    // is empty and nothing can be selected right after loading.
    loadText("<MORL_PROJECT>\r\n\t<MISSION_NAME>x</MISSION_NAME>\r\n</MORL_PROJECT>\r\n");
    ObjectsPage *p = page();
    EXPECT_EQ(list()->topLevelItemCount(), 0);
    EXPECT_EQ(p->Edit_Objects_Name->text(), QStringLiteral("NONE"));
    EXPECT_FALSE(p->Button_Objects_Replace->isEnabled());
    EXPECT_FALSE(p->Button_Objects_random_face->isEnabled());
    p->PopupMenu_ObjectsPopup();
    const QList<QAction *> actions = p->PopupMenu_Objects->actions();
    ASSERT_EQ(actions.size(), 29);
    // The entries are checked by position. Of the 29 actions, those at 4 to 13, ten in all, stay
    // enabled without any object. Adding or moving a menu entry shifts this range, and the
    // assertion on the size stops the test before a wrong position is compared.
    for (int i = 0; i < actions.size(); ++i)
        EXPECT_EQ(actions[i]->isEnabled(), i >= 4 && i <= 13) << i;

    loadRidge();
    p->PopupMenu_ObjectsPopup();
    EXPECT_TRUE(p->ObjectInformation1->isEnabled());
    EXPECT_TRUE(p->ShowbyType1->isEnabled());
    // Select all is off in the all-objects view, which would keep only one row anyway, and that
    // view is not offered while it is on show.
    EXPECT_FALSE(p->SelectAll4->isEnabled());
    EXPECT_FALSE(p->ShowAll2->isEnabled());
    EXPECT_TRUE(p->DeleteAIs2->isEnabled());
    p->STATIC1->trigger();
    select({"101", "102"});
    p->PopupMenu_ObjectsPopup();
    // Object information and Same Group start from one object, so they go off as soon as two rows
    // are selected, while select all becomes available in the category view.
    EXPECT_FALSE(p->ObjectInformation1->isEnabled());
    EXPECT_FALSE(p->SameGroup2->isEnabled());
    EXPECT_TRUE(p->SelectAll4->isEnabled());
    EXPECT_TRUE(p->ShowAll2->isEnabled());
    EXPECT_FALSE(p->STATIC1->isEnabled());
}

TEST_F(ObjectsPageTest, RadiusEditKeysAndExit)
{
    loadRidge();
    QLineEdit *radius = page()->LabeledEdit_Objects_Radius;
    radius->clear();
    // A typed comma becomes a decimal point. The text then has its three characters, so the 9
    // typed after it is dropped.
    QTest::keyClicks(radius, QStringLiteral("2,5"));
    EXPECT_EQ(radius->text(), QStringLiteral("2.5"));
    QTest::keyClicks(radius, QStringLiteral("9"));
    EXPECT_EQ(radius->text(), QStringLiteral("2.5")); // three characters typed at most
    radius->clear();
    // Only the digit is let through: a letter and a minus sign are swallowed, so no negative
    // radius can be typed.
    QTest::keyClicks(radius, QStringLiteral("a7-"));
    EXPECT_EQ(radius->text(), QStringLiteral("7"));
    // The exit handler is called directly and brings the text to one decimal, so "7" becomes
    // "7.0".
    page()->LabeledEdit_Objects_RadiusExit();
    EXPECT_EQ(radius->text(), QStringLiteral("7.0"));
    // setText() goes past the key filter, which is how five characters get into the editor. 12.25
    // lies exactly halfway between two results, and the expected 12.3 shows that the half is
    // rounded up.
    radius->setText(QStringLiteral("12.25"));
    page()->LabeledEdit_Objects_RadiusExit();
    EXPECT_EQ(radius->text(), QStringLiteral("12.3"));
}

TEST_F(ObjectsPageTest, ProfileTextAndInformationMessages)
{
    loadRidge();
    ObjectsPage *p = page();
    p->ComboBox_Objects_AIP->setEditText(QStringLiteral("D_HMMWV.AIP"));
    // The answer is queued before the handler runs, because the message is raised inside the call
    // that follows. The edit text is set by code and the handler called by hand in place of a
    // user's typing.
    dialogs.answerShowMessage();
    p->ComboBox_Objects_AIPChange();
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().first().startsWith(QLatin1String("D_HMMWV.AIP\t")));
    // No profile holds the text: no message.
    p->ComboBox_Objects_AIP->setEditText(QStringLiteral("QQQ"));
    p->ComboBox_Objects_AIPChange();
    EXPECT_EQ(dialogs.messages().size(), 1);

    select({"101"});
    // The recorded messages are cleared so that the count of 1 below refers to the object
    // information alone.
    dialogs.clear();
    dialogs.answerShowMessage();
    p->ObjectInformation1->trigger();
    ASSERT_EQ(dialogs.messages().size(), 1);
    // The separator is a line break, 56 dashes, two blanks and another line break. It follows each
    // of the four parts, the last one too, and each part is a heading with its value on the next
    // line.
    const QString rule = QStringLiteral("\n") + QString(56, QLatin1Char('-')) + QStringLiteral("  \n");
    EXPECT_EQ(dialogs.messages().first(), QStringLiteral("ID\n101") + rule + QStringLiteral("NAME\nTower") + rule
                                              + QStringLiteral("TYPE_ID\n1291") + rule
                                              + QStringLiteral("ATTRIBUTES\nNORADAR NOSHADOW ") + rule);
}

TEST_F(ObjectsPageTest, ShowingThePageAndTheTeamWarning)
{
    loadRidge();
    // Leaving the all-objects view first makes the reset visible: without this step the list would
    // show all objects whether or not the page change did anything.
    page()->DYNAMIC1->trigger();
    // Showing the page returns to all objects.
    Form1->PageControl1->setCurrentWidget(page());
    EXPECT_EQ(view(), QStringLiteral("ALL OBJECTS"));
    EXPECT_EQ(rowIds(), allObjects);

    // The user's choice of VIOLET warns; a value loaded by code does not.
    select({"202"});
    // 202 belongs to team 3, so loading it sets the very item that warns below; no dialog may
    // appear, as merely selecting such an object is no choice by the user.
    EXPECT_TRUE(dialogs.calls().isEmpty());
    QComboBox *team = page()->ComboBox_Objects_Team;
    dialogs.answerMessageBox(dlg::Ok);
    team->setCurrentIndex(3);
    // QComboBox emits activated() only for a choice made by the user, so setting the index alone
    // would not reach the warning and the signal is sent by hand. Index 3 warns; index 2 further
    // down adds no second dialog.
    emit team->activated(3);
    ASSERT_EQ(dialogs.calls().size(), 1);
    EXPECT_EQ(dialogs.calls().first().caption, QStringLiteral(" TEAM Violet and Yellow "));
    team->setCurrentIndex(2);
    emit team->activated(2);
    EXPECT_EQ(dialogs.calls().size(), 1);
}

// --- Apply ---

TEST_F(ObjectsPageTest, SingleApplyPerField)
{
    loadRidge();
    ObjectsPage *p = page();
    struct Case {
        const char *name;
        const char *id;
        // The edit step receives the page as an argument, so the table's functions need no
        // captures. An empty function is a real case: it checks that loading and applying without
        // any edit leaves the stored value alone.
        std::function<void(ObjectsPage *)> edit;
        const char *element;
        const char *expected; // nullptr: element absent
    };
    // The cases pin down what an apply may lose. A radius shown as 12.3 and left alone stays
    // 12.345678, while a typed 12.4 is written as 12.400000. Attribute words of the boxes come
    // first in box order, and the others follow: ticking Blind on 301 gives BLIND NORADAR NOSHADOW
    // INACTIVE, where NOSHADOW belongs to a hidden box and INACTIVE to none.
    const Case cases[] = {
        {"neutral removes TEAM", "102", [](ObjectsPage *q) { q->ComboBox_Objects_Team->setCurrentIndex(0); }, "TEAM",
         nullptr},
        {"enemy writes 2", "101", [](ObjectsPage *q) { q->ComboBox_Objects_Team->setCurrentIndex(2); }, "TEAM", "2"},
        {"team of no item is kept", "302", [](ObjectsPage *) {}, "TEAM", "7"},
        {"lfp group 0 removes", "201", [](ObjectsPage *q) { q->ComboBox_Objects_LFPGroup->setCurrentIndex(0); },
         "LFP_GROUP", nullptr},
        {"lfp group 20", "201", [](ObjectsPage *q) { q->ComboBox_Objects_LFPGroup->setCurrentIndex(20); }, "LFP_GROUP",
         "20"},
        {"radius 0.0 removes", "401", [](ObjectsPage *q) { q->LabeledEdit_Objects_Radius->setText("0.0"); }, "RADIUS",
         nullptr},
        {"radius 0.5", "401", [](ObjectsPage *q) { q->LabeledEdit_Objects_Radius->setText("0.5"); }, "RADIUS",
         "0.500000"},
        {"radius 12", "401", [](ObjectsPage *q) { q->LabeledEdit_Objects_Radius->setText("12"); }, "RADIUS",
         "12.000000"},
        {"radius left as shown keeps its decimals", "401", [](ObjectsPage *) {}, "RADIUS", "12.345678"},
        {"radius typed anew", "401", [](ObjectsPage *q) { q->LabeledEdit_Objects_Radius->setText("12.4"); }, "RADIUS",
         "12.400000"},
        {"radius not shown on a STATIC", "101", [](ObjectsPage *q) { q->LabeledEdit_Objects_Radius->setText("5"); },
         "RADIUS", nullptr},
        {"aip trimmed", "301", [](ObjectsPage *q) { q->ComboBox_Objects_AIP->setEditText("  G_BMP.AIP \t"); }, "AIP",
         "G_BMP.AIP"},
        {"aip blanks remove", "301", [](ObjectsPage *q) { q->ComboBox_Objects_AIP->setEditText("   "); }, "AIP",
         nullptr},
        {"budget of no item is kept", "301", [](ObjectsPage *) {}, "TEAM_BUDGET", "x"},
        {"budget 2", "301", [](ObjectsPage *q) { q->ComboBox_Objects_TeamBudget->setCurrentIndex(2); }, "TEAM_BUDGET",
         "2"},
        {"budget 0 removes", "301", [](ObjectsPage *q) { q->ComboBox_Objects_TeamBudget->setCurrentIndex(0); },
         "TEAM_BUDGET", nullptr},
        {"attributes in box order", "101",
         [](ObjectsPage *q) {
             // 101 starts with NORADAR and NOSHADOW. One word goes and one comes in, and the new
             // word is written first because the order of the boxes counts, not the order of the
             // clicks.
             q->CheckBox_Object_NoShadow->setChecked(false);
             q->CheckBox_Object_Indestrutable->setChecked(true);
         },
         "ATTRIBUTES", "INDESTRUCTABLE NORADAR "},
        {"no box ticked removes", "101",
         [](ObjectsPage *q) {
             // These are the only two attributes of 101. With both gone the element itself is
             // removed instead of being left with an empty text.
             q->CheckBox_Object_NoShadow->setChecked(false);
             q->CheckBox_Object_NoRadar->setChecked(false);
         },
         "ATTRIBUTES", nullptr},
        {"words of no shown box are kept", "102",
         [](ObjectsPage *q) { q->CheckBox_Object_Reflective->setChecked(true); }, "ATTRIBUTES",
         "REFLECTIVE ACTIVE ABSOLUTE "},
        {"hidden box kept on a VEHICLE", "301", [](ObjectsPage *q) { q->CheckBox_Object_Blind->setChecked(true); },
         "ATTRIBUTES", "BLIND NORADAR NOSHADOW INACTIVE "},
        {"MARKER attributes unchanged", "501", [](ObjectsPage *) {}, "ATTRIBUTES", "HOVER "},
        {"note written", "103", [](ObjectsPage *q) { q->Edit_Objects_NOTE->setText("by the road"); }, "DESCRIPTION",
         "by the road"},
        {"name written", "701", [](ObjectsPage *q) { q->Edit_Objects_Name->setText("Fog"); }, "NAME", "Fog"},
    };
    for (const Case &c : cases) {
        // The project is loaded again for each case, so a write of one case cannot reach the next;
        // several cases use the same object and rely on its first values.
        loadRidge();
        select({QString::fromLatin1(c.id)});
        c.edit(p);
        const QString category = row(QString::fromLatin1(c.id))->text(3);
        p->Button_Objects_ApplyClick();
        const XmlNode object = item(category, QString::fromLatin1(c.id));
        ASSERT_FALSE(object.isNull()) << c.name;
        const XmlNode element = object.findChild(QString::fromLatin1(c.element));
        // An expected text and an absent element are different results: nullptr asks for the
        // element to be gone, so an empty element would not pass.
        if (c.expected)
            EXPECT_EQ(element.text(), QString::fromLatin1(c.expected)) << c.name;
        else
            EXPECT_TRUE(element.isNull()) << c.name << " " << element.text().toStdString();
        // A single apply always writes NAME and DESCRIPTION.
        EXPECT_TRUE(object.hasChild(QStringLiteral("DESCRIPTION"))) << c.name;
        EXPECT_EQ(row(QString::fromLatin1(c.id))->text(1), object.findChildText(QStringLiteral("NAME"))) << c.name;
        // Each apply gives one beep. The records are cleared at the end of the pass, so the count
        // starts from zero in the next case, and the list has to be usable again after the apply.
        EXPECT_EQ(dialogs.beeps(), 1) << c.name;
        EXPECT_TRUE(list()->isEnabled());
        dialogs.clear();
    }
}

TEST_F(ObjectsPageTest, MultiApplyWritesOnlyTickedFieldsWithRunningNames)
{
    loadRidge();
    ObjectsPage *p = page();
    // A category view is needed first, as the all-objects view would cut the selection down to one
    // row and turn this into a single apply.
    p->STATIC1->trigger();
    select({"101", "102", "103"});
    p->CheckBox_Object_multi_Name->setChecked(true);
    p->Edit_Objects_Name->setText(QStringLiteral("Tower"));
    // The team editor gets a value while its switch is off. The apply must not write it, which the
    // checks of 102 and 101 below confirm for an object with a team and for one without.
    p->ComboBox_Objects_Team->setCurrentIndex(4);
    const QString wallBefore = text("STATIC", "102", "ATTRIBUTES");
    // The list is told of every new name, so it shows them.
    QSet<int> toldRows;
    const auto told = QObject::connect(list()->model(), &QAbstractItemModel::dataChanged,
                                       [&](const QModelIndex &from, const QModelIndex &to) {
                                           // A change can be reported for a range of cells, so a
                                           // report counts when its columns include 1, the name,
                                           // and then for each row from the first to the last of
                                           // the range.
                                           if (from.column() <= 1 && to.column() >= 1)
                                               for (int r = from.row(); r <= to.row(); ++r)
                                                   toldRows << r;
                                       });
    p->Button_Objects_ApplyClick();
    QObject::disconnect(told);
    for (const char *id : {"101", "102", "103"})
        EXPECT_TRUE(toldRows.contains(list()->indexOfTopLevelItem(row(id)))) << id;
    // The names are the typed text, two blanks and a number that runs from 1 in row order.
    EXPECT_EQ(text("STATIC", "101", "NAME"), QStringLiteral("Tower  1"));
    EXPECT_EQ(text("STATIC", "102", "NAME"), QStringLiteral("Tower  2"));
    EXPECT_EQ(text("STATIC", "103", "NAME"), QStringLiteral("Tower  3"));
    EXPECT_EQ(row("103")->text(1), QStringLiteral("Tower  3"));
    // Team is shown for STATIC but not ticked.
    EXPECT_EQ(text("STATIC", "102", "TEAM"), QStringLiteral("2"));
    EXPECT_FALSE(has("STATIC", "101", "TEAM"));
    EXPECT_EQ(text("STATIC", "102", "ATTRIBUTES"), wallBefore);
    // Selecting several rows and applying only the name must not add an empty DESCRIPTION, unlike
    // showing 103 alone.
    EXPECT_FALSE(has("STATIC", "103", "DESCRIPTION"));
    EXPECT_EQ(selectedIds(), (QStringList{"101", "102", "103"}));

    // Team and attributes ticked; the name is not.
    p->CheckBox_Object_multi_Name->setChecked(false);
    p->CheckBox_Object_multi_Team->setChecked(true);
    p->CheckBox_Object_multi_Attribute->setChecked(true);
    p->ComboBox_Objects_Team->setCurrentIndex(1);
    p->CheckBox_Object_Reflective->setChecked(true);
    p->Button_Objects_ApplyClick();
    for (const char *id : {"101", "102", "103"})
        EXPECT_EQ(text("STATIC", id, "TEAM"), QStringLiteral("1")) << id;
    // The boxes shown for a STATIC replace the words they stand for: 101 loses NORADAR and
    // NOSHADOW because those boxes are unticked. ACTIVE and ABSOLUTE of 102 have no box there and
    // survive behind REFLECTIVE.
    EXPECT_EQ(text("STATIC", "101", "ATTRIBUTES"), QStringLiteral("REFLECTIVE "));
    EXPECT_EQ(text("STATIC", "102", "ATTRIBUTES"), QStringLiteral("REFLECTIVE ACTIVE ABSOLUTE "));
    EXPECT_EQ(text("STATIC", "101", "NAME"), QStringLiteral("Tower  1"));

    // A row whose object left the document uses up no number.
    XmlNode root = Form1->XMLDocument1->documentElement();
    // The element is taken out of the document while its row stays in the list and selected, so
    // the apply meets a row without an object. It has to skip 102 and give 103 the number 2; the
    // row of 102 keeps its old text.
    root.removeChild(item("STATIC", "102"));
    p->CheckBox_Object_multi_Team->setChecked(false);
    p->CheckBox_Object_multi_Attribute->setChecked(false);
    p->CheckBox_Object_multi_Name->setChecked(true);
    p->Edit_Objects_Name->setText(QStringLiteral("Post"));
    p->Button_Objects_ApplyClick();
    EXPECT_EQ(text("STATIC", "101", "NAME"), QStringLiteral("Post  1"));
    EXPECT_EQ(text("STATIC", "103", "NAME"), QStringLiteral("Post  2"));
    EXPECT_EQ(row("102")->text(1), QStringLiteral("Tower  2"));
}

// The editors show the object an apply writes to, whichever way the user
// changed the selection.
TEST_F(ObjectsPageTest, ARightClickedObjectIsTheOneTheEditorsShowAndApplyWrites)
{
    loadRidge();
    // Real mouse clicks need a shown window with laid-out rows, because the click position is
    // taken from the row's rectangle. The clicks go to the viewport, the widget of the list that
    // receives mouse events.
    Form1->show();
    Form1->PageControl1->setCurrentWidget(page());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form1));
    ObjectsPage *p = page();
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, list()->visualItemRect(row("101")).center());
    EXPECT_EQ(p->Edit_Objects_Name->text(), "Tower");

    rightClickRowAndEscape(list(), row("102"));
    EXPECT_EQ(selectedIds(), QStringList{"102"});
    EXPECT_EQ(p->Edit_Objects_Name->text(), "Wall");
    EXPECT_EQ(p->Edit_Objects_NOTE->text(), "north wall");
    // Applying without an edit exposes editors that were not reloaded: had they still held 101,
    // its name and its NORADAR and NOSHADOW would now be written to 102. The values of both
    // objects are checked for that reason.
    p->Button_Objects_ApplyClick();
    EXPECT_EQ(text("STATIC", "102", "NAME"), "Wall");
    EXPECT_EQ(text("STATIC", "102", "ATTRIBUTES"), "ACTIVE ABSOLUTE ");
    EXPECT_EQ(text("STATIC", "101", "NAME"), "Tower");

    // Keys that move by one row or more, and Ctrl+A in a view of one category.
    list()->setFocus();
    // The selection moves from 102 to 103 with the Down key and on to the last row, 951, with End.
    // The editors have to follow the keyboard just as they follow the mouse.
    QTest::keyClick(list(), Qt::Key_Down);
    EXPECT_EQ(p->Edit_Objects_Name->text(), "Shed");
    QTest::keyClick(list(), Qt::Key_End);
    EXPECT_EQ(p->Label_Objects_Category->text(), "LIGHT");
    p->DYNAMIC1->trigger();
    QTest::keyClick(list(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(p->Label_Objects_Selected->text(), "4");
    EXPECT_EQ(p->Button_Objects_Apply->text(), "Multi Apply");
    Form1->hide();
}

// The ID column stays in view: a click of either button on a name, or keys
// after it, never scroll the list sideways, though the name column ends
// beyond the list's right edge once its rows need the vertical scroll bar.
TEST_F(ObjectsPageTest, AClickOnANameNeverScrollsTheListSideways)
{
    // Forty objects, 100 to 139, make the list long enough to need its vertical scroll bar, which
    // takes width away from the columns.
    QByteArray text = "<MORL_PROJECT>\r\n";
    for (int id = 100; id < 140; ++id)
        text += "\t<STATIC>\r\n\t\t<ID>" + QByteArray::number(id)
                + "</ID>\r\n\t\t<TYPE_ID>7</TYPE_ID>\r\n\t\t<NAME>Wall " + QByteArray::number(id)
                + "</NAME>\r\n\t</STATIC>\r\n";
    loadText(text + "</MORL_PROJECT>\r\n");
    Form1->show();
    Form1->PageControl1->setCurrentWidget(page());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form1));
    QTreeWidget *l = list();
    const QRect name = l->visualRect(l->indexFromItem(row("102"), 1));
    // The precondition of the whole test: unless the name cell ends beyond the viewport, the list
    // has no reason to scroll sideways and the checks below would pass without proving anything.
    ASSERT_GT(name.right(), l->viewport()->width());
    // The click lands 20 pixels inside the left edge of the name cell, since a point further right
    // in a cell that is cut off could lie outside the viewport.
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, QPoint(name.left() + 20, name.center().y()));
    // The list brings a clicked cell into view a moment after the click.
    QTest::qWait(QApplication::doubleClickInterval() + 200);
    EXPECT_EQ(page()->Edit_Objects_Name->text(), "Wall 102");
    EXPECT_EQ(l->horizontalScrollBar()->value(), 0);
    rightClickRowAndEscape(l, row("103"));
    QTest::qWait(QApplication::doubleClickInterval() + 200);
    EXPECT_EQ(page()->Edit_Objects_Name->text(), "Wall 103");
    EXPECT_EQ(l->horizontalScrollBar()->value(), 0);
    QTest::keyClick(l, Qt::Key_Down);
    EXPECT_EQ(l->horizontalScrollBar()->value(), 0);
    Form1->hide();
}

// An apply with nothing selected must leave no trace: no change counted, no beep as after a
// successful apply, and no undo step the user could take back.
TEST_F(ObjectsPageTest, ApplyWithoutSelectionDoesNothing)
{
    loadRidge();
    select({});
    page()->Button_Objects_ApplyClick();
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(dialogs.beeps(), 0);
    EXPECT_FALSE(Form1->Undo1->isEnabled());
}

} // namespace

namespace {

// In the fixed main window the editors of every category view keep the size
// their texts and check marks need, for one object and with the multi-selection
// panel shown.
TEST_F(ObjectsPageTest, EditorsAreNotCutInTheFixedWindow)
{
    loadRidge();
    Form1->show();
    Form1->PageControl1->setCurrentIndex(3);
    ObjectsPage *p = page();
    // A negative width means that none was measured yet; the first pass stores the width and each
    // later one is compared with it.
    int listWidth = -1;
    for (QAction *view : {p->STATIC1, p->DYNAMIC1, p->Show1, p->ShowLFP1, p->Maker1, p->EFFECT1}) {
        p->Show1Click(view);
        // The single selection is checked first and select all is run on top of it. In the LFP,
        // MARKER and EFFECT views there is just one object, so the second pass still has one row
        // selected.
        for (bool all : {false, true}) {
            if (all)
                p->SelectAll4Click();
            // Pending layout work is done before any size is read; otherwise the widgets could
            // still have the sizes of the view before.
            QApplication::processEvents();
            SCOPED_TRACE(view->text().toStdString() + (all ? " all" : " one"));
            // The list keeps its place and width whatever the category.
            if (listWidth < 0)
                listWidth = list()->width();
            EXPECT_EQ(list()->width(), listWidth);
            for (QWidget *w : p->findChildren<QWidget *>()) {
                // Hidden widgets are left out, as the category in question does not use them and
                // their size says nothing. The size hint is what a combo box or check box asks for
                // its own text and mark.
                if (!w->isVisible() || !(qobject_cast<QComboBox *>(w) || qobject_cast<QCheckBox *>(w)))
                    continue;
                EXPECT_GE(w->width(), w->sizeHint().width()) << w->objectName().toStdString();
                EXPECT_GE(w->height(), w->sizeHint().height()) << w->objectName().toStdString();
            }
        }
    }
    Form1->hide();
}

// The element names of the children of every item after the first skip,
// one line per item.
QStringList childNames(const XmlNode &root, int skip)
{
    QStringList lines;
    for (XmlNode item = root.firstChild(); item; item = item.nextSibling()) {
        // The counter goes down for every item, so with a skip of 4 the first four items are
        // passed over and the fifth is the first to be listed.
        if (skip-- > 0)
            continue;
        QStringList names;
        for (const XmlNode &child : item.children())
            names << child.nodeName();
        lines << item.nodeName() + QLatin1Char(':') + names.join(QLatin1Char(' '));
    }
    return lines;
}

// The rows show what named access reads of every object, column by column,
// centred where a row made with setText is centred, and the document then
// holds what that access leaves: a missing ID and NAME appended empty in that
// order, the first of two same-named children read, a processing instruction
// of a field's name passed over, split and non-ASCII texts whole, a type
// shared by several objects or written in parts. No AI and no terrain tiles
// are listed. Showing the list again changes neither.
TEST_F(ObjectsPageTest, RowsShowWhatNamedAccessReadsOfEachObject)
{
    // Each item holds one awkward shape of its fields, among them a missing, doubled, empty or
    // split one. The name with the byte 0xfc is written as two literals because a hex escape takes
    // in all hex digits after it, and the c that follows would become part of it.
    const QByteArray text = "<MAP><MISSION_NAME>m</MISSION_NAME>"
                            "<TERRAIN_TILES><TYPE_ID>1</TYPE_ID><TILE>0 0 0 0</TILE></TERRAIN_TILES>"
                            "<GROUP><ID>900</ID><NAME>G</NAME><MEMBERS>4 6 </MEMBERS></GROUP>"
                            "<STATIC><ID>1</ID><NAME>Tower</NAME><TYPE_ID>12</TYPE_ID></STATIC>"
                            "<AI><ID>2</ID><NAME>Rifleman</NAME><TYPE_ID>12</TYPE_ID></AI>"
                            "<STATIC><TYPE_ID>13</TYPE_ID><NAME>no id</NAME></STATIC>"
                            "<DYNAMIC><ID>3</ID><TYPE_ID>14</TYPE_ID></DYNAMIC>"
                            "<VEHICLE><ID>4</ID><ID>40</ID><NAME>B<!--x-->us</NAME><TYPE_ID><![CDATA[15]]></TYPE_ID>"
                            "</VEHICLE>"
                            "<MARKER><TYPE_ID>16</TYPE_ID><ID>5</ID><NAME>Br\xfc"
                            "cke</NAME></MARKER>"
                            "<EFFECT><ID>6</ID><NAME/><TYPE_ID>17</TYPE_ID></EFFECT>"
                            "<DYNAMIC><?ID 70?><ID>7</ID><?NAME x?><NAME>Gate</NAME><TYPE_ID>12</TYPE_ID></DYNAMIC>"
                            "<LIGHT><?TYPE_ID 18?><ID>8</ID></LIGHT>"
                            "<STATIC><ID>9</ID><NAME>Wall</NAME><TYPE_ID>1<!--x-->2</TYPE_ID></STATIC>"
                            "<LFP><ID>10</ID><NAME>Pad</NAME><TYPE_ID>\xfc</TYPE_ID></LFP>"
                            "<LFP><ID>11</ID><NAME>Pad 2</NAME><TYPE_ID>\xfc</TYPE_ID></LFP>"
                            "</MAP>";
    // A second document from the same bytes, never given to the page, is the reference. Its reads
    // by name define both the expected texts and the elements that reading leaves behind.
    XmlDocument plain;
    plain.setXml(text);
    plain.setActive(true);
    QList<QStringList> expected;
    for (XmlNode child = plain.documentElement().firstChild(); child; child = child.nextSibling()) {
        // An object is an item with a TYPE_ID element that is neither AI nor TERRAIN_TILES. The
        // mission name and the group have none, and the LIGHT has only a processing instruction of
        // that name, so ten items remain.
        if (!child.hasChild(QStringLiteral("TYPE_ID")) || child.nodeName() == QLatin1String("AI")
            || child.nodeName() == QLatin1String("TERRAIN_TILES"))
            continue;
        // The order of the reads matters, because reading a missing child by name appends it. ID
        // is read first and NAME before TYPE_ID, as a braced list is evaluated from left to right,
        // so the reference gets its new elements in the order the page must also produce.
        const QString id = child.child(QStringLiteral("ID")).text();
        expected.append({id, child.child(QStringLiteral("NAME")).text(), child.child(QStringLiteral("TYPE_ID")).text(),
                         child.nodeName(), id == QLatin1String("4") || id == QLatin1String("6") ? "G " : ""});
    }
    ASSERT_EQ(expected.size(), 10);

    loadText(text);
    // The first round checks the rows made by loading, the second those of a repeated show.
    // Elements appended in the first round have to be found in the second, not appended once more.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        if (round == 1)
            page()->ShowAll2->trigger();
        ASSERT_EQ(list()->topLevelItemCount(), expected.size());
        for (int i = 0; i < expected.size(); ++i) {
            const QTreeWidgetItem *shown = list()->topLevelItem(i);
            QStringList texts;
            for (int column = 0; column < 5; ++column)
                texts << shown->text(column);
            EXPECT_EQ(texts, expected[i]);
            // Only the type and group columns are centred; the others must report 0, meaning that
            // no alignment was set at all, and not an explicit left alignment.
            for (int column = 0; column < 5; ++column)
                EXPECT_EQ(shown->textAlignment(column), column == 2 || column == 4 ? int(Qt::AlignCenter) : 0)
                    << column;
        }
        // The items as named access leaves them; the first, whose editors
        // are loaded, has all three.
        EXPECT_EQ(childNames(Form1->XMLDocument1->documentElement(), 4), childNames(plain.documentElement(), 4));
    }
    // Literal values back up the comparison with the reference, which would miss a fault shared by
    // both ways of reading. The name of 4 is put together from the text on both sides of a
    // comment, and so is the type 12 of 9.
    EXPECT_EQ(row("4")->text(1), QStringLiteral("Bus"));
    EXPECT_EQ(row("5")->text(1), QStringLiteral("Br\u00fccke"));
    EXPECT_EQ(row("7")->text(1), QStringLiteral("Gate"));
    EXPECT_EQ(row("9")->text(2), QStringLiteral("12"));
    EXPECT_EQ(row("11")->text(2), QStringLiteral("\u00fc"));
}

} // namespace
