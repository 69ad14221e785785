// The WP-Lists tab over a project of its own: the tree of folders and lists,
// the rows and the single-waypoint box of a chosen list and member, Apply,
// and each command with its question or input, its result in the document
// and its one undo copy.
#include "core/platform/textfile.h"
#include "mapviews/wp_lists_page.h"
#include "tests/support/testdialogs.h"
#include "tests/support/testproject.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// The bytes are read raw, so a test can cut the map at a byte position before loading it. The
// check on reading does not stop the test, because a function that returns a value cannot hold a
// fatal assertion. A map that was not read shows up as this failure first and then as many others.
QByteArray fixture()
{
    QByteArray text;
    EXPECT_TRUE(
        textfile::readBytes(qEnvironmentVariable("BRASK_TEST_DATA") + QStringLiteral("/mapviews/waypoints.ktv"), text));
    return text;
}

// GoogleTest builds a new object of this class for each test, so document, counters, queued
// answers and widgets start afresh. A test first queues the answer to a dialog, then triggers the
// command, then looks at the recorded call, the document and the counters.
class WpListsPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The empty first tab gives showPage() somewhere to switch away to.
        tabs.addTab(new QWidget, QStringLiteral("AIs"));
        page = new WpListsPage(project, &tabs);
        tabs.addTab(page, QStringLiteral("WP-Lists"));
        tabs.resize(780, 540);
        // The frame fills this setting from "Don't put IDs to Clipboard".
        project.settings.copyIdsToClipboard = false;
        tabs.show();
        // The tests click at real coordinates, so the window has to be on screen first. If it
        // never is, this fatal check ends SetUp and the test body does not run.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&tabs));
        show(fixture());
    }

    void show(const QByteArray &map)
    {
        project.load(map);
        showPage();
    }
    // Shows the page as switching to its tab does.
    void showPage()
    {
        // Leaving the page first matters: choosing the tab that is already current changes
        // nothing, so the page would get no new show and would keep the rows of the map loaded
        // before.
        tabs.setCurrentIndex(0);
        tabs.setCurrentWidget(page);
    }

    // Looks a control up by its object name and type anywhere below the page. The name must match
    // exactly. On a miss it is printed before the null pointer goes back to the caller, so the log
    // tells which control was wanted.
    template <class T> T *control(const char *name)
    {
        T *found = page->findChild<T *>(QLatin1String(name));
        EXPECT_TRUE(found) << name;
        return found;
    }
    QTreeWidget *tree() { return control<QTreeWidget>("TreeView_WPList"); }
    QTreeWidget *rows() { return control<QTreeWidget>("ListView_WPList"); }
    QLabel *label(const char *name) { return control<QLabel>(name); }
    QLineEdit *edit(const char *name) { return control<QLineEdit>(name); }
    QComboBox *list(const char *name) { return control<QComboBox>(name); }
    QPushButton *button(const char *name) { return control<QPushButton>(name); }
    QCheckBox *loop() { return control<QCheckBox>("CheckBox_WPList_Loop"); }
    QAction *item(const char *name) { return control<QAction>(name); }

    // Folder and list nodes as "folder" and "folder/list", top to bottom.
    QStringList nodes()
    {
        QStringList texts;
        // Two levels are enough, since lists hang directly below folders. A folder with empty text
        // gives "" and its lists begin with the slash, as in "/Loose".
        for (int f = 0; f < tree()->topLevelItemCount(); ++f) {
            const QTreeWidgetItem *folder = tree()->topLevelItem(f);
            texts << folder->text(0);
            for (int l = 0; l < folder->childCount(); ++l)
                texts << folder->text(0) + QLatin1Char('/') + folder->child(l)->text(0);
        }
        return texts;
    }
    // One row's cells, the hidden one included.
    QStringList row(int r)
    {
        QStringList cells;
        // Column 0 holds the ID and column 1 the name; columns 4 and 5 show the same radius and
        // height as the box.
        for (int c = 0; c < 6; ++c)
            cells << rows()->topLevelItem(r)->text(c);
        return cells;
    }
    // A marker that is listed twice appears twice here, in row order, which is how the tests see
    // doubles.
    QStringList rowIds()
    {
        QStringList ids;
        for (int r = 0; r < rows()->topLevelItemCount(); ++r)
            ids << rows()->topLevelItem(r)->text(0);
        return ids;
    }

    // A mouse click on a node or row, as the user clicks it.
    void click(QTreeWidget *view, QTreeWidgetItem *at, Qt::MouseButton button = Qt::LeftButton)
    {
        // The rectangle is in viewport coordinates and only useful for a visible item, so the view
        // scrolls first and the click goes to the viewport. Aiming near the left edge hits the
        // first column however wide the row is.
        view->scrollToItem(at);
        const QRect r = view->visualItemRect(at);
        QTest::mouseClick(view->viewport(), button, {}, QPoint(r.left() + 4, r.center().y()));
    }
    // Without a second argument the folder itself is clicked. The list index counts within its
    // folder, so clickNode(0, 1) is the second "Patrol", the list with ID 5.
    void clickNode(int folder, int list = -1)
    {
        QTreeWidgetItem *node = tree()->topLevelItem(folder);
        click(tree(), list < 0 ? node : node->child(list));
    }
    void clickRow(int r) { click(rows(), rows()->topLevelItem(r)); }

    // Searches the document anew on each call, so it gives the state after a command. For a
    // deleted list the result is a null node, which the delete tests check.
    XmlNode listWithId(const char *id)
    {
        return project.document.findItem(QStringLiteral("WAYPOINT_LIST"), QLatin1String(id));
    }
    // The text comes back unparsed. Spaces count in the comparisons, because the commands differ
    // in how they treat them.
    QString members(const char *id) { return listWithId(id).findChildText(QStringLiteral("MEMBERS")); }
    XmlNode marker(const char *id) { return project.document.findItem(QStringLiteral("MARKER"), QLatin1String(id)); }
    int count(const QString &element)
    {
        int n = 0;
        // Looks only at direct children of the root element, where lists and markers stand.
        for (XmlNode c = project.document.documentElement().firstChild(); c; c = c.nextSibling())
            n += c.nodeName() == element;
        return n;
    }
    // Call this after loading and before the command under test. Showing the fixture already
    // changes the document by adding a missing FOLDER, and that would spoil the counts.
    void countsStartAgain() { project.changes = project.changesWithoutUndoCopy = project.undoCopies = 0; }

    // Dialogs and project stand before the tabs on purpose: members are destroyed in reverse
    // order, so the page goes before the project it was given.
    TestDialogs dialogs;
    TestProject project;
    QTabWidget tabs;
    // Owned by the tab widget as its parent, so it is not deleted here.
    WpListsPage *page = nullptr;
};

