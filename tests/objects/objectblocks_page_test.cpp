// The Objects Block tab on the real main window: saving checked rows as a
// block, the block list, inserting into another map and deleting a block.
#include "core/helpers/listviews.h"
#include "core/helpers/widgets.h"
#include "core/platform/textfile.h"
#include "objects/object_blocks_page.h"
#include "objects/objectblocks.h"
#include "tests/support/listrows.h"
#include "tests/support/mainwindowfixture.h"

#include <QAction>
#include <QComboBox>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QTreeWidget>
#include <algorithm>
#include <cmath>

namespace {

// The AI unit with ID 10 is there to be left out of the page's list, which leaves three listable
// objects. Barn carries a nested POSITION, so a test can tell a full copy from one that takes just
// the flat fields.
const char *const Farm =
    "<MORL_PROJECT>\r\n"
    "\t<MISSION_NAME>Farm</MISSION_NAME>\r\n"
    "\t<AI>\r\n\t\t<ID>10</ID>\r\n\t\t<TYPE_ID>3</TYPE_ID>\r\n\t\t<NAME>Guard</NAME>\r\n\t</AI>\r\n"
    "\t<STATIC>\r\n\t\t<ID>11</ID>\r\n\t\t<TYPE_ID>40</TYPE_ID>\r\n\t\t<NAME>Barn</NAME>\r\n"
    "\t\t<POSITION>\r\n\t\t\t<X>1.5</X>\r\n\t\t</POSITION>\r\n\t</STATIC>\r\n"
    "\t<DYNAMIC>\r\n\t\t<ID>12</ID>\r\n\t\t<TYPE_ID>166</TYPE_ID>\r\n\t\t<NAME>Gun</NAME>\r\n\t</DYNAMIC>\r\n"
    "\t<STATIC>\r\n\t\t<ID>13</ID>\r\n\t\t<TYPE_ID>41</TYPE_ID>\r\n\t\t<NAME>Shed</NAME>\r\n\t</STATIC>\r\n"
    "</MORL_PROJECT>\r\n";

// IDs 11 and 12 are taken here, 13 is not; 14 belongs to a group.
const char *const Town =
    "<MORL_PROJECT>\r\n"
    "\t<MISSION_NAME>Town</MISSION_NAME>\r\n"
    "\t<GROUP>\r\n\t\t<ID>14</ID>\r\n\t\t<NAME>Team</NAME>\r\n\t\t<MEMBERS>11 </MEMBERS>\r\n\t</GROUP>\r\n"
    "\t<AI>\r\n\t\t<ID>11</ID>\r\n\t\t<TYPE_ID>3</TYPE_ID>\r\n\t\t<NAME>Mayor</NAME>\r\n\t</AI>\r\n"
    "\t<MARKER>\r\n\t\t<ID>12</ID>\r\n\t\t<TYPE_ID>2</TYPE_ID>\r\n\t\t<NAME>Square</NAME>\r\n\t</MARKER>\r\n"
    "</MORL_PROJECT>\r\n";

// %1 takes the name as typed. The blanks and line breaks belong to the expected text, since the
// tests compare the whole string.
const QString Refused = QStringLiteral("ERROR ! -->> '%1'  \n\nUse a valid Block Name !  ");

// Drives the page that belongs to the main window. The dialog helpers queue their answers before
// the click, because the click runs through its dialogs before it returns.
class ObjectBlocksPageTest : public MainWindowTest {
protected:
    ObjectBlocksPage *page() const { return Form1->objectBlocksPage; }
    QTreeWidget *list() const { return page()->ListView_Block_Objects; }
    QComboBox *names() const { return page()->ComboBox_Block_Objects_Items; }

