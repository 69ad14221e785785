// The block files of the Objects Block tab: saving the checked rows as a
// block, the list of blocks, inserting a block with fresh IDs, deleting one.
#include "core/document/xmldocument.h"
#include "core/helpers/listviews.h"
#include "core/helpers/openproject.h"
#include "core/helpers/widgets.h"
#include "core/platform/dialogs.h"
#include "objects/object_blocks_page.h"
#include "objects/objectblocks.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>

namespace {

// The block document is open only while a handler works with it.
void closeBlock(XmlDocument *block)
{
    block->setXml(QByteArray());
    block->setActive(false);
}

} // namespace

// Runs at the end of every page show, so also after each insert. It empties the labels of the last
// insert and goes back to the first block in the list, whichever block was chosen before.
void ObjectBlocksPage::RefillBlockNames()
{
    const WaitCursor wait;
    Label86->clear();
    Label87->clear();
    Label88->clear();
    Button_Block_Objects_Insert->setEnabled(false);
    Memo_Block_Objects_Insert->clear();
    // Makes sure the folder is there before the names are asked for; mkpath does nothing when it
    // already exists.
    QDir().mkpath(blocks::blocksFolder());

    ComboBox_Block_Objects_Items->clear();
    ComboBox_Block_Objects_Items->addItems(blocks::blockNames());
    if (ComboBox_Block_Objects_Items->count() > 0) {
        Button_Block_Objects_Insert->setEnabled(true);
        ComboBox_Block_Objects_Items->setCurrentIndex(0);
    } else {
        Button_Block_Objects_Insert->setEnabled(false);
    }
    // The combo box is connected through activated, which Qt sends for the user's choices alone,
    // so setting the index above lists nothing by itself. This call fills the memo and gives both
    // block buttons their final state, also when there are no blocks.
    ComboBox_Block_Objects_ItemsChange();
}

// Reads the selection, not the marks, so it gives the right names only after
// ListView_Block_ObjectsClick has made the two equal. With one checked row the memo shows its
// name, but saving stays disabled.
void ObjectBlocksPage::ShowCheckedNames()
{
    QStringList names;
    const QList<QTreeWidgetItem *> checked = selectedRows(ListView_Block_Objects);
    for (const QTreeWidgetItem *row : checked)
        names << row->text(1);
    Memo_Block_Objects_Save->setPlainText(names.join(QLatin1Char('\n')));
    // A block is made of two objects at least.
    Button_Block_Objects_Save->setEnabled(checked.size() >= 2);
}

// Puts the menu into its "nothing checked" state first and then raises it by the number of marks.
// The information entry goes by the selected row; the other two go by the marks themselves, so
// three marks give "Delete 3 Object(s) !!!".
void ObjectBlocksPage::PopupMenu_Block_ObjectsPopup()
{
    DeselectAll3->setEnabled(false);
    DeselectAll3->setText(QStringLiteral("Deselect ALL"));
    DeleteselectedObjects1->setEnabled(false);
    DeleteselectedObjects1->setText(QStringLiteral("Delete selected Objects"));
    AIInformationDblClick1->setEnabled(selectedRow(ListView_Block_Objects) != nullptr);
    int checked = 0;
    for (int i = 0; i < ListView_Block_Objects->topLevelItemCount(); ++i)
        checked += ListView_Block_Objects->topLevelItem(i)->checkState(0) == Qt::Checked;
    if (checked >= 1) {
        const QString n = QString::number(checked);
        DeselectAll3->setEnabled(true);
        DeselectAll3->setText(QStringLiteral("Deselect ALL -> ") + n + QStringLiteral(" Object(s)"));
        DeleteselectedObjects1->setEnabled(true);
        DeleteselectedObjects1->setText(QStringLiteral("Delete ") + n + QStringLiteral(" Object(s) !!!"));
    }
}

void ObjectBlocksPage::DeselectAll3Click()
{
    // setAllChecks changes the marks silently, so the click must follow to clear the selection,
    // the names and the save button.
    setAllChecks(Qt::Unchecked);
    ListView_Block_ObjectsClick();
}