// In document order the fixture holds list 4 "Patrol" and 5 "Patrol" in "North", 6 "Empty" in
// "north", and 3 "Loose" without a folder. The two equal names show that a node finds its list by
// position and not by text.
TEST_F(WpListsPageTest, TheTreeHoldsFoldersInOrderAndListsByPosition)
{
    // Folders compare exactly; the list without FOLDER gains an empty one.
    EXPECT_EQ(nodes(), (QStringList{"North", "North/Patrol", "North/Patrol", "north", "north/Empty", "", "/Loose"}));
    // Merely showing the page writes to the document here, as list 3 gets its FOLDER element.
    EXPECT_GT(project.changes, 0);
    EXPECT_TRUE(listWithId("3").hasChild(QStringLiteral("FOLDER")));
    EXPECT_TRUE(control<QGroupBox>("GroupBox_WP_Lists")->isEnabled());
    EXPECT_TRUE(tree()->topLevelItem(0)->isExpanded());
    EXPECT_TRUE(button("Button_WPList_Rename_AW")->isEnabled());
    // The empty one is list 6. Its member text is not of length zero but made of spaces, so spaces
    // alone count as empty.
    EXPECT_EQ(label("Label_WPList__empty_WPL")->text(), QStringLiteral("1 empty Waypoint List(s)"));
    EXPECT_EQ(button("Button_WPList_empty_WPL")->text(), QStringLiteral("Delete empty WPL"));
    EXPECT_TRUE(button("Button_WPList_empty_WPL")->isEnabled());
    // Doubles count within one list. List 4 has marker 7 twice, which makes one; marker 8 stands
    // in lists 4 and 3 and adds nothing.
    EXPECT_EQ(label("Label_WPList_Double_AW")->text(), QStringLiteral("1 double Waypoint(s)"));
    EXPECT_TRUE(button("Button_WPList_Double_AW")->isEnabled());
    // No list is chosen yet, so the controls for the shown list are off, while those for all lists
    // already work.
    EXPECT_EQ(label("Label_WPList_Double_SW")->text(), QStringLiteral("NO double Waypoints"));
    for (const char *off : {"Button_WPList_Rename_SW", "Button_WPList_Double_SW", "Button_WPList_Apply"})
        EXPECT_FALSE(button(off)->isEnabled()) << off;
    EXPECT_FALSE(loop()->isEnabled());
    EXPECT_EQ(edit("Edit_WPList_Name")->text(), QStringLiteral("NONE"));

    // Each "Patrol" node shows the list at its own position.
    clickNode(0, 1);
    // Marker 9 is not a waypoint, as the rename of all waypoints shows, yet a list that names it
    // still gives it a row.
    EXPECT_EQ(rowIds(), QStringList{"9"});
    EXPECT_EQ(row(0), (QStringList{"9", "Crate", "5", "MARKER", "0.0", "0.0"})); // RADIUS "wide" reads 0
    EXPECT_FALSE(loop()->isChecked());
    clickNode(0, 0);
    // 99 names no marker and gets no row; the doubled spaces and the missing
    // trailing space are fine.
    EXPECT_EQ(rowIds(), (QStringList{"7", "8", "7"}));
    EXPECT_EQ(row(0), (QStringList{"7", "Gate", "4", "MARKER", "2.5", "3.5"}));
    EXPECT_TRUE(loop()->isChecked());
    EXPECT_TRUE(loop()->isEnabled());
    EXPECT_EQ(label("Label_WPList_Double_SW")->text(), QStringLiteral("1 double Waypoint(s)"));
    EXPECT_TRUE(button("Button_WPList_Double_SW")->isEnabled());
    EXPECT_TRUE(button("Button_WPList_Rename_SW")->isEnabled());

    // A folder node shows no rows.
    clickNode(1);
    EXPECT_EQ(rows()->topLevelItemCount(), 0);
    EXPECT_FALSE(loop()->isEnabled());
    EXPECT_FALSE(button("Button_WPList_Rename_SW")->isEnabled());
    // Moving through the tree must never ask or report anything.
    EXPECT_TRUE(dialogs.calls().isEmpty());
}