    // Replaces the map and then calls the page's show handler directly, so the object list and the
    // block names are filled without switching tabs.
    void load(const char *text)
    {
        loadDocument(text);
        page()->TabSheet_Block_ObjectsShow();
    }
    QTreeWidgetItem *row(const QString &id) const { return listRow(list(), id); }
    // Adds marks and leaves earlier ones standing: check({"13"}) followed by check({"11"}) ends
    // with two checked rows. With an empty list it just runs the click handler again. Each ID must
    // be in the list, because the row found is used without a null check.
    void check(const QStringList &ids)
    {
        for (const QString &id : ids)
            row(id)->setCheckState(0, Qt::Checked);
        page()->ListView_Block_ObjectsClick();
    }
    QStringList rowIds() const { return listRowIds(list()); }
    QStringList comboNames() const
    {
        QStringList all;
        for (int i = 0; i < names()->count(); ++i)
            all << names()->itemText(i);
        return all;
    }
    // Queues OK with the given name and clicks Save. If the name already has a file, a message box
    // answer must be queued as well, so this helper suits new names.
    void saveAs(const QString &name)
    {
        dialogs.answerInputQuery(true, name);
        page()->Button_Block_Objects_Save->click();
    }
    // Queues one OK for the question and clicks Insert. A test that expects a further box has to
    // queue that answer before calling this.
    void insert()
    {
        dialogs.answerMessageBox(dlg::Ok);
        page()->Button_Block_Objects_Insert->click();
    }
    // Every file below the installation's root.
    QStringList allFiles() const
    {
        // Hidden files count too, so a leftover temporary file would show up in a comparison.
        QStringList files;
        QDirIterator it(installation.root.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << it.next();
        // QDirIterator promises no order, so the list is sorted to make two snapshots comparable.
        files.sort();
        return files;
    }
    // Builds the path by hand instead of asking blocks::blockPath, so the tests also check where
    // the page puts a file and how it names it.
    QString blockFile(const QString &name) const { return blocks::blocksFolder() + "/" + name + ".xml"; }
};

// Follows one block through its life: saved from Farm, listed again after Town is loaded, inserted
// twice with new IDs, and the second insert undone.
TEST_F(ObjectBlocksPageTest, SaveListAndInsertIntoAnotherMap)
{
    load(Farm);
    EXPECT_EQ(rowIds(), (QStringList{"11", "12", "13"})) << "AI units are no objects";
    EXPECT_TRUE(QDir(blocks::blocksFolder()).exists()) << "showing the page makes the folder";
    EXPECT_EQ(names()->count(), 0);
    EXPECT_FALSE(page()->Button_Block_Objects_Insert->isEnabled());

    check({"13"});
    EXPECT_FALSE(page()->Button_Block_Objects_Save->isEnabled()) << "one object makes no block";
    // 13 is still checked from the step before, so this makes two objects, the smallest number
    // that can be saved.
    check({"11"});
    EXPECT_TRUE(page()->Button_Block_Objects_Save->isEnabled());
    // The names stand in list order, not in the order of checking: 13 was marked first, yet Barn
    // with ID 11 comes first.
    EXPECT_EQ(page()->Memo_Block_Objects_Save->toPlainText(), QStringLiteral("Barn\nShed"));
    EXPECT_EQ(list()->selectedItems().size(), 2);

    saveAs(QStringLiteral("Yard"));
    // The name query is the last dialog shown, so a new name leads to no overwrite question.
    const TestDialogs::Call ask = dialogs.calls().last();
    EXPECT_EQ(ask.caption, QStringLiteral("Save 2 Objects to a Block "));
    EXPECT_EQ(ask.text, QStringLiteral("Block Name"));
    EXPECT_EQ(changes, 0) << "saving a block leaves the map unchanged";
    EXPECT_EQ(Form1->FModified, 0);
    ASSERT_TRUE(QFile::exists(blockFile("Yard")));
    EXPECT_EQ(comboNames(), QStringList{"Yard"});
    EXPECT_EQ(names()->currentText(), QStringLiteral("Yard"));
    EXPECT_EQ(page()->Memo_Block_Objects_Insert->toPlainText(), QStringLiteral("Barn\nShed"));
    EXPECT_TRUE(page()->Button_Block_Objects_Insert->isEnabled());
    EXPECT_FALSE(Form1->objectBlocksPage->XMLDocument4->isActive()) << "the block document is closed again";

    // The block names come from the folder and not from the map, so Yard is still offered after
    // another map is loaded.
    load(Town);
    EXPECT_EQ(comboNames(), QStringList{"Yard"});
    insert();
    EXPECT_EQ(dialogs.calls().last().kind, TestDialogs::Kind::Beep);
    // The beep is recorded as a call after the question, which makes the question the last call
    // but one.
    const TestDialogs::Call question = dialogs.calls()[dialogs.calls().size() - 2];
    EXPECT_EQ(question.text, QStringLiteral("This will Insert the Block 'Yard'      \nNo Worry about the ID Number !\n"
                                            "Brask will check and use a unused Number!    "));
    EXPECT_EQ(question.caption, QStringLiteral(" Block 'Yard' insert ?? "));
    // Barn's 11 is an AI's and 12 a marker's: 13. Shed's 13 is Barn's now and
    // 14 a group's: 15.
    EXPECT_EQ(text("STATIC", "13", "NAME"), QStringLiteral("Yard_1_Barn"));
    // The nested X shows that the whole element was copied, not just its ID and name.
    EXPECT_EQ(item("STATIC", "13").findChild("POSITION").findChildText("X"), QStringLiteral("1.5"));
    EXPECT_EQ(text("STATIC", "15", "NAME"), QStringLiteral("Yard_2_Shed"));
    EXPECT_EQ(rowIds(), (QStringList{"12", "13", "15"})) << "the page is shown again";
    EXPECT_EQ(page()->Label88->text(), QString());
    EXPECT_GT(changes, 0);

    // Barn's 11 now moves past 12 to 15 and becomes 16; Shed's 13 moves past 14, 15 and 16 and
    // becomes 17. The name prefix counts from 1 again within each insert.
    insert();
    EXPECT_EQ(text("STATIC", "16", "NAME"), QStringLiteral("Yard_1_Barn")) << "a second insert numbers again";
    EXPECT_EQ(text("STATIC", "17", "NAME"), QStringLiteral("Yard_2_Shed"));

    // One undo takes back the whole second insert and leaves the first in place, so an insert is a
    // single undo step however many objects it adds.
    Form1->Undo1Click();
    EXPECT_TRUE(item("STATIC", "15"));
    EXPECT_FALSE(item("STATIC", "17"));
}

// Saves Camp with three objects, then tries to overwrite it with two, first cancelled and then
// confirmed. The number of items in the file tells which of the two versions is on disk.
TEST_F(ObjectBlocksPageTest, OverwriteAsksAndDeleteAsksNothing)
{
    load(Farm);
    check({"11", "12", "13"});
    saveAs(QStringLiteral("Camp"));
    check({});
    // Leaves 11 and 12 checked. From here on a save writes two objects, while Camp's file still
    // holds three.
    row("13")->setCheckState(0, Qt::Unchecked);
    page()->ListView_Block_ObjectsClick();
    saveAs(QStringLiteral("Base"));
    EXPECT_EQ(comboNames(), (QStringList{"Camp", "Base"})) << "a new name goes to the end";

    // The answers are used in the order of the dialogs: the name first, then the overwrite
    // question.
    dialogs.answerInputQuery(true, QStringLiteral("Camp"));
    dialogs.answerMessageBox(dlg::Cancel);
    page()->Button_Block_Objects_Save->click();
    EXPECT_EQ(dialogs.calls().last().text, QStringLiteral("Do you want overwrite ??                  "));
    EXPECT_EQ(dialogs.calls().last().caption, QStringLiteral(" File already exist !!"));
    // The block is read back from disk, because the page's own display would not prove what the
    // file holds.
    XmlDocument read;
    ASSERT_TRUE(blocks::loadBlock(read, blockFile("Camp")));
    // Three items mean that Cancel left the old file as it was; the marks at this point would have
    // given two.
    EXPECT_EQ(blocks::blockItems(read).size(), 3);

    dialogs.answerInputQuery(true, QStringLiteral("Camp"));
    dialogs.answerMessageBox(dlg::Ok);
    page()->Button_Block_Objects_Save->click();
    ASSERT_TRUE(blocks::loadBlock(read, blockFile("Camp")));
    EXPECT_EQ(blocks::blockItems(read).size(), 2);
    // Overwriting reuses the existing entry, so Camp is not listed twice and keeps its place, and
    // it becomes the current one.
    EXPECT_EQ(comboNames(), (QStringList{"Camp", "Base"}));
    EXPECT_EQ(names()->currentText(), QStringLiteral("Camp"));

    // Forgets the earlier dialogs, so that an empty list of calls afterwards proves that deleting
    // asked nothing.
    dialogs.clear();
    page()->Button_Block_Objects_Insert_delete->click();
    EXPECT_TRUE(dialogs.calls().isEmpty());
    EXPECT_FALSE(QFile::exists(blockFile("Camp")));
    EXPECT_EQ(comboNames(), QStringList{"Base"});
    // Base is still in the box, but the page does not move on to it. With no current block both
    // buttons are disabled, so a second click on Delete cannot remove the neighbour.
    EXPECT_EQ(names()->currentIndex(), -1);
    EXPECT_FALSE(page()->Button_Block_Objects_Insert->isEnabled());
    EXPECT_FALSE(page()->Button_Block_Objects_Insert_delete->isEnabled());
    EXPECT_TRUE(page()->Memo_Block_Objects_Insert->toPlainText().isEmpty());
}

TEST_F(ObjectBlocksPageTest, NamesThatLeaveTheFolderAreRefusedWithNoFileWritten)
{
    load(Farm);
    check({"11", "13"});
    // The snapshot covers the whole installation and not just the blocks folder, because a name
    // such as ../Farm would put its file outside that folder.
    const QStringList before = allFiles();
    // The names cover steps to the parent folder, subfolders with either kind of slash, and
    // control characters.
    for (const char *bad : {"", "../Farm", "..", "sub/Farm", "sub\\Farm", "a\tb", "x\ny"}) {
        const QString name = QString::fromLatin1(bad);
        dialogs.answerInputQuery(true, name);
        dialogs.answerShowMessage();
        page()->Button_Block_Objects_Save->click();
        EXPECT_EQ(dialogs.messages().last(), Refused.arg(name)) << bad;
    }
    EXPECT_EQ(allFiles(), before);
    EXPECT_EQ(names()->count(), 0);

    // Cancelling the name query is a way out of its own: it writes no file, and no answer is
    // queued for a refusal message.
    dialogs.answerInputQuery(false);
    page()->Button_Block_Objects_Save->click();
    EXPECT_EQ(allFiles(), before);
}

TEST_F(ObjectBlocksPageTest, BrokenBlockInsertsNothing)
{
    load(Town);
    QDir().mkpath(blocks::blocksFolder());
    // The first object is complete and just the second lacks its ID. An insert that checked
    // objects as it went would already have added the first one when it met the second.
    ASSERT_TRUE(textfile::writeBytesAtomic(
        blockFile("Half"),
        "<KTV_BLOCK>\r\n"
        "\t<STATIC>\r\n\t\t<ID>1</ID>\r\n\t\t<NAME>ok</NAME>\r\n\t\t<TYPE_ID>4</TYPE_ID>\r\n\t</STATIC>\r\n"
        "\t<STATIC>\r\n\t\t<NAME>no id</NAME>\r\n\t\t<TYPE_ID>4</TYPE_ID>\r\n\t</STATIC>\r\n"
        "</KTV_BLOCK>\r\n"));
    // The STATIC element is left open, so the text is not well-formed XML and fails at reading,
    // before its objects can be looked at.
    ASSERT_TRUE(textfile::writeBytesAtomic(blockFile("Torn"), "<KTV_BLOCK>\r\n\t<STATIC>\r\n"));
    // Both files were written after load() had shown the page, so it is shown again to pick them
    // up.
    page()->TabSheet_Block_ObjectsShow();
    EXPECT_EQ(comboNames(), (QStringList{"Half", "Torn"}));
    // The preview needs just the names, so the damaged block is listed in full, including the
    // object without an ID.
    EXPECT_EQ(page()->Memo_Block_Objects_Insert->toPlainText(), QStringLiteral("ok\nno id"));
    const QByteArray map = Form1->XMLDocument1->xml();

    // Together with the OK that insert() queues this makes two answers, one for the question and
    // one for the report that follows it.
    dialogs.answerMessageBox(dlg::Ok);
    insert();
    // The message counts objects from 1, so the second one is object 2, although
    // blocks::firstIncompleteItem counts from 0.
    EXPECT_EQ(dialogs.messages().last(), QStringLiteral("The Block 'Half' is damaged: its object 2 has no NAME or no "
                                                        "ID.\n\nNothing was inserted."));
    // Comparing the whole XML text shows that the first, complete object was not added either.
    EXPECT_EQ(Form1->XMLDocument1->xml(), map);
    EXPECT_EQ(changes, 0);
    EXPECT_FALSE(Form1->Undo1->isEnabled()) << "a refused insert keeps the last undo copy";

    // Setting the index from code does not emit the signal for a user's choice, so the page's
    // change handler is called here by hand.
    names()->setCurrentIndex(1);
    page()->ComboBox_Block_Objects_ItemsChange();
    EXPECT_TRUE(page()->Memo_Block_Objects_Insert->toPlainText().isEmpty());
    dialogs.answerMessageBox(dlg::Ok);
    insert();
    // Just the start and the end are fixed; the reader's own error text stands between them and is
    // left open.
    EXPECT_TRUE(dialogs.messages().last().startsWith(QLatin1String("The Block 'Torn' cannot be read:\n")));
    EXPECT_TRUE(dialogs.messages().last().endsWith(QLatin1String("\n\nNothing was inserted.")));
    EXPECT_EQ(Form1->XMLDocument1->xml(), map);
}

TEST_F(ObjectBlocksPageTest, PopupCountsCheckedRows)
{
    load(Farm);
    // The popup handler sets the texts and the enabled states from the checked rows, so it has to
    // run again after the marks change and before the menu items are looked at.
    page()->PopupMenu_Block_ObjectsPopup();
    EXPECT_FALSE(page()->DeselectAll3->isEnabled());
    EXPECT_EQ(page()->DeselectAll3->text(), QStringLiteral("Deselect ALL"));
    EXPECT_EQ(page()->DeleteselectedObjects1->text(), QStringLiteral("Delete selected Objects"));
    EXPECT_FALSE(page()->AIInformationDblClick1->isEnabled());

    check({"11", "12"});
    page()->PopupMenu_Block_ObjectsPopup();
    EXPECT_EQ(page()->DeselectAll3->text(), QStringLiteral("Deselect ALL -> 2 Object(s)"));
    EXPECT_EQ(page()->DeleteselectedObjects1->text(), QStringLiteral("Delete 2 Object(s) !!!"));
    EXPECT_TRUE(page()->DeleteselectedObjects1->isEnabled());
    EXPECT_TRUE(page()->AIInformationDblClick1->isEnabled());

    // The list is told of the changed marks, so it shows them.
    QSet<int> toldRows;
    // Collects the rows whose first column, the one with the check box, is reported as changed.
    // One signal can cover several rows, so the whole range from first to last is noted.
    const auto told = QObject::connect(list()->model(), &QAbstractItemModel::dataChanged,
                                       [&](const QModelIndex &from, const QModelIndex &to) {
                                           if (from.column() == 0)
                                               for (int r = from.row(); r <= to.row(); ++r)
                                                   toldRows << r;
                                       });
    page()->DeselectAll3->trigger();
    // Ends the recording before the test sets marks of its own. The lambda also refers to a local
    // variable, so it must not stay connected after the test returns.
    QObject::disconnect(told);
    EXPECT_TRUE(list()->selectedItems().isEmpty());
    for (const char *id : {"11", "12"})
        EXPECT_TRUE(toldRows.contains(list()->indexOfTopLevelItem(row(id)))) << id;

    // A mark the user sets (the check box's own change) runs the click again.
    row("12")->setCheckState(0, Qt::Checked);
    // The click handler is not called here: the memo, the Save button and the selection have to
    // follow from the check state's own change.
    row("13")->setCheckState(0, Qt::Checked);
    EXPECT_EQ(page()->Memo_Block_Objects_Save->toPlainText(), QStringLiteral("Gun\nShed"));
    EXPECT_TRUE(page()->Button_Block_Objects_Save->isEnabled());
    EXPECT_EQ(list()->selectedItems().size(), 2);
    page()->DeselectAll3->trigger();
    EXPECT_FALSE(page()->Button_Block_Objects_Save->isEnabled());
    EXPECT_TRUE(page()->Memo_Block_Objects_Save->toPlainText().isEmpty());
}

// Whatever the user does to the selection, the selected rows stay the checked
// ones, so "Save as Block" counts and names what it saves.
TEST_F(ObjectBlocksPageTest, TheSelectionFollowsTheCheckMarksWhateverTheUserDoes)
{
    // Real key and mouse events need a visible window with this page in front, so the test shows
    // the window and waits for it to be exposed.
    load(Farm);
    Form1->show();
    makeCurrentPage(page());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form1));
    row("11")->setCheckState(0, Qt::Checked);
    row("13")->setCheckState(0, Qt::Checked);
    const auto selectedIds = [this] {
        QStringList ids;
        for (const QTreeWidgetItem *r : selectedRows(list()))
            ids << r->text(0);
        return ids;
    };
    ASSERT_EQ(selectedIds(), (QStringList{"11", "13"}));

