/*
 * Builds small tree widgets and checks how the list helpers select, sort, copy and search rows and
 * when they run the click handler. A test fills a list, installs or calls a helper, and then reads
 * the rows back by column or by selected caption. SortColumn and SortInverted are globals that
 * carry the sort state from one list to the next, so the fixture resets them before each test. The
 * search asks its questions while it runs, so the dialog answers have to be queued before it is
 * called.
 */
#include "core/helpers/listviews.h"
#include "tests/support/testdialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

// A list in report style; each row is "caption|sub1|sub2...".
void fill(QTreeWidget &list, const QStringList &rows, int columns = 3)
{
    list.setColumnCount(columns);
    list.setHeaderLabels({"ID", "Name", "Type"});
    // Several rows can be selected at once, and Shift and Ctrl work as usual. A test that needs
    // single selection changes the mode after fill().
    list.setSelectionMode(QAbstractItemView::ExtendedSelection);
    // A row with fewer parts than columns simply lacks the later sub-items, which the sort test
    // depends on. The list takes ownership of each item.
    for (const QString &row : rows)
        list.addTopLevelItem(new QTreeWidgetItem(row.split('|')));
}

QStringList column(const QTreeWidget &list, int c)
{
    QStringList texts;
    for (int i = 0; i < list.topLevelItemCount(); ++i)
        texts << list.topLevelItem(i)->text(c);
    return texts;
}

void selectOnly(QTreeWidget &list, int row)
{
    list.clearSelection();
    // NoUpdate moves the current row without touching the selection. Key presses start from the
    // current row, so it has to be set along with the selected one.
    list.setCurrentItem(list.topLevelItem(row), 0, QItemSelectionModel::NoUpdate);
    list.topLevelItem(row)->setSelected(true);
}

QStringList selectedCaptions(const QTreeWidget &list)
{
    QStringList texts;
    for (const QTreeWidgetItem *item : selectedRows(&list))
        texts << item->text(0);
    return texts;
}

class ListViewsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SortColumn = 0;
        SortInverted = false;
    }
};

} // namespace

TEST_F(ListViewsTest, SelectedRowsAreInListOrder)
{
    QTreeWidget list;
    fill(list, {"1|a", "2|b", "3|c"});
    // Row 3 is selected before row 1, so a result in order of selection would come out reversed.
    list.topLevelItem(2)->setSelected(true);
    list.topLevelItem(0)->setSelected(true);
    EXPECT_EQ(selectedCaptions(list), QStringList({"1", "3"}));
    EXPECT_EQ(selectedRow(&list), list.topLevelItem(0));
}