TEST_F(WpListsPageTest, KeyboardSelectionShowsItsListAsAClickDoes)
{
    // Arrow keys move the selection without any mouse event, so the page has to follow the
    // selection itself. From list 4 one step down reaches list 5, whose only member is 9.
    clickNode(0, 0);
    tree()->setFocus();
    QTest::keyClick(tree(), Qt::Key_Down);
    EXPECT_EQ(rowIds(), QStringList{"9"});
    QTest::keyClick(tree(), Qt::Key_Up);
    EXPECT_EQ(rowIds(), (QStringList{"7", "8", "7"}));
    // And in the rows: the box follows the selected row.
    clickRow(0);
    rows()->setFocus();
    QTest::keyClick(rows(), Qt::Key_Down);
    EXPECT_EQ(edit("Edit_WPList_Name")->text(), QStringLiteral("Yard"));
}

TEST_F(WpListsPageTest, ARowFillsTheBoxAndCopiesItsIdWhenTheOptionSaysSo)
{
    clickNode(0, 0);
    // A known text in the clipboard makes it visible whether the click wrote there or left it
    // alone.
    QApplication::clipboard()->setText(QStringLiteral("before"));
    clickRow(0);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("7"));
    EXPECT_EQ(edit("Edit_WPList_Name")->text(), QStringLiteral("Gate"));
    EXPECT_EQ(edit("Edit_WPList_Note")->text(), QStringLiteral("north gate"));
    EXPECT_EQ(list("ComboBox_WPList_Team")->currentText(), QStringLiteral("ENEMY"));
    EXPECT_EQ(list("ComboBox_WPList_LG")->currentText(), QStringLiteral("3"));
    EXPECT_EQ(edit("LabeledEdit_WPList_Radius")->text(), QStringLiteral("2.5"));
    EXPECT_EQ(edit("LabeledEdit_WPList_Hight")->text(), QStringLiteral("3.5"));
    EXPECT_TRUE(button("Button_WPList_Apply")->isEnabled());
    EXPECT_TRUE(edit("Edit_WPList_Note")->isEnabled());

    // The setting works against its name, as it carries a "Don't" option: false, set in SetUp,
    // copies the ID, and true leaves the clipboard as it was.
    project.settings.copyIdsToClipboard = true;
    QApplication::clipboard()->setText(QStringLiteral("before"));
    clickRow(1);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("before"));
    EXPECT_EQ(edit("Edit_WPList_Name")->text(), QStringLiteral("Yard"));
    // A marker without the optional children: no team, no group, no radius.
    EXPECT_EQ(list("ComboBox_WPList_Team")->currentIndex(), 0);
    EXPECT_EQ(edit("LabeledEdit_WPList_Radius")->text(), QStringLiteral("0.0"));
}

