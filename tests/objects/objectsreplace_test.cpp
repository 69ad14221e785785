// The objects replace dialog on the real forms: the catalogue fill and its
// header, the search and selection, Replace and the rename mode's Reset.
#include "core/controls/radiogroup.h"
#include "core/helpers/listviews.h"
#include "objects/objects_page.h"
#include "objects/tform_objects_replace.h"
#include "tests/support/mainwindowfixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace {

// Each item serves one case: 5 is an AI unit without DESCRIPTION, 11 a STATIC with DESCRIPTION and
// TEAM, 12 the only DYNAMIC, 13 has type 0 and 14 a type the catalogue lacks. No item has ID 99;
// the replace test relies on that gap.
const char *const Map =
    "<MORL_PROJECT>\r\n"
    "\t<MISSION_NAME>Huts</MISSION_NAME>\r\n"
    "\t<AI>\r\n\t\t<ID>5</ID>\r\n\t\t<TYPE_ID>1202</TYPE_ID>\r\n\t\t<NAME>Odd</NAME>\r\n\t</AI>\r\n"
    "\t<STATIC>\r\n\t\t<ID>11</ID>\r\n\t\t<TYPE_ID>2221</TYPE_ID>\r\n\t\t<NAME>a</NAME>\r\n"
    "\t\t<DESCRIPTION>old</DESCRIPTION>\r\n\t\t<TEAM>2</TEAM>\r\n\t</STATIC>\r\n"
    "\t<DYNAMIC>\r\n\t\t<ID>12</ID>\r\n\t\t<TYPE_ID>166</TYPE_ID>\r\n\t\t<NAME>b</NAME>\r\n\t</DYNAMIC>\r\n"
    "\t<STATIC>\r\n\t\t<ID>13</ID>\r\n\t\t<TYPE_ID>0</TYPE_ID>\r\n\t\t<NAME>c</NAME>\r\n\t</STATIC>\r\n"
    "\t<STATIC>\r\n\t\t<ID>14</ID>\r\n\t\t<TYPE_ID>99999</TYPE_ID>\r\n\t\t<NAME>d</NAME>\r\n\t</STATIC>\r\n"
    "</MORL_PROJECT>\r\n";

// The row has no parent list, so the caller owns it and must delete it. Column 3 holds the
// category, from which the dialog picks its catalogue rows. The trailing blank in column 4 is
// checked later to show that nothing was trimmed on the way.
QTreeWidgetItem *objectRow(const QString &id, const QString &category)
{
    auto *row = new QTreeWidgetItem;
    row->setText(0, id);
    row->setText(1, QStringLiteral("name ") + id);
    row->setText(2, QStringLiteral("1"));
    row->setText(3, category);
    row->setText(4, QStringLiteral("G "));
    return row;
}

class ObjectsReplaceTest : public MainWindowTest {
protected:
    // ObjectsRenameTest changes renameSetting in its constructor, which gtest runs before SetUp,
    // so the value is settled by the time this hook stores it.
    void beforeForms() override { Installation::setSetting("NameRename", renameSetting); }

    TForm_Objects_Replace *form() const { return Form_Objects_Replace; }
    QTreeWidget *catalogueList() const { return form()->ListView_Default_Objects; }
    QString header() const { return catalogueList()->headerItem()->text(0); }

    // Shows the dialog for objects of these categories and runs the action
    // while it is open.
    void show(const QList<QPair<QString, QString>> &objects, const std::function<void()> &action)
    {
        QList<QTreeWidgetItem *> rows;
        for (const auto &[id, category] : objects)
            rows << objectRow(id, category);
        // The action is queued before ShowFor, because the dialog opens inside that call and the
        // action has to run there. The rows are deleted only once ShowFor has returned.
        dialogs.answerShowModal([&](QDialog *) { action(); });
        form()->ShowFor(rows, [this] { ++refreshes; });
        qDeleteAll(rows);
    }
    void chooseMod(int index)
    {
        // The click handler is called by hand after the index is set, so choosing the mod that is
        // already chosen still refills the catalogue. Index 0 is TSR, 1 is VRH and 2 is RQ4.
        form()->RadioGroup1->setItemIndex(index);
        form()->RadioGroup1Click();
    }
    // Setting the text is enough to run the search; no key or button has to follow.
    void search(const QString &text) { form()->LabeledEdit_Search->setText(text); }