void ObjectBlocksPage::Button_Block_Objects_SaveClick()
{
    const QList<QTreeWidgetItem *> selected = selectedRows(ListView_Block_Objects);
    if (selected.isEmpty())
        return;
    Dialogs &dialogs = Dialogs::instance();
    // The first selected row's name is the suggestion; inputQuery writes the user's answer back
    // into the same variable.
    QString name = selected.first()->text(1);
    if (!dialogs.inputQuery(QStringLiteral("Save ") + QString::number(selected.size())
                                + QStringLiteral(" Objects to a Block "),
                            QStringLiteral("Block Name"), name))
        return;
    // Built after the query so that it quotes the name as typed. It serves for an invalid name and
    // for a file that could not be written.
    const QString refused =
        QStringLiteral("ERROR ! -->> '") + name + QStringLiteral("'  \n\nUse a valid Block Name !  ");
    // The name becomes part of a path: nothing may lead out of the blocks folder.
    if (!blocks::isValidBlockName(name)) {
        dialogs.showMessage(refused);
        return;
    }
    // From here on a path exists, and an existing file is replaced only after OK. Any other answer
    // leaves before the block document is touched.
    const QString path = blocks::blockPath(name);
    if (QFileInfo::exists(path)
        && dialogs.messageBox(QStringLiteral("Do you want overwrite ??                  "),
                              QStringLiteral(" File already exist !!"), dlg::Buttons::OkCancel, dlg::Icon::Question)
               != dlg::Ok)
        return;

    XmlDocument *block = XMLDocument4.get();
    XmlDocument *project = &m_project.projectDocument();
    // The new block takes the project's encoding.
    blocks::newBlock(*block, project->encoding());
    QList<QPair<QString, QString>> rows;
    // Goes through the rows in the order the list shows them and hands each on as category and ID,
    // for example STATIC and 12. The category comes from hidden column 3, so the column order set
    // in fillRows must stay in step with this.
    for (int i = 0; i < ListView_Block_Objects->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *row = ListView_Block_Objects->topLevelItem(i);
        if (row->checkState(0) == Qt::Checked)
            rows.append({row->text(3), row->text(0)});
    }
    if (project->isActive())
        blocks::copyItems(*block, *project, rows);
    QDir().mkpath(blocks::blocksFolder());
    // The result is kept because the document has to be closed on both paths, before a message can
    // appear.
    const bool written = blocks::writeBlock(*block, path);
    closeBlock(block);
    if (!written) {
        dialogs.showMessage(refused);
        return;
    }

    const QString fileName = QFileInfo(path).fileName();
    // Cuts the four characters of the extension, dot included: a file name of 10 characters gives
    // a block name of 6. Dots inside the block name itself are kept.
    const QString blockName = fileName.left(fileName.size() - 4);
    // Overwriting a block finds its entry and chooses it, so the name is not listed twice; a new
    // name goes to the end of the list.
    const int index = ComboBox_Block_Objects_Items->findText(blockName, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0) {
        ComboBox_Block_Objects_Items->setCurrentIndex(index);
    } else {
        ComboBox_Block_Objects_Items->addItem(blockName);
        ComboBox_Block_Objects_Items->setCurrentIndex(ComboBox_Block_Objects_Items->count() - 1);
    }
    // Setting the index in code does not send activated, so the memo is refilled here from the
    // file just written.
    ComboBox_Block_Objects_ItemsChange();
    Button_Block_Objects_Insert->setEnabled(true);
}

// Brings the memo and both block buttons in line with the current entry. The code calls it itself
// after each change it makes to the combo box. The block is loaded only to read the names and
// closed again, whether or not it could be read.
void ObjectBlocksPage::ComboBox_Block_Objects_ItemsChange()
{
    Memo_Block_Objects_Insert->clear();
    const bool chosen = ComboBox_Block_Objects_Items->count() > 0 && ComboBox_Block_Objects_Items->currentIndex() >= 0;
    if (chosen) {
        const QString path = blocks::blockPath(ComboBox_Block_Objects_Items->currentText());
        XmlDocument *block = XMLDocument4.get();
        // A file that does not read lists nothing; inserting it says why.
        if (QFileInfo::exists(path) && blocks::loadBlock(*block, path)) {
            QStringList names;
            // An item without a NAME adds no line, so the memo can have fewer lines than the block
            // has items.
            for (const XmlNode &item : blocks::blockItems(*block))
                if (const XmlNode name = item.findChild(QStringLiteral("NAME")))
                    names << name.text();
            Memo_Block_Objects_Insert->setPlainText(names.join(QLatin1Char('\n')));
        }
        closeBlock(block);
    }
    Button_Block_Objects_Insert->setEnabled(chosen);
    Button_Block_Objects_Insert_delete->setEnabled(chosen);
}