// A value at its zero state is stored by leaving its element out. The note is the exception:
// emptied, it keeps a DESCRIPTION element with no text.
TEST_F(WpListsPageTest, ApplyWritesTheBoxAndRemovesTheZeroValues)
{
    clickNode(0, 0);
    clickRow(0);
    countsStartAgain();
    edit("Edit_WPList_Name")->setText(QStringLiteral("Main gate"));
    edit("Edit_WPList_Note")->setText(QString());
    list("ComboBox_WPList_Team")->setCurrentIndex(0);
    list("ComboBox_WPList_LG")->setCurrentIndex(0);
    edit("LabeledEdit_WPList_Radius")->setText(QStringLiteral("0.0"));
    edit("LabeledEdit_WPList_Hight")->setText(QStringLiteral("0.0"));
    button("Button_WPList_Apply")->click();
    // All six values go in under a single undo copy, so one undo step takes the whole Apply back.
    EXPECT_EQ(project.undoCopies, 1);
    EXPECT_EQ(project.changesWithoutUndoCopy, 0);
    EXPECT_EQ(dialogs.beeps(), 1);
    const XmlNode gate = marker("7");
    EXPECT_EQ(gate.findChildText(QStringLiteral("NAME")), QStringLiteral("Main gate"));
    EXPECT_TRUE(gate.hasChild(QStringLiteral("DESCRIPTION")));
    EXPECT_EQ(gate.findChildText(QStringLiteral("DESCRIPTION")), QString());
    for (const char *gone : {"TEAM", "LFP_GROUP", "RADIUS"})
        EXPECT_FALSE(gate.hasChild(QLatin1String(gone))) << gone;
    // The height has no element of its own; it is the Y of the marker's POSITION.
    EXPECT_FALSE(gate.findChild(QStringLiteral("POSITION")).hasChild(QStringLiteral("Y")));
    EXPECT_EQ(rows()->topLevelItem(0)->text(1), QStringLiteral("Main gate"));

    // A team beyond the first three warns; numbers are stored with six decimals.
    clickRow(1);
    // The answer must be waiting before the signal is sent, because the warning comes up during
    // the emit.
    dialogs.answerMessageBox(dlg::Ok);
    QComboBox *team = list("ComboBox_WPList_Team");
    team->setCurrentIndex(3);
    // Setting the index from code does not send activated(), which Qt keeps for a choice by the
    // user. The test sends it by hand to get the warning.
    emit team->activated(3);
    EXPECT_EQ(dialogs.calls().last().caption, QStringLiteral(" TEAM Violet and Yellow "));
    edit("LabeledEdit_WPList_Radius")->setText(QStringLiteral("5.0"));
    button("Button_WPList_Apply")->click();
    // The index in the box is the number stored, so the fourth entry gives "3".
    EXPECT_EQ(marker("8").findChildText(QStringLiteral("TEAM")), QStringLiteral("3"));
    EXPECT_EQ(marker("8").findChildText(QStringLiteral("RADIUS")), QStringLiteral("5.000000"));
}

// Two steps shape the text: typing filters the characters, and leaving the field brings the number
// to one decimal.
TEST_F(WpListsPageTest, RadiusAndHeightTakeDigitsAndAPointAndShowOneDecimal)
{
    clickNode(0, 0);
    clickRow(1);
    tabs.show();
    tabs.activateWindow();
    // Focus events reach a field only in the active window, and the formatting on leaving depends
    // on them.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&tabs));
    QLineEdit *radius = edit("LabeledEdit_WPList_Radius");
    radius->setFocus(Qt::TabFocusReason);
    radius->selectAll();
    // Traced by key: 2 stays, the comma turns into a point, 5 stays, x is refused, and 9 no longer
    // fits after three characters.
    QTest::keyClicks(radius, QStringLiteral("2,5x9"));
    EXPECT_EQ(radius->text(), QStringLiteral("2.5")); // a comma becomes a point, three characters at most
    edit("LabeledEdit_WPList_Hight")->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(radius->text(), QStringLiteral("2.5"));
    QLineEdit *height = edit("LabeledEdit_WPList_Hight");
    height->selectAll();
    QTest::keyClicks(height, QStringLiteral("5"));
    // Moving the focus back to the radius is what makes the height field finish its text, from "5"
    // to "5.0".
    radius->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(height->text(), QStringLiteral("5.0"));
}

