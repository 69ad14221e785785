// The item picker over a project of its own: the rows it lists and the row
// it hands back. What each caller writes with it is tested with the pages
// (item_picker_callers_test.cpp).
#include "core/shared/tform_ai_obj_auswahl.h"

#include "core/helpers/listviews.h"
#include "core/helpers/widgets.h"
#include "tests/support/listrows.h"
#include "tests/support/testdialogs.h"
#include "tests/support/testproject.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <functional>
#include <optional>
#include <utility>

namespace {

// Drives the item picker as a user would and compares the rows it lists, sorts, finds and returns
// with the small project text below. In the tests that open the picker, show() queues an action
// and calls Pick, which runs that action while the dialog is open and returns the chosen row, or
// nothing when the dialog closes without a choice. The sort state is kept in globals outside the
// picker, so it outlasts a showing and SetUp has to reset it. Answers to further dialogs must be
// queued before the step that asks for them.
const char kProject[] = "<PROJECT>\r\n"
                        "\t<AI><ID>20</ID><NAME>Alpha one</NAME></AI>\r\n"
                        "\t<STATIC><ID>3</ID><NAME>wall</NAME></STATIC>\r\n"
                        "\t<DYNAMIC><ID>100</ID><NAME>gun</NAME><TYPE_ID>1889</TYPE_ID></DYNAMIC>\r\n"
                        "\t<AI><ID>abc</ID><NAME>alpha two</NAME></AI>\r\n"
                        "\t<VEHICLE><ID>500</ID><NAME>jeep</NAME></VEHICLE>\r\n"
                        "\t<DYNAMIC><ID>101</ID><NAME>Crate</NAME><TYPE_ID>1890</TYPE_ID></DYNAMIC>\r\n"
                        "\t<ai><ID>7</ID><NAME>not an AI</NAME></ai>\r\n"
                        "</PROJECT>\r\n";

class ItemPickerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // These two are globals: without the reset, a column click in an earlier test would decide
        // the direction of the first sort in this one.
        PickerSortColumn = 0;
        PickerSortInverted = false;
        project.load(kProject);
        picker = new TForm_AI_Obj_Auswahl(project, &window);
    }

    // Shows the picker and runs action while it is open; the row it took.
    std::optional<scripts::PickerRow> show(const std::function<void()> &action, bool aisAllowed = true)
    {
        // Queued first, because Pick does not return until the modal dialog is over. Capturing by
        // reference is enough, as Pick runs within this call.
        dialogs.answerShowModal([&](QDialog *) { action(); });
        return picker->Pick(QStringLiteral("  caption  "), aisAllowed);
    }

    // Makes the row with this ID current, which OK needs. A missing row fails the test but leaves
    // just this helper, so the calling action goes on without the selection.
    void select(const QString &id)
    {
        QTreeWidgetItem *row = listRow(picker->ListView_Auswahl, id);
        ASSERT_NE(row, nullptr) << id.toStdString();
        picker->ListView_Auswahl->setCurrentItem(row);
    }

    // Column 1 holds the name, column 0 the ID. The rows are read from top to bottom, so a sort
    // shows in the result.
    QStringList names() const
    {
        QStringList out;
        for (int i = 0; i < picker->ListView_Auswahl->topLevelItemCount(); ++i)
            out << picker->ListView_Auswahl->topLevelItem(i)->text(1);
        return out;
    }

    TestDialogs dialogs;
    TestProject project;
    // Declared after dialogs and project and so destroyed before them: widgets owned by this
    // window go while both still exist.
    QWidget window;
    TForm_AI_Obj_Auswahl *picker = nullptr;
};