void ObjectBlocksPage::Button_Block_Objects_InsertClick()
{
    if (ComboBox_Block_Objects_Items->currentIndex() < 0)
        return;
    const QString name = ComboBox_Block_Objects_Items->currentText();
    Dialogs &dialogs = Dialogs::instance();
    if (dialogs.messageBox(QStringLiteral("This will Insert the Block '") + name
                               + QStringLiteral("'      \nNo Worry about the ID Number !\n"
                                                "Brask will check and use a unused Number!    "),
                           QStringLiteral(" Block '") + name + QStringLiteral("' insert ?? "), dlg::Buttons::OkCancel,
                           dlg::Icon::Question)
        != dlg::Ok)
        return;

    // Filled inside the scope below and shown after it, so the wait cursor is gone and the block
    // is closed when the message box opens.
    QString problem;
    {
        const WaitCursor wait;
        XmlDocument *block = XMLDocument4.get();
        XmlDocument *project = &m_project.projectDocument();
        const QString path = blocks::blockPath(name);
        QString error;
        // The whole block is checked before the first item goes in, so an
        // insert either adds all of it or leaves the map as it was.
        if (!QFileInfo::exists(path)) {
            problem = QStringLiteral("The Block '") + name + QStringLiteral("' does not exist any more.");
        } else if (!blocks::loadBlock(*block, path, &error)) {
            problem = QStringLiteral("The Block '") + name + QStringLiteral("' cannot be read:\n") + error;
        } else if (const int bad = blocks::firstIncompleteItem(*block); bad >= 0) {
            // The index counts from 0 and the message from 1: a bad index of 2 is reported as
            // object 3. A negative index means that no item is incomplete.
            problem = QStringLiteral("The Block '") + name + QStringLiteral("' is damaged: its object ")
                      + QString::number(bad + 1) + QStringLiteral(" has no NAME or no ID.");
        } else if (project->isActive()) {
            // Comes after all the checks and before the first change, so a refused block never
            // gets this far.
            m_project.UndoAction();
            blocks::insertBlock(*block, *project, name,
                                [this](const QString &storedName, const QString &storedId, qint64 id) {
                                    // The labels show the stored name, the stored ID and the new
                                    // ID while the insert runs. No events are handled during the
                                    // loop, so repaint draws them at once; the refill at the end
                                    // clears them again.
                                    Label86->setText(storedName);
                                    Label87->setText(storedId);
                                    Label88->setText(QString::number(id));
                                    Label86->repaint();
                                    Label87->repaint();
                                    Label88->repaint();
                                });
        }
        closeBlock(block);
    }
    if (!problem.isEmpty())
        dialogs.messageBox(problem + QStringLiteral("\n\nNothing was inserted."),
                           QStringLiteral(" Block '") + name + QStringLiteral("' insert "), dlg::Buttons::Ok,
                           dlg::Icon::Error);
    // Runs after a refused insert too: the rows are read again from the document, all marks are
    // empty, and a block that has vanished can drop out of the names.
    TabSheet_Block_ObjectsShow();
    dialogs.beep(600, 40);
}

void ObjectBlocksPage::Button_Block_Objects_Insert_deleteClick()
{
    QComboBox *names = ComboBox_Block_Objects_Items;
    if (names->count() == 0 || names->currentIndex() < 0)
        return;
    // The path must be taken before the entry is removed, because currentText changes with it.
    const QString path = blocks::blockPath(names->currentText());
    names->setFocus();
    names->removeItem(names->currentIndex());
    // After a removal Qt moves on to a neighbouring entry. Choosing none disables both buttons, so
    // a second click cannot delete the next block.
    names->setCurrentIndex(-1);
    names->repaint();
    ComboBox_Block_Objects_ItemsChange();
    // A file that is already gone counts as deleted and gives no message.
    if (QFileInfo::exists(path) && !QFile::remove(path))
        Dialogs::instance().showMessage(QStringLiteral("'") + QDir::toNativeSeparators(path)
                                        + QStringLiteral("' could not be deleted."));
}