TEST_F(WpListsPageTest, PopupsFollowTheSelection)
{
    // The handler that runs before the menu opens is called directly, so captions and enabled
    // states can be read without a menu on screen.
    page->PopupMenu_WPListPopup();
    EXPECT_EQ(item("Rename1")->text(), QStringLiteral("Name Edit"));
    EXPECT_EQ(item("Delete1")->text(), QStringLiteral("Delete"));
    EXPECT_FALSE(item("Rename1")->isEnabled());
    EXPECT_FALSE(item("Delete1")->isEnabled());
    page->PopupMenu_WPList_MemberPopup();
    EXPECT_FALSE(item("WaypointINFO1")->isEnabled());
    EXPECT_FALSE(item("DeleteWaypointList1")->isEnabled());

    clickNode(0, 0);
    page->PopupMenu_WPListPopup();
    EXPECT_EQ(item("Rename1")->text(), QStringLiteral("Rename Waypoint (Patrol)"));
    EXPECT_EQ(item("Delete1")->text(), QStringLiteral("Delete Waypoint (Patrol)"));
    EXPECT_TRUE(item("Delete1")->isEnabled());
    clickNode(1);
    page->PopupMenu_WPListPopup();
    EXPECT_EQ(item("Rename1")->text(), QStringLiteral("Rename Folder (north)"));

    // A right-click selects the node and shows its list before the popup.
    QTreeWidgetItem *second = tree()->topLevelItem(0)->child(1);
    tree()->scrollToItem(second);
    const QPoint at = tree()->visualItemRect(second).center();
    // A simulated press does not bring a context menu event with it, so the test sends both, in
    // the order a real right-click gives them.
    QTest::mousePress(tree()->viewport(), Qt::RightButton, {}, at);
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, at, tree()->viewport()->mapToGlobal(at));
    // The event is handled before this call returns. The menu must therefore open without waiting
    // for a choice, or the lines below would not run until it closed.
    QApplication::sendEvent(tree()->viewport(), &menuEvent);
    QMenu *popup = control<QMenu>("PopupMenu_WPList");
    EXPECT_TRUE(popup->isVisible());
    popup->close();
    EXPECT_EQ(rowIds(), QStringList{"9"});
    EXPECT_EQ(item("Rename1")->text(), QStringLiteral("Rename Waypoint (Patrol)"));

    clickNode(0, 0);
    clickRow(0);
    click(rows(), rows()->topLevelItem(1), Qt::RightButton);
    EXPECT_EQ(edit("Edit_WPList_Name")->text(), QStringLiteral("Yard"));
    // Row 2 is the second entry of marker 7, so the information box further down has to begin with
    // that ID.
    clickRow(2);
    page->PopupMenu_WPList_MemberPopup();
    EXPECT_TRUE(item("WaypointINFO1")->isEnabled());
    EXPECT_TRUE(item("DeleteWaypointList1")->isEnabled());

    // The information box of the selected member.
    dialogs.answerShowMessage();
    item("WaypointINFO1")->trigger();
    EXPECT_TRUE(dialogs.calls().last().text.startsWith(QStringLiteral("ID\n7\n")));
}

// ---------------------------------------------------------------------------
// The commands

TEST_F(WpListsPageTest, RenamingTheShownOrAllWaypoints)
{
    clickNode(0, 0);
    countsStartAgain();
    // False stands for a cancelled input. Then neither a change nor an undo copy may be left
    // behind.
    dialogs.answerInputQuery(false);
    button("Button_WPList_Rename_SW")->click();
    EXPECT_EQ(project.undoCopies, 0);
    EXPECT_EQ(project.changes, 0);
    const TestDialogs::Call ask = dialogs.calls().last();
    EXPECT_EQ(ask.caption, QStringLiteral("Rename shown Waypoints ?"));
    EXPECT_EQ(ask.text, QStringLiteral("Name (automatic ListID + Number...)"));
    EXPECT_EQ(ask.value, QStringLiteral("waypoint "));

    dialogs.answerInputQuery(true, QStringLiteral("waypoint "));
    button("Button_WPList_Rename_SW")->click();
    EXPECT_EQ(project.undoCopies, 1);
    // The marker of two rows is named twice and keeps the later number.
    EXPECT_EQ(marker("7").findChildText(QStringLiteral("NAME")), QStringLiteral("waypoint (4) 3"));
    // Numbers follow the rows and not the member tokens: 99 has no row, so marker 8, the third
    // token, gets 2.
    EXPECT_EQ(marker("8").findChildText(QStringLiteral("NAME")), QStringLiteral("waypoint (4) 2"));
    // The row keeps the name given at its own turn, while the marker behind it already carries the
    // later one from row 2.
    EXPECT_EQ(rows()->topLevelItem(0)->text(1), QStringLiteral("waypoint (4) 1"));
    EXPECT_EQ(rows()->topLevelItem(2)->text(1), QStringLiteral("waypoint (4) 3"));

    dialogs.answerInputQuery(true, QStringLiteral("waypoint "));
    button("Button_WPList_Rename_AW")->click();
    EXPECT_EQ(dialogs.calls().last().caption, QStringLiteral("Rename All Waypoints ?"));
    EXPECT_EQ(dialogs.calls().last().text, QStringLiteral("Name (automatic Number...)"));
    EXPECT_EQ(project.undoCopies, 2);
    // Every waypoint in document order, in a list or not; other markers not.
    EXPECT_EQ(marker("7").findChildText(QStringLiteral("NAME")), QStringLiteral("waypoint  1"));
    EXPECT_EQ(marker("8").findChildText(QStringLiteral("NAME")), QStringLiteral("waypoint  2"));
    EXPECT_EQ(marker("10").findChildText(QStringLiteral("NAME")), QStringLiteral("waypoint  3"));
    // Marker 9 keeps its name although list 5 holds it, because the command picks by the kind of
    // marker and not by membership.
    EXPECT_EQ(marker("9").findChildText(QStringLiteral("NAME")), QStringLiteral("Crate"));
    EXPECT_EQ(rows()->topLevelItem(1)->text(1), QStringLiteral("waypoint  2"));
}