    list()->setFocus();
    // In an ordinary list Ctrl+A would select all three rows; here 12 must stay out because it has
    // no mark.
    QTest::keyClick(list(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(selectedIds(), (QStringList{"11", "13"}));
    rightClickRowAndEscape(list(), row("12"));
    EXPECT_EQ(selectedIds(), (QStringList{"11", "13"}));
    // The middle of the row lies away from the check box, so the click aims at the selection and
    // not at the mark.
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, list()->visualItemRect(row("12")).center());
    EXPECT_EQ(selectedIds(), (QStringList{"11", "13"}));

    dialogs.answerInputQuery(false);
    page()->Button_Block_Objects_Save->click();
    ASSERT_FALSE(dialogs.calls().isEmpty());
    EXPECT_EQ(dialogs.calls().last().caption, QStringLiteral("Save 2 Objects to a Block "));
    // The name proposed for the block is that of the first checked object in the list.
    EXPECT_EQ(dialogs.proposals(), QStringList{"Barn"});
    Form1->hide();
}

// The contrast of two colours as the accessibility guidelines count it
// (1 to 21); a control's outline wants 3 at least against its background.
double contrast(const QColor &a, const QColor &b)
{
    // Turns the stored channel values back into linear light before weighting them. The weights
    // add up to 1, so white has luminance 1 and black 0.
    const auto luminance = [](const QColor &c) {
        const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    // The lighter colour goes on top, so the order of the arguments does not matter. The 0.05
    // keeps black from dividing by zero: white against black gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The check boxes stand out plainly from the list's colour and the selection's,
// and a checked one carries a plain mark.
TEST_F(ObjectBlocksPageTest, CheckBoxesArePlainlyVisible)
{
    load(Farm);
    Form1->show();
    makeCurrentPage(page());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form1));
    // Row 13 is now checked and therefore selected, while 11 is neither, so the loop below sees
    // the box on both backgrounds.
    check({"13"});
    const QImage shot = list()->viewport()->grab().toImage();
    // Rectangles are in the viewport's units and the image is in device pixels. At a ratio of 2
    // the point 10 is image pixel 20, so each coordinate is scaled before reading.
    const qreal ratio = shot.devicePixelRatio();
    // The darkest pixel inside a rectangle of the viewport.
    const auto darkest = [&](const QRect &area) {
        // White is the start value, so an area with nothing darker in it comes back as white.
        // QRect's bottom and right still belong to the rectangle, hence the <= in the loops.
        QColor dark = Qt::white;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) {
                const QColor c = shot.pixelColor(int(x * ratio), int(y * ratio));
                if (c.lightness() < dark.lightness())
                    dark = c;
            }
        return dark;
    };
    for (const char *id : {"11", "13"}) {
        SCOPED_TRACE(id);
        const QModelIndex index = list()->indexFromItem(row(QString::fromLatin1(id)), 0);
        QStyleOptionViewItem option;
        option.initFrom(list()->viewport());
        option.rect = list()->visualRect(index);
        // The style needs to be told that the item has a check box and a text; it works out the
        // place of the box from these features.
        option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
        const QRect box = list()->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, list());
        // If the box lay outside its row, the colours read below would come from some other place
        // and mean nothing.
        ASSERT_TRUE(option.rect.contains(box));
        // The row's own colour beside the box, left of it.
        const QColor background = shot.pixelColor(int((option.rect.left() + 1) * ratio), int(box.center().y() * ratio));
        EXPECT_GE(contrast(darkest(box), background), 3.0);
        // Three units off each side leave out the outline, so what is dark in here belongs to the
        // check mark.
        const QRect inside = box.adjusted(3, 3, -3, -3);
        // Two units in from the corner is past the outline but not yet in the inner area, so this
        // reads the box's fill.
        const QColor fill = shot.pixelColor(int((box.left() + 2) * ratio), int((box.top() + 2) * ratio));
        if (row(QString::fromLatin1(id))->checkState(0) == Qt::Checked)
            EXPECT_GE(contrast(darkest(inside), fill), 3.0);
        else
            EXPECT_LT(contrast(darkest(inside), fill), 1.5);
    }
    Form1->hide();
}

} // namespace