TEST_F(ItemPickerTest, CategoryButtonsListTheirItemsUnderTheirCaption)
{
    struct Case {
        // A pointer to member lets the table name a button without a picker; picker->*c.button
        // resolves it in the loop.
        QPushButton *TForm_AI_Obj_Auswahl::*button;
        QStringList ids;
        const char *caption;
    };
    // AI rows start with 10000, which is not in the project, and leave out ID 7 because its tag is
    // in lower case. Button4 merges STATIC and DYNAMIC in document order: 3, 100, 101. Button6
    // takes from the DYNAMIC items just 100, whose TYPE_ID is 1889, and not 101 with 1890.
    const Case cases[] = {
        {&TForm_AI_Obj_Auswahl::Button_AI, {"10000", "20", "abc"}, " AI NAME"},
        {&TForm_AI_Obj_Auswahl::Button4, {"3", "100", "101"}, " OBJECT NAME"},
        {&TForm_AI_Obj_Auswahl::Button5, {"500"}, " VEHICLE NAME"},
        {&TForm_AI_Obj_Auswahl::Button6, {"100"}, " WEAPON NAME"},
    };
    show([&] {
        EXPECT_EQ(picker->ListView_Auswahl->headerItem()->text(1), QStringLiteral(" NAME"));
        for (const Case &c : cases) {
            QTest::mouseClick(picker->*c.button, Qt::LeftButton);
            EXPECT_EQ(listRowIds(picker->ListView_Auswahl), c.ids) << c.caption;
            EXPECT_EQ(picker->ListView_Auswahl->headerItem()->text(1), QLatin1String(c.caption));
            // A fresh fill has no chosen row, so OK must stay off until select() is called below.
            EXPECT_FALSE(picker->Button_OK->isEnabled());
        }
        QTest::mouseClick(picker->Button_AI, Qt::LeftButton);
        EXPECT_EQ(names().first(), QStringLiteral("Player (single mode)"));
        select("20");
        EXPECT_TRUE(picker->Button_OK->isEnabled());
    });
    // Showing again starts with an empty list.
    show([&] {
        EXPECT_EQ(picker->ListView_Auswahl->topLevelItemCount(), 0);
        EXPECT_EQ(picker->ListView_Auswahl->headerItem()->text(1), QStringLiteral(" NAME"));
        EXPECT_FALSE(picker->Button_OK->isEnabled());
    });
    // Listing and choosing are read-only for the project, whatever the caller does with the row
    // later.
    EXPECT_EQ(project.changes, 0);
}