TEST_F(WpListsPageTest, RenumberingAsksAndLeavesMembersAlone)
{
    // No list is selected; renumbering works on the whole document.
    countsStartAgain();
    dialogs.answerMessageBox(dlg::Cancel);
    button("Button_WPList_ReNumber_AW")->click();
    EXPECT_EQ(project.undoCopies, 0);
    const TestDialogs::Call ask = dialogs.calls().last();
    EXPECT_EQ(ask.text,
              QStringLiteral("Think about your zrc - File !  \r\nThe Numbers then no more correct !        "));
    EXPECT_EQ(ask.caption, QStringLiteral("           Delete empty WP List(s) ?"));
    EXPECT_EQ(ask.icon, dlg::Icon::Warning);
    EXPECT_TRUE(button("Button_WPList_ReNumber_AW")->isEnabled());

    dialogs.answerMessageBox(dlg::Ok);
    button("Button_WPList_ReNumber_AW")->click();
    EXPECT_EQ(project.undoCopies, 1);
    QStringList ids;
    for (XmlNode c = project.document.documentElement().firstChild(); c; c = c.nextSibling())
        if (c.nodeName() == QLatin1String("WAYPOINT_LIST"))
            ids << c.findChildText(QStringLiteral("ID")) + QLatin1Char(':')
                       + c.findChildText(QStringLiteral("MEMBERS"));
    // The lists count up from 1 in document order: 4 becomes 1, 5 becomes 2, 6 becomes 3 and 3
    // becomes 4. Members are IDs of markers, not of lists, so their text stays the same down to
    // the spaces.
    EXPECT_EQ(ids, (QStringList{"1:7 99 8  7", "2:9 ", "3:   ", "4:8 "}));
    EXPECT_FALSE(button("Button_WPList_ReNumber_AW")->isEnabled());
    // Deleting the empty lists enables it again.
    button("Button_WPList_empty_WPL")->click();
    // The list now numbered 3 was the empty one. Without it the IDs run 1, 2, 4, and there is
    // something to renumber again.
    EXPECT_TRUE(button("Button_WPList_ReNumber_AW")->isEnabled());
}

TEST_F(WpListsPageTest, DeleteDoubleInTheShownListAndInAll)
{
    clickNode(0, 0);
    countsStartAgain();
    button("Button_WPList_Double_SW")->click();
    EXPECT_EQ(project.undoCopies, 1);
    // From "7 99 8  7" the first 7 stays and the later one goes. The token 99 is kept though it
    // names no marker, and each token is written back with one space after it.
    EXPECT_EQ(members("4"), QStringLiteral("7 99 8 "));
    // The same node is selected again and shows its list anew.
    EXPECT_EQ(tree()->selectedItems().value(0), tree()->topLevelItem(0)->child(0));
    EXPECT_EQ(rowIds(), (QStringList{"7", "8"}));
    EXPECT_EQ(label("Label_WPList_Double_SW")->text(), QStringLiteral("NO double Waypoints"));
    EXPECT_FALSE(button("Button_WPList_Double_SW")->isEnabled());

    // Over all lists every member text is rewritten with single spaces.
    show(fixture());
    countsStartAgain();
    button("Button_WPList_Double_AW")->click();
    EXPECT_EQ(project.undoCopies, 1);
    EXPECT_EQ(members("4"), QStringLiteral("7 99 8 "));
    // List 6 held nothing but spaces, so no token is left to write and the text becomes truly
    // empty.
    EXPECT_EQ(members("6"), QString());
    EXPECT_EQ(label("Label_WPList_Double_AW")->text(), QStringLiteral("0 Double Waypoints"));
    EXPECT_FALSE(button("Button_WPList_Double_AW")->isEnabled());
}