TEST_F(ListViewsTest, CtrlASelectsAllThenRunsClickHandler)
{
    QTreeWidget list;
    fill(list, {"1|a", "2|b", "3|c"});
    int clicks = 0;
    QStringList seen;
    installSelectAll(&list, [&] {
        ++clicks;
        // The selection is read inside the handler, which proves that all rows were selected
        // before it ran and not just afterwards.
        seen = selectedCaptions(list);
    });
    QTest::keyClick(&list, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(seen, QStringList({"1", "2", "3"}));

    QTreeWidget single;
    fill(single, {"1|a", "2|b"});
    single.setSelectionMode(QAbstractItemView::SingleSelection);
    installSelectAll(&single, [&] { ++clicks; });
    QTest::keyClick(&single, Qt::Key_A, Qt::ControlModifier);
    // The count is still 1 from the first list: a single-selection list must neither select
    // anything nor run its handler on Ctrl+A.
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(selectedRows(&single).isEmpty());
}

// Every way the user changes a list's selection runs its click handler once,
// after the selection settled; code changing it runs nothing.
TEST_F(ListViewsTest, ClickHandlerFollowsEverySelectionTheUserMakes)
{
    enum class Input { LeftClick, MiddleClick, RightClick, Key, KeyPressOnly, SelectAll };
    // row is the row to click, with -1 for the empty space below the rows; key cases do not use
    // it. selected is expected both in the list and as the handler saw it.
    const struct {
        const char *name;
        Input input;
        int row;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QStringList selected;
        int clicks;
    } cases[] = {
        {"left click", Input::LeftClick, 2, {}, {}, {"3"}, 1},
        {"left click beside the rows", Input::LeftClick, -1, {}, {}, {}, 1},
        {"middle click", Input::MiddleClick, 2, {}, {}, {"3"}, 1},
        {"right click", Input::RightClick, 3, {}, {}, {"4"}, 1},
        {"down", Input::Key, 0, Qt::Key_Down, {}, {"2"}, 1},
        {"end", Input::Key, 0, Qt::Key_End, {}, {"4"}, 1},
        {"page down", Input::Key, 0, Qt::Key_PageDown, {}, {"4"}, 1},
        {"shift down", Input::Key, 0, Qt::Key_Down, Qt::ShiftModifier, {"1", "2"}, 1},
        {"a typed caption", Input::Key, 0, Qt::Key_3, {}, {"3"}, 1},
        {"a key press held", Input::KeyPressOnly, 0, Qt::Key_Down, {}, {"2"}, 1},
        {"a key that moves nothing", Input::Key, 0, Qt::Key_Left, {}, {"1"}, 0},
        {"ctrl+a", Input::SelectAll, 0, Qt::Key_A, Qt::ControlModifier, {"1", "2", "3", "4"}, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTreeWidget list;
        fill(list, {"1|a", "2|b", "3|c", "4|d"});
        list.resize(300, 200);
        list.show();
        // The rows need a layout before their rectangles can be used as click positions.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
        list.setFocus();
        selectOnly(list, 0);
        int clicks = 0;
        QStringList seen;
        installListClick(&list, [&] {
            ++clicks;
            seen = selectedCaptions(list);
        });
        // Both handlers add to the same counter, so Ctrl+A has to give 1 in total: the two helpers
        // must not both report one selection.
        installSelectAll(&list, [&] {
            ++clicks;
            seen = selectedCaptions(list);
        });
        // Selections by code run nothing.
        selectOnly(list, 1);
        selectOnly(list, 0);
        list.selectAll();
        // Leaves the first row selected and current, the start that the expected key results count
        // from: Down gives "2", End gives "4".
        selectOnly(list, 0);
        ASSERT_EQ(clicks, 0);

        // For -1 the click lands three pixels above the lower edge of the viewport, which is below
        // the last row as long as the four rows fit the list's height.
        const QPoint at = c.row < 0 ? QPoint(10, list.viewport()->height() - 3)
                                    : list.visualItemRect(list.topLevelItem(c.row)).center();
        switch (c.input) {
        case Input::LeftClick: QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, at); break;
        case Input::MiddleClick: QTest::mouseClick(list.viewport(), Qt::MiddleButton, {}, at); break;
        case Input::RightClick: QTest::mouseClick(list.viewport(), Qt::RightButton, {}, at); break;
        case Input::Key:
        case Input::SelectAll: QTest::keyClick(&list, c.key, c.modifiers); break;
        // No release is sent here, so the handler has to follow the press and cannot wait for the
        // key to come up.
        case Input::KeyPressOnly:
            QTest::keyPress(&list, c.key, c.modifiers);
            QCoreApplication::processEvents();
            break;
        }
        // A handler call that was put off to the event loop gets its turn here, before the count
        // is compared.
        QCoreApplication::processEvents();
        EXPECT_EQ(clicks, c.clicks);
        EXPECT_EQ(selectedCaptions(list), c.selected);
        // Where no call is expected, seen stays empty and has nothing to say about the selection.
        if (c.clicks > 0) {
            EXPECT_EQ(seen, c.selected);
        }
    }
}

// A right-press's selection is shown before the list's popup opens, and stays
// shown when the popup closes without a choice.
TEST_F(ListViewsTest, RightPressRunsClickHandlerBeforeThePopupShows)
{
    QTreeWidget list;
    fill(list, {"1|a", "2|b", "3|c"});
    list.setContextMenuPolicy(Qt::CustomContextMenu);
    QMenu popup;
    popup.addAction(QStringLiteral("INFO"));
    // popup() returns at once, unlike exec(), so the test can go on while the menu is open.
    QObject::connect(&list, &QWidget::customContextMenuRequested, &popup,
                     [&](const QPoint &pos) { popup.popup(list.viewport()->mapToGlobal(pos)); });
    QStringList shown, shownAtPopup;
    installListClick(&list, [&] { shown = selectedCaptions(list); });
    // aboutToShow comes before the menu is visible. Copying shown at that moment records whether
    // the click handler had already run.
    QObject::connect(&popup, &QMenu::aboutToShow, &popup, [&] { shownAtPopup = shown; });
    list.resize(300, 200);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    // Selecting by code runs no handler, so shown is still empty when the right button goes down.
    selectOnly(list, 0);

    // Through the window, as the window system delivers it: the press, then
    // the request for the popup, the release going to the open popup.
    QWindow *window = list.windowHandle();
    // The row's rectangle is in viewport coordinates but the events go to the window, so the point
    // is mapped to the list to account for the header above the rows.
    const QPoint at = list.viewport()->mapTo(&list, list.visualItemRect(list.topLevelItem(1)).center());
    QTest::mousePress(window, Qt::RightButton, {}, at);
    ASSERT_TRUE(popup.isVisible());
    EXPECT_EQ(shownAtPopup, QStringList({"2"}));
    QTest::mouseRelease(window, Qt::RightButton, {}, at);
    QTest::keyClick(&popup, Qt::Key_Escape);
    EXPECT_FALSE(popup.isVisible());
    EXPECT_EQ(selectedCaptions(list), QStringList({"2"}));
    EXPECT_EQ(shown, QStringList({"2"}));
}

TEST_F(ListViewsTest, SortIsOrdinalAndAlternatesAcrossLists)
{
    QTreeWidget ais, objects;
    fill(ais, {"9|x", "100|y", "10|z"});
    fill(objects, {"1|a", "2|Z", "3|B", "4|b"});

    // Texts are compared by character code and not as numbers, hence 10, 100, 9. The flag is
    // turned over for the next sort.
    ListView_AI_OverviewColumnClick(&ais, 0);
    EXPECT_EQ(column(ais, 0), QStringList({"10", "100", "9"}));
    EXPECT_TRUE(SortInverted);

    // The next sort, in another list and column, runs the other way.
    ListView_AI_OverviewColumnClick(&objects, 1);
    // Descending by character code puts small letters before capitals: b, a, Z, B.
    EXPECT_EQ(column(objects, 1), QStringList({"b", "a", "Z", "B"}));
    EXPECT_EQ(SortColumn, 1);
    EXPECT_FALSE(SortInverted);

    // The direction alternates with every sort, whichever column or list was sorted before.
    ListView_AI_OverviewColumnClick(&objects, 1);
    EXPECT_EQ(column(objects, 1), QStringList({"B", "Z", "a", "b"}));
}

TEST_F(ListViewsTest, SortKeepsSelectionAndOrderOfEqualKeysMissingSubItemsFirst)
{
    QTreeWidget list;
    // Rows 2 and 5 have no Type and sort as the smallest. Rows 3 and 4 share T1 and must keep
    // their order, so the result is 2, 5, 3, 4, 1.
    fill(list, {"1|a|T2", "2|b", "3|c|T1", "4|d|T1", "5|e"});
    list.topLevelItem(3)->setSelected(true);
    list.topLevelItem(1)->setSelected(true);
    list.setCurrentItem(list.topLevelItem(3), 0, QItemSelectionModel::NoUpdate);
    // The spy is created after the selection is made, so it counts only what the sort itself
    // causes.
    QSignalSpy selectionChanges(&list, &QTreeWidget::itemSelectionChanged);

    ListView_AI_OverviewColumnClick(&list, 2);
    EXPECT_EQ(column(list, 0), QStringList({"2", "5", "3", "4", "1"}));
    EXPECT_EQ(selectedCaptions(list), QStringList({"2", "4"}));
    EXPECT_EQ(list.currentItem()->text(0), "4");
    // The same rows stay selected, so a signal here would report a change to listeners that never
    // took place.
    EXPECT_EQ(selectionChanges.count(), 0);
}

TEST_F(ListViewsTest, HeaderClickSorts)
{
    QTreeWidget list;
    fill(list, {"2|b", "1|c", "3|a"});
    installColumnSort(&list);
    list.resize(400, 200);
    list.show();
    QHeaderView *header = list.header();
    // The point lies five pixels inside the second section, to keep off its edge, where a press
    // would start resizing.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(1) + 5, header->height() / 2));
    EXPECT_EQ(column(list, 1), QStringList({"a", "b", "c"}));
    EXPECT_EQ(SortColumn, 1);
}

TEST_F(ListViewsTest, CopySelectedIds)
{
    // A single ID is copied bare, while several are each followed by CR LF, the last one included.
    // They come in list order: selecting rows 2, 0, 1 still gives 7, 12, 30.
    const struct {
        QList<int> selected;
        bool dontCopy;
        const char *clipboard;
    } cases[] = {
        {{}, false, "unchanged"},
        {{1}, false, "12"},
        {{2, 0, 1}, false, "7\r\n12\r\n30\r\n"},
        {{0, 1}, true, "unchanged"},
    };
    for (const auto &c : cases) {
        QTreeWidget list;
        fill(list, {"7|a", "12|b", "30|c"});
        for (int row : c.selected)
            list.topLevelItem(row)->setSelected(true);
        // A known text goes in first, so that a call which copies nothing can be told from one
        // that copies.
        QApplication::clipboard()->setText("unchanged");
        ListView_Events_ZRC_working_OBJECTClick(&list, c.dontCopy);
        EXPECT_EQ(QApplication::clipboard()->text(), QString::fromLatin1(c.clipboard)) << c.clipboard;
    }
}

TEST_F(ListViewsTest, SearchOffersNameMatchesAndStopsAtExactId)
{
    TestDialogs dialogs;
    QTreeWidget list;
    fill(list, {"5|Unit12a", "12|Alpha", "120|Post12"});
    QStringList clicked;
    const auto click = [&] { clicked << (selectedRow(&list) ? selectedRow(&list)->text(0) : "-"); };

    // Searching for 12 first meets "Unit12a" by name and asks whether to go on. Ok leads to the
    // row whose ID is exactly 12, which ends the search without a question, so "Post12" is never
    // offered.
    dialogs.answerInputQuery(true, "12");
    dialogs.answerMessageBox(dlg::Ok);
    SearchbyID1Click(&list, click);

    ASSERT_EQ(dialogs.calls().size(), 2);
    EXPECT_EQ(dialogs.calls()[0].caption, " ID / Name STRING");
    EXPECT_EQ(dialogs.calls()[0].text, "ID Number or String");
    EXPECT_EQ(dialogs.calls()[1].text, " 5  Unit12a     ");
    EXPECT_EQ(dialogs.calls()[1].caption, "  Next ?  ");
    EXPECT_EQ(dialogs.calls()[1].buttons, dlg::Buttons::OkCancel);
    EXPECT_EQ(dialogs.calls()[1].icon, dlg::Icon::Question);
    // The handler runs for each row found and once more when the search ends, so 12 appears twice.
    EXPECT_EQ(clicked, QStringList({"5", "12", "12"}));
    EXPECT_EQ(selectedCaptions(list), QStringList({"12"}));
}

TEST_F(ListViewsTest, SearchIgnoresLetterCaseAndCancelStops)
{
    TestDialogs dialogs;
    QTreeWidget list;
    fill(list, {"1|Bravo", "2|ALPHA_1", "3|alpha_2"});
    int clicks = 0;

    dialogs.answerInputQuery(true, "Alpha");
    // Cancel at the first match ends the search and leaves that row selected.
    dialogs.answerMessageBox(dlg::Cancel);
    SearchbyID1Click(&list, [&] { ++clicks; });
    EXPECT_EQ(dialogs.messages(), QStringList({" 2  ALPHA_1     "}));
    EXPECT_EQ(selectedCaptions(list), QStringList({"2"}));
    // One call is for the match and one for the end of the search.
    EXPECT_EQ(clicks, 2);

    // Going on through every match ends with the plain message.
    dialogs.clear();
    clicks = 0;
    dialogs.answerInputQuery(true, "alpha");
    // There is one Ok for each of the two matches; the closing message then needs an answer of its
    // own.
    dialogs.answerMessageBox(dlg::Ok);
    dialogs.answerMessageBox(dlg::Ok);
    dialogs.answerShowMessage();
    SearchbyID1Click(&list, [&] { ++clicks; });
    EXPECT_EQ(dialogs.messages().last(), "nothing more found !  ");
    EXPECT_EQ(selectedCaptions(list), QStringList({"3"}));
    // Two matches and the end of the search make three calls, with the last match still selected.
    EXPECT_EQ(clicks, 3);
}

TEST_F(ListViewsTest, SearchCancelEmptyAndEmptyList)
{
    TestDialogs dialogs;
    QTreeWidget list;
    fill(list, {"1|a"});
    int clicks = 0;
    const auto click = [&] { ++clicks; };

    dialogs.answerInputQuery(false);
    SearchbyID1Click(&list, click);
    // A cancelled question still runs the handler once.
    EXPECT_EQ(clicks, 1);

    dialogs.answerInputQuery(true, "");
    SearchbyID1Click(&list, click);
    // An accepted but empty text ends the search without running the handler, so the count stays
    // at 1.
    EXPECT_EQ(clicks, 1);

    dialogs.answerInputQuery(true, "zzz");
    dialogs.answerShowMessage();
    SearchbyID1Click(&list, click);
    // With no match at all, only the call at the end of the search is added.
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(dialogs.messages(), QStringList({"nothing more found !  "}));

    // No rows: no question at all (an unexpected dialog would fail the test).
    QTreeWidget empty;
    fill(empty, {});
    SearchbyID1Click(&empty, click);
    // A null list is treated like an empty one: the search returns before asking anything or
    // running the handler.
    SearchbyID1Click(nullptr, click);
    EXPECT_EQ(clicks, 2);
}