    QString renameSetting = QStringLiteral("0");
    int refreshes = 0;
};

// The same dialog with NameRename at "1", which is what enables the rename check box. The
// constructor body overwrites the "0" that the base class has already put in renameSetting.
class ObjectsRenameTest : public ObjectsReplaceTest {
protected:
    ObjectsRenameTest() { renameSetting = QStringLiteral("1"); }
};

// A tool window: it keeps the size it is drawn at, large enough for both
// lists, and cannot be dragged larger or maximised.
TEST_F(ObjectsReplaceTest, KeepsItsSize)
{
    show({{"11", "STATIC"}}, [this] {
        const QSize size = form()->size();
        EXPECT_EQ(size, QSize(900, 500));
        EXPECT_EQ(form()->minimumSize(), size);
        EXPECT_EQ(form()->maximumSize(), size);
        EXPECT_FALSE(form()->windowFlags() & Qt::WindowMaximizeButtonHint);
        // Asks for 1000 x 600. Qt clamps a resize to the maximum size, so the form stays at 900 x
        // 500.
        form()->resize(size + QSize(100, 100));
        EXPECT_EQ(form()->size(), size);
    });
}

TEST_F(ObjectsReplaceTest, FillKeepsTheChosenCategoryOfTheChosenMod)
{
    // Checked before the dialog is first shown: with NameRename at "0" both rename controls are
    // disabled from the start.
    EXPECT_FALSE(form()->CheckBox_Name_Repeace->isVisible());
    EXPECT_FALSE(form()->CheckBox_Name_Repeace->isEnabled());
    EXPECT_FALSE(form()->Button_Name_Repeace->isEnabled());

    struct Case {
        const char *category;
        int mod;
        int count;
        const char *header;
    };
    // EFFECT has no rows in TSR and must give a plain 0. The lower-case "static" also gives 0
    // where STATIC gives 679, so categories are compared with their case, while the header repeats
    // the text as it came.
    const Case cases[] = {
        {"STATIC", 1, 679, "       679    STATIC    ( VRH ) Objects"},
        {"MARKER", 0, 45, "       45    MARKER    ( TSR ) Objects"},
        {"EFFECT", 0, 0, "       0    EFFECT    ( TSR ) Objects"},
        {"PERSON", 2, 116, "       116    PERSON    ( RQ4 ) Objects"},
        {"static", 1, 0, "       0    static    ( VRH ) Objects"},
    };
    for (const Case &c : cases) {
        // The first row's category picks the catalogue; the DYNAMIC second row must not add to the
        // count or change the header.
        show({{"11", c.category}, {"12", "DYNAMIC"}}, [&] {
            chooseMod(c.mod);
            EXPECT_EQ(catalogueList()->topLevelItemCount(), c.count) << c.category;
            EXPECT_EQ(header(), QString::fromLatin1(c.header));
            for (int i = 0; i < catalogueList()->topLevelItemCount(); ++i) {
                const QTreeWidgetItem *row = catalogueList()->topLevelItem(i);
                // A failed ASSERT leaves only the lambda, so a wrong fill reports one row instead
                // of hundreds and the next case still runs.
                ASSERT_EQ(row->text(3), QString::fromLatin1(c.category));
                ASSERT_EQ(row->text(1), form()->RadioGroup1->selectedText());
            }
        });
    }
    EXPECT_EQ(form()->windowTitle(), QStringLiteral("  Object Replace -> 2 Objects to replace"));
    EXPECT_EQ(form()->Button_Replace->text(), QStringLiteral("Replace  2 Obj."));
    // show() has already deleted the rows it passed in, so the dialog's list must hold copies of
    // its own to be readable here.
    EXPECT_EQ(form()->ListView_Selected_Objects->topLevelItemCount(), 2);
    EXPECT_EQ(form()->ListView_Selected_Objects->topLevelItem(0)->text(4), QStringLiteral("G ")) << "rows copied whole";

    // The TSR list for MARKER begins with a row named "null" of type 0, and the fill has to keep
    // it like any other row.
    show({{"13", "MARKER"}}, [&] {
        chooseMod(0);
        EXPECT_EQ(catalogueList()->topLevelItem(0)->text(0), QStringLiteral("null"));
        EXPECT_EQ(catalogueList()->topLevelItem(0)->text(2), QStringLiteral("0"));
    });
}