TEST_F(WpListsPageTest, DeletingEmptyListsAndSwitchingTheLoop)
{
    countsStartAgain();
    // This command asks no question, so no answer is queued.
    button("Button_WPList_empty_WPL")->click();
    EXPECT_EQ(project.undoCopies, 1);
    EXPECT_TRUE(listWithId("6").isNull());
    // A folder exists only through the FOLDER texts of its lists. With list 6 gone, "north" has
    // none left and disappears from the tree.
    EXPECT_EQ(nodes(), (QStringList{"North", "North/Patrol", "North/Patrol", "", "/Loose"}));
    EXPECT_EQ(label("Label_WPList__empty_WPL")->text(), QStringLiteral(" NO empty Waypoint Lists"));
    EXPECT_EQ(button("Button_WPList_empty_WPL")->text(), QStringLiteral("Delete"));
    EXPECT_FALSE(button("Button_WPList_empty_WPL")->isEnabled());

    // The loop box writes only when the user switches it.
    clickNode(0, 0);
    countsStartAgain();
    // The page also sets this box from code when it shows a list. If that wrote to the document,
    // merely selecting a list would count as a change.
    loop()->setChecked(false);
    EXPECT_EQ(project.changes, 0);
    // Puts the tick back so that the click below takes it away, which removes ATTRIBUTES from list
    // 4.
    loop()->setChecked(true);
    loop()->click();
    EXPECT_EQ(project.undoCopies, 1);
    EXPECT_FALSE(listWithId("4").hasChild(QStringLiteral("ATTRIBUTES")));
    clickNode(0, 1);
    loop()->click();
    // The space after the word belongs to the stored text.
    EXPECT_EQ(listWithId("5").findChildText(QStringLiteral("ATTRIBUTES")), QStringLiteral("Loop "));
    EXPECT_EQ(project.undoCopies, 2);
}

TEST_F(WpListsPageTest, RenamingListsAndFolders)
{
    clickNode(0, 1);
    countsStartAgain();
    // The text unchanged does nothing.
    dialogs.answerInputQuery(true, QStringLiteral("Patrol"));
    // Even a confirmed input leaves no undo copy when the name stays the same.
    item("Rename1")->trigger();
    EXPECT_EQ(dialogs.calls().last().caption, QStringLiteral("Edit Waypoint List Name"));
    EXPECT_EQ(dialogs.calls().last().text, QStringLiteral("Waypoint List Name"));
    EXPECT_EQ(dialogs.calls().last().value, QStringLiteral("Patrol"));
    EXPECT_EQ(project.undoCopies, 0);

    dialogs.answerInputQuery(true, QStringLiteral("Watch"));
    item("Rename1")->trigger();
    EXPECT_EQ(project.undoCopies, 1);
    EXPECT_EQ(listWithId("5").findChildText(QStringLiteral("NAME")), QStringLiteral("Watch"));
    // The other "Patrol" must keep its name, so the rename may not go by the old text.
    EXPECT_EQ(listWithId("4").findChildText(QStringLiteral("NAME")), QStringLiteral("Patrol"));
    EXPECT_EQ(tree()->topLevelItem(0)->child(1)->text(0), QStringLiteral("Watch"));

    // A folder renamed to another folder's text joins it.
    clickNode(1);
    dialogs.answerInputQuery(true, QStringLiteral("North"));
    item("Rename1")->trigger();
    EXPECT_EQ(dialogs.calls().last().caption, QStringLiteral("Edit Folder Name"));
    EXPECT_EQ(project.undoCopies, 2);
    // Renaming a folder rewrites the FOLDER text of its lists. "north" and "North" were two
    // folders because case counts; now list 6 falls in with 4 and 5 and comes after them, as in
    // the document.
    EXPECT_EQ(listWithId("6").findChildText(QStringLiteral("FOLDER")), QStringLiteral("North"));
    EXPECT_EQ(nodes(), (QStringList{"North", "North/Patrol", "North/Watch", "North/Empty", "", "/Loose"}));
}