TEST_F(ItemPickerTest, WithoutAisOrWithoutAProjectThePlayerRowIsLeft)
{
    // The picker already exists and SetUp gave it a project with AIs, so this passes only if a
    // button reads the project at the time of the click.
    project.load("<PROJECT><STATIC><ID>3</ID><NAME>wall</NAME></STATIC></PROJECT>");
    const auto player = show([&] {
        picker->Button_AIClick();
        EXPECT_EQ(listRowIds(picker->ListView_Auswahl), QStringList{"10000"});
        select("10000");
        picker->Button_OKClick();
    });
    EXPECT_EQ(player, (scripts::PickerRow{"10000", "Player (single mode)"}));

    // With the document inactive even the wall with ID 3 is no longer listed, while the player row
    // does not depend on the document.
    project.document.setActive(false);
    show([&] {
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
    show([&] {
        picker->Button4Click();
        select("100");
        QHeaderView *header = picker->ListView_Auswahl->header();
        // The signal is emitted by hand in place of a mouse click on the header. Compared as text,
        // "100" and "101" come before "3" because '1' is less than '3'.
        emit header->sectionClicked(0); // ascending, IDs as text
        EXPECT_EQ(listRowIds(picker->ListView_Auswahl), (QStringList{"100", "101", "3"}));
        // The direction belongs to the list and not to a column: the second click sorts downwards
        // although column 1 was not sorted before.
        emit header->sectionClicked(1); // descending, names by character code
        EXPECT_EQ(names(), (QStringList{"wall", "gun", "Crate"}));
        // The selection follows its row through both sorts; it is not tied to a position.
        EXPECT_EQ(selectedRow(picker->ListView_Auswahl)->text(0), QStringLiteral("100"));
        // Two clicks bring the flag back to the false it started from, while the column is the one
        // clicked last.
        EXPECT_EQ((std::pair{PickerSortColumn, PickerSortInverted}), (std::pair{1, false}));
    });
    // The direction carries over to the next showing; a new fill is unsorted.
    show([&] {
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
        // Ok moves on to the next match, Cancel stops at the present one.
        QList<int> nextAnswers; // to each "  Next ?  "
        QString selected;
        QStringList messages;
    };
    const QString more = QStringLiteral("nothing more found !  ");
    // "abc" equals an ID and is taken without a question. "ALPHA" ignores case, stops at 20 and
    // then at abc, and after two Ok answers reports the end with abc still selected. Cancel at the
    // first match leaves 20 selected, and "zzz" selects nothing.
    const QList<Case> cases = {
        {"abc", {}, "abc", {}},
        {"ALPHA", {dlg::Ok, dlg::Ok}, "abc", {" 20  Alpha one     ", " abc  alpha two     ", more}},
        {"alpha", {dlg::Cancel}, "20", {" 20  Alpha one     "}},
        {"zzz", {}, QString(), {more}},
    };
    show([&] {
        picker->PopupMenu1Popup();
        EXPECT_FALSE(picker->Searchby1->isEnabled());
        picker->Button_AIClick();
        // The popup handler sets the enabled state from the list, so it has to run again after the
        // fill; trigger() does nothing on a disabled action.
        picker->PopupMenu1Popup();
        EXPECT_TRUE(picker->Searchby1->isEnabled());
        for (const Case &c : cases) {
            picker->ListView_Auswahl->clearSelection();
            // Drops the calls recorded so far, the modal show included, so that calls().first()
            // below is this case's search prompt.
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

TEST_F(ItemPickerTest, OkHandsBackTheChosenRowAndOnlyOk)
{
    struct Case {
        const char *what;
        std::function<void()> action;
        std::optional<scripts::PickerRow> picked;
    };
    // The cases share one picker and the first one picks a row, so the empty results after it also
    // show that an old pick does not leak into a later showing.
    const Case cases[] = {
        {"OK on a row",
         [&] {
             picker->Button_AIClick();
             select("abc");
             picker->Button_OKClick();
             EXPECT_FALSE(picker->isVisible());
         },
         scripts::PickerRow{"abc", "alpha two"}},
        {"OK without a row keeps the picker open",
         [&] {
             picker->Button_AIClick();
             picker->Button_OKClick();
             EXPECT_TRUE(picker->isVisible());
         },
         std::nullopt},
        {"Cancel after choosing a row",
         [&] {
             picker->Button4Click();
             select("3");
             QTest::mouseClick(picker->Button2, Qt::LeftButton);
         },
         std::nullopt},
        {"closed after choosing a row",
         [&] {
             // The action ends with the picker still open and a row selected; closing it that way
             // must not count as OK.
             picker->Button5Click();
             select("500");
         },
         std::nullopt},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(show(c.action), c.picked) << c.what;
        EXPECT_EQ(picker->PickedRow(), c.picked) << c.what;
    }
    // A new showing forgets the last pick.
    show([&] {
        picker->Button_AIClick();
        select("20");
        picker->Button_OKClick();
    });
    show([&] { EXPECT_EQ(picker->PickedRow(), std::nullopt); });
    EXPECT_EQ(project.changes, 0);
}

TEST_F(ItemPickerTest, CaptionAndAiButtonAreTheCallers)
{
    // The same picker is shown twice, so the flag has to be applied at each showing and not once
    // at construction.
    for (bool aisAllowed : {true, false})
        show(
            [&] {
                EXPECT_EQ(picker->windowTitle(), QStringLiteral("  caption  "));
                EXPECT_EQ(picker->Button_AI->isEnabled(), aisAllowed);
            },
            aisAllowed);
}

TEST_F(ItemPickerTest, APickedEditGetsItsHintBeforeItsText)
{
    QLineEdit edit;
    QStringList seen;
    // Records text and tooltip together at the moment of the change. Had the text been set first,
    // the entry would lack the name.
    QObject::connect(&edit, &QLineEdit::textChanged, &edit, [&] { seen << edit.text() + edit.toolTip(); });
    setPickedEdit(&edit, {"20", "Alpha one"});
    // The change handler already finds the name hint the generators read.
    EXPECT_EQ(seen, QStringList{"20 Alpha one "});
}

TEST_F(ItemPickerTest, ConditionLineFollowsTheConditionList)
{
    QComboBox list;
    list.addItems({"GAME START", "SSN DEAD", "SSN RIDE", "TIME"});
    // Just the two SSN entries produce a line, with the ID put in the brackets; the others give an
    // empty one.
    const std::pair<int, const char *> cases[] = {
        {0, ""}, {1, "if ssndead(20) enter"}, {2, "if ssnride(20) enter"}, {3, ""}};
    for (const auto &[index, line] : cases) {
        list.setCurrentIndex(index);
        EXPECT_EQ(pickedCondition(&list, QStringLiteral("20")), QLatin1String(line)) << index;
    }
    // A page without a condition list passes null and gets an empty line.
    EXPECT_EQ(pickedCondition(nullptr, QStringLiteral("20")), QString());
}

TEST_F(ItemPickerTest, DoubleClickOnARowIsOk)
{
    const auto picked = show([&] {
        picker->Button_AIClick();
        QTreeWidget *list = picker->ListView_Auswahl;
        const QRect rect = list->visualItemRect(listRow(list, "abc"));
        // The rectangle is in viewport coordinates, so the events go to the viewport and not to
        // the list. The first click selects the row, the double click then confirms it.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, rect.center());
        EXPECT_FALSE(picker->isVisible());
    });
    ASSERT_TRUE(picked);
    EXPECT_EQ(picked->id, QStringLiteral("abc"));
}

} // namespace