TEST_F(ObjectsReplaceTest, NoChosenObjectListsNothingAndStillCloses)
{
    show({}, [&] {
        EXPECT_EQ(catalogueList()->topLevelItemCount(), 0);
        // With no object there is no category, and the header keeps the blanks on both sides of
        // the missing word: four and four make the eight after the 0. VRH is the mod shown before
        // any choice.
        EXPECT_EQ(header(), QStringLiteral("       0        ( VRH ) Objects"));
        chooseMod(2);
        EXPECT_EQ(header(), QStringLiteral("       0        ( RQ4 ) Objects"));
        EXPECT_FALSE(form()->Button_Replace->isEnabled());
        EXPECT_EQ(form()->Label1->text(), QString());
    });
    // Qt returns null here only when every override cursor has been restored, so an empty fill
    // must not leave a wait cursor behind.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(ObjectsReplaceTest, SearchSelectsMatchesAndOnlyOneRowEnablesReplace)
{
    EXPECT_EQ(form()->LabeledEdit_Search->palette().color(QPalette::Base), QColor(0xFF, 0xFB, 0xF0)) << "cream";
    show({{"11", "STATIC"}}, [&] {
        chooseMod(1);
        // Nothing selected before and nothing found: the label stays empty.
        search(QStringLiteral("no such thing"));
        EXPECT_EQ(form()->Label1->text(), QString());
        // Outer blanks and letter case don't count in a search. The number of matches is read from
        // the label's first word, and only a lower bound is asked for.
        search(QStringLiteral("  Jungle HUT "));
        EXPECT_GE(form()->Label1->text().section(' ', 0, 0).toInt(), 4);
        EXPECT_TRUE(form()->Label1->text().endsWith(QLatin1String(" object(s) selected")));
        EXPECT_EQ(form()->Label1->palette().color(QPalette::WindowText), QColor(Qt::red));
        EXPECT_FALSE(form()->Button_Replace->isEnabled());

        // The longer text narrows the selection to one row. Replace needs exactly one, since that
        // row supplies the new type and name.
        search(QStringLiteral("jungle hut 4"));
        EXPECT_EQ(form()->Label1->text(), QStringLiteral("1 object(s) selected"));
        EXPECT_TRUE(form()->Button_Replace->isEnabled());

        // The same text as in the first search, but now a selected row is dropped, so the label
        // reads 0 instead of staying empty, and its colour goes from red back to black.
        search(QStringLiteral("no such thing"));
        EXPECT_EQ(form()->Label1->text(), QStringLiteral("0 object(s) selected"));
        EXPECT_EQ(form()->Label1->palette().color(QPalette::WindowText), QColor(Qt::black));
        EXPECT_FALSE(form()->Button_Replace->isEnabled());

        // Selects a row again, so that the refill below has something to forget.
        search(QStringLiteral("jungle hut 4"));
        chooseMod(1);
        EXPECT_TRUE(catalogueList()->selectedItems().isEmpty()) << "a refill forgets the selection";
        EXPECT_FALSE(form()->Button_Replace->isEnabled());
        EXPECT_EQ(form()->Label1->text(), QString());
    });
}

TEST_F(ObjectsReplaceTest, ReplaceGivesTypeAndRunningNamesAfterAnUndoCopy)
{
    loadDocument(Map);
    // A name's number is the object's place in this list, counted from 1, whether or not it is
    // replaced: 11 gets 1, 12 is skipped at 2, 13 gets 3, 99 isn't in the map and uses 4, 14 gets
    // 5.
    show({{"11", "STATIC"}, {"12", "DYNAMIC"}, {"13", "STATIC"}, {"99", "STATIC"}, {"14", "STATIC"}}, [&] {
        chooseMod(1);
        search(QStringLiteral("jungle hut 4"));
        // The answer must be queued before the click, because the question opens inside it.
        dialogs.answerMessageBox(dlg::Cancel);
        form()->Button_Replace->click();
        EXPECT_EQ(changes, 0);
        EXPECT_TRUE(form()->isVisible()) << "Cancel keeps the dialog open";

        dialogs.answerMessageBox(dlg::Ok);
        form()->Button_Replace->click();
        EXPECT_FALSE(form()->isVisible());
    });
    // The log starts with the dialog itself, so the question answered with Cancel is entry 1 and
    // the one answered with Ok is entry 2. The size is asserted first to keep the indexed reads
    // within the list.
    const QList<TestDialogs::Call> &calls = dialogs.calls();
    ASSERT_GE(calls.size(), 3);
    // The question counts all five chosen rows, including the two that will not be replaced.
    EXPECT_EQ(calls[1].text, QStringLiteral("Want you to replace ?\n\n<---  5 selected Object(s)          \n\nwith\n\n"
                                            "jungle hut 4  --->          "));
    EXPECT_EQ(calls[1].caption, QStringLiteral("   Object Replace ?"));
    EXPECT_EQ(calls[1].icon, dlg::Icon::Question);
    // The item is edited in place: NAME and TYPE_ID come from the catalogue row while TEAM keeps
    // its value.
    EXPECT_EQ(text("STATIC", "11", "NAME"), QStringLiteral("jungle hut 4 1"));
    EXPECT_EQ(text("STATIC", "11", "TYPE_ID"), QStringLiteral("1349"));
    EXPECT_EQ(text("STATIC", "11", "TEAM"), QStringLiteral("2"));
    EXPECT_EQ(text("DYNAMIC", "12", "NAME"), QStringLiteral("b")) << "another category is skipped";
    EXPECT_EQ(text("STATIC", "13", "NAME"), QStringLiteral("jungle hut 4 3"));
    EXPECT_EQ(text("STATIC", "14", "NAME"), QStringLiteral("jungle hut 4 5")) << "a missing item uses up its number";
    // The callback runs once for the whole replace, not once per object, and not for the cancelled
    // try.
    EXPECT_EQ(refreshes, 1);
    EXPECT_GT(changes, 0);

    // One undo restores name and type together, so the undo copy has to be taken before the first
    // item is changed.
    Form1->Undo1Click();
    EXPECT_EQ(text("STATIC", "11", "NAME"), QStringLiteral("a"));
    EXPECT_EQ(text("STATIC", "11", "TYPE_ID"), QStringLiteral("2221"));
}

TEST_F(ObjectsReplaceTest, ObjectReplaceButtonOpensForTheSelectedRowsAndShowsTheResult)
{
    loadDocument(Map);
    ObjectsPage *objects = Form1->objectsPage;
    objects->TabSheet_ObjectsShow();
    QTreeWidget *list = objects->ListView_Objects;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        list->topLevelItem(i)->setSelected(list->topLevelItem(i)->text(0) == "11"
                                           || list->topLevelItem(i)->text(0) == "14");
    dialogs.answerShowModal([&](QDialog *) {
        EXPECT_EQ(form()->ListView_Selected_Objects->topLevelItemCount(), 2);
        EXPECT_EQ(form()->windowTitle(), QStringLiteral("  Object Replace -> 2 Objects to replace"));
        chooseMod(1);
        search(QStringLiteral("jungle hut 4"));
        dialogs.answerMessageBox(dlg::Ok);
        form()->Button_Replace->click();
    });
    // The rows were selected without the list's click handler, so the button is enabled by hand;
    // Qt ignores click() on a disabled button.
    objects->Button_Objects_Replace->setEnabled(true);
    objects->Button_Objects_Replace->click();
    // Only two rows were passed this time, so 14 is second and gets 2, not the 5 of the test
    // before.
    EXPECT_EQ(text("STATIC", "14", "NAME"), QStringLiteral("jungle hut 4 2"));
    QStringList names;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        names << list->topLevelItem(i)->text(1);
    EXPECT_TRUE(names.contains(QStringLiteral("jungle hut 4 1"))) << "the objects list shows the new names";
}

TEST_F(ObjectsRenameTest, RenameModeListsTheWholeModAndResetsNamesByType)
{
    loadDocument(Map);
    EXPECT_TRUE(form()->CheckBox_Name_Repeace->isEnabled());
    EXPECT_FALSE(form()->Button_Name_Repeace->isEnabled());
    show({{"12", "DYNAMIC"}}, [&] {
        EXPECT_TRUE(form()->CheckBox_Name_Repeace->isVisible());
        EXPECT_EQ(catalogueList()->topLevelItemCount(), 75);
        // Ticking the box drops the category filter: the 75 DYNAMIC rows of VRH become all 1128
        // rows of that mod, and a change of mod keeps this mode.
        form()->CheckBox_Name_Repeace->setChecked(true);
        EXPECT_TRUE(form()->Button_Name_Repeace->isEnabled());
        EXPECT_EQ(catalogueList()->topLevelItemCount(), 1128);
        EXPECT_EQ(header(), QStringLiteral("       1128    All Objects    ( VRH ) Objects"));
        chooseMod(2);
        EXPECT_EQ(catalogueList()->topLevelItemCount(), 1974);
        EXPECT_EQ(header(), QStringLiteral("       1974    All Objects    ( RQ4 ) Objects"));
        EXPECT_EQ(catalogueList()->topLevelItem(0)->text(0), QStringLiteral("null"));
        chooseMod(0);
        EXPECT_EQ(header(), QStringLiteral("       656    All Objects    ( TSR ) Objects"));

        search(QStringLiteral("jungle hut 1"));
        EXPECT_FALSE(form()->Button_Replace->isEnabled()) << "no replace in rename mode";
        EXPECT_EQ(form()->Label1->text(), QString());

        dialogs.answerMessageBox(dlg::Cancel);
        form()->Button_Name_Repeace->click();
        EXPECT_EQ(changes, 0);

        dialogs.answerMessageBox(dlg::Ok);
        form()->Button_Name_Repeace->click();
    });
    // The question names TSR because that mod was chosen last; its rows supply the names.
    EXPECT_EQ(dialogs.calls()[1].text,
              QStringLiteral("do you want reset ALL original Names in your map ( TSR Item Names ) ?     "));
    EXPECT_EQ(dialogs.calls()[1].caption, QStringLiteral("   Name Replace ?"));
    // The reset goes through the whole map, although only object 12 was passed to the dialog. It
    // looks each name up by type: 1202 gives "jungle hut 1", 2221 "beach hut 1", 0 gives "null",
    // and 99999 has no row, so item 14 keeps its name and gains no DESCRIPTION.
    EXPECT_EQ(text("AI", "5", "NAME"), QStringLiteral("jungle hut 1")) << "AI units take part";
    EXPECT_EQ(text("AI", "5", "DESCRIPTION"), QStringLiteral("jungle hut 1")) << "DESCRIPTION is created";
    EXPECT_EQ(text("STATIC", "11", "NAME"), QStringLiteral("beach hut 1"));
    EXPECT_EQ(text("STATIC", "11", "DESCRIPTION"), QStringLiteral("beach hut 1"));
    EXPECT_EQ(text("STATIC", "13", "NAME"), QStringLiteral("null"));
    EXPECT_EQ(text("STATIC", "14", "NAME"), QStringLiteral("d")) << "no row of that type";
    EXPECT_FALSE(item("STATIC", "14").hasChild("DESCRIPTION"));
    // Unlike Replace, the reset doesn't run the callback given to ShowFor.
    EXPECT_EQ(refreshes, 0);

    // The undo also has to remove the DESCRIPTION that the reset created, not just put the old
    // names back.
    Form1->Undo1Click();
    EXPECT_EQ(text("STATIC", "11", "NAME"), QStringLiteral("a"));
    EXPECT_FALSE(item("AI", "5").hasChild("DESCRIPTION"));
}

TEST_F(ObjectsRenameTest, FirstRowOfATypeWins)
{
    loadDocument("<MORL_PROJECT>\r\n\t<STATIC>\r\n\t\t<ID>1</ID>\r\n\t\t<TYPE_ID>2044</TYPE_ID>\r\n"
                 "\t\t<NAME>x</NAME>\r\n\t</STATIC>\r\n</MORL_PROJECT>\r\n");
    // No object is passed, yet the reset still reaches the item, since it works on the document
    // and not on the chosen rows.
    show({}, [&] {
        form()->CheckBox_Name_Repeace->setChecked(true);
        // The mod is chosen after ticking the box and before the reset, because the names are
        // taken from the mod chosen at the click.
        chooseMod(0);
        dialogs.answerMessageBox(dlg::Ok);
        form()->Button_Name_Repeace->click();
        form()->CheckBox_Name_Repeace->setChecked(false);
    });
    EXPECT_EQ(text("STATIC", "1", "NAME"), QStringLiteral("map named location"));
}

} // namespace