TEST_F(WpListsPageTest, DeletingAListAFolderOrOneMember)
{
    clickNode(0, 0);
    countsStartAgain();
    dialogs.answerMessageBox(dlg::Cancel);
    item("Delete1")->trigger();
    const TestDialogs::Call ask = dialogs.calls().last();
    EXPECT_EQ(ask.text, QStringLiteral(" Want you delete the Waypoint List 'Patrol' ?          "));
    EXPECT_EQ(ask.caption, QStringLiteral(" Delete Waypoint List   'Patrol'"));
    EXPECT_EQ(ask.icon, dlg::Icon::Question);
    EXPECT_EQ(project.undoCopies, 0);
    // Cancelling leaves all four lists in place.
    EXPECT_EQ(count(QStringLiteral("WAYPOINT_LIST")), 4);

    // The first of the two "Patrol" lists goes, by its position.
    dialogs.answerMessageBox(dlg::Ok);
    item("Delete1")->trigger();
    EXPECT_EQ(project.undoCopies, 1);
    EXPECT_TRUE(listWithId("4").isNull());
    EXPECT_FALSE(listWithId("5").isNull());
    EXPECT_EQ(nodes(), (QStringList{"North", "North/Patrol", "north", "north/Empty", "", "/Loose"}));

    // Only list 5 is left in "North" by now, and it goes together with its folder.
    clickNode(0);
    dialogs.answerMessageBox(dlg::Ok);
    item("Delete1")->trigger();
    EXPECT_EQ(dialogs.calls().last().text, QStringLiteral(" Want you delete the Folder 'North' ?          "));
    EXPECT_EQ(project.undoCopies, 2);
    EXPECT_TRUE(listWithId("5").isNull());
    EXPECT_EQ(nodes(), (QStringList{"north", "north/Empty", "", "/Loose"}));
    // Deleting lists never takes their markers along.
    EXPECT_EQ(count(QStringLiteral("MARKER")), 4);
    EXPECT_EQ(rows()->topLevelItemCount(), 0);

    // One member out: the row stands for the second resolving occurrence,
    // though an earlier token names no marker.
    show(fixture());
    clickNode(0, 0);
    clickRow(1);
    countsStartAgain();
    item("DeleteWaypointList1")->trigger();
    EXPECT_EQ(project.undoCopies, 1);
    // Row 1 is marker 8, but the second token is 99, which has no row. Counting tokens would
    // remove the wrong one; counting only those that name a marker finds the 8, and the spaces
    // after it go too.
    EXPECT_EQ(members("4"), QStringLiteral("7 99 7"));
    EXPECT_EQ(rowIds(), (QStringList{"7", "7"}));
    EXPECT_EQ(count(QStringLiteral("MARKER")), 4);
    // No neighbour takes the removed row's place: the box holds no waypoint
    // that Apply could write into another one.
    EXPECT_TRUE(rows()->selectedItems().isEmpty());
    EXPECT_FALSE(button("Button_WPList_Apply")->isEnabled());
    // A disabled button ignores click(), so the handler is called directly to prove that it writes
    // nothing by itself either.
    page->Button_WPList_ApplyClick();
    EXPECT_EQ(marker("7").findChildText(QStringLiteral("NAME")), QStringLiteral("Gate"));
}

TEST_F(WpListsPageTest, AMapWithoutListsLeavesThePageDisabled)
{
    QByteArray none = fixture();
    // Cuts at the first list, tab included, so this relies on the indentation in the fixture. The
    // closing tag of the root goes with the cut and is added again below to keep the XML well
    // formed.
    none.truncate(none.indexOf("\t<WAYPOINT_LIST>"));
    none += "</MORL_PROJECT>\r\n";
    show(none);
    EXPECT_EQ(tree()->topLevelItemCount(), 0);
    // Markers may still be in the map; without any list the whole group is off, even the rename of
    // all waypoints.
    EXPECT_FALSE(control<QGroupBox>("GroupBox_WP_Lists")->isEnabled());
    EXPECT_FALSE(button("Button_WPList_Rename_AW")->isEnabled());
    EXPECT_EQ(label("Label_WPList__empty_WPL")->text(), QStringLiteral(" NO empty Waypoint Lists"));
    EXPECT_FALSE(button("Button_WPList_empty_WPL")->isEnabled());
    EXPECT_EQ(label("Label_WPList_Double_SW")->text(), QStringLiteral("NO double Waypoints"));
    EXPECT_EQ(label("Label_WPList_Double_AW")->text(), QStringLiteral("NO double Waypoints"));
}

} // namespace
