/*
 * Maps selected list rows to project nodes, then shows or deletes those nodes. A row holds no node
 * pointer: its caption and element name are looked up in the document when a command runs, and a
 * row without a matching node is passed over. Deletion gathers the nodes, removes them from the
 * document, rebuilds the list without their rows and runs the click handler last, so the handler
 * meets document and list in agreement.
 */
#include "core/helpers/itemcommands.h"

#include "core/document/elementnames.h"
#include "core/document/xmldocument.h"
#include "core/helpers/listviews.h"
#include "core/helpers/openproject.h"
#include "core/helpers/widgets.h"
#include "core/platform/dialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QSet>
#include <QTreeWidget>

QString ItemInformationText(const XmlNode &item)
{
    static const QString rule = QStringLiteral("\n") + QString(56, QLatin1Char('-')) + QStringLiteral("  \n");
    QString text;
    for (const XmlNode &child : item.children()) {
        const pugi::xml_node raw = child.raw();
        const pugi::xml_node only = raw.first_child();
        // An element that is empty, holds other elements or mixes text with them has no single
        // value to show and is left out.
        if (!only || only.next_sibling() || (only.type() != pugi::node_pcdata && only.type() != pugi::node_cdata))
            continue;
        text += child.nodeName() + QLatin1Char('\n') + child.text() + rule;
    }
    return text;
}

void Object_Info(OpenProject &project, QTreeWidget *list)
{
    XmlDocument &document = project.projectDocument();
    const QTreeWidgetItem *row = selectedRow(list);
    if (!row || !document.isActive())
        return;
    const XmlNode item = document.findItem(row->text(3), row->text(0));
    if (item.isNull())
        return;
    Dialogs::instance().showMessage(ItemInformationText(item));
}

void DeleteselectedObjects1Click(OpenProject &project, QTreeWidget *list, const std::function<void()> &clickHandler)
{
    XmlDocument &document = project.projectDocument();
    if (!list || list->topLevelItemCount() == 0 || !document.isActive())
        return;
    const QList<QTreeWidgetItem *> selected = selectedRows(list);
    const int n = selected.size();
    if (Dialogs::instance().messageBox(QStringLiteral("Do you want DELETE %1 Object(s) ??    ").arg(n),
                                       QStringLiteral(" Delete %1 Object(s) ?? ").arg(n), dlg::Buttons::OkCancel,
                                       dlg::Icon::Question)
        != dlg::Ok)
        return;
    const WaitCursor wait;
    project.UndoAction();
    // These two lists are known by their object names; in other lists sub-item 3 names the
    // element. Renaming either widget would send its look-ups to that column.
    const bool aiList = list->objectName() == QLatin1String("ListView_AIs")
                        || list->objectName() == QLatin1String("ListView_AI_Overview");
    // All look-ups first: every removal makes the document rebuild its item
    // index, so looking up between removals would cost a pass per row.
    QSet<QTreeWidgetItem *> deleted;
    QList<XmlNode> doomed;
    QSet<const void *> doomedNodes;
    for (QTreeWidgetItem *row : selected) {
        const QString elementName = aiList ? element::AI : row->text(3);
        const XmlNode item = document.findItem(elementName, row->text(0));
        // Two rows can lead to the same node. The node's address catches the second, so nothing is
        // removed twice; that row, like one without a node, stays in the list.
        if (item.isNull() || doomedNodes.contains(item.raw().internal_object()))
            continue;
        doomedNodes.insert(item.raw().internal_object());
        doomed << item;
        deleted.insert(row);
    }
    XmlNode root = document.documentElement();
    for (const XmlNode &item : doomed)
        root.removeChild(item);
    if (!deleted.isEmpty()) {
        const ListUpdate update(list);
        QTreeWidgetItem *listRoot = list->invisibleRootItem();
        // Taken out in one step, the rows can be deleted without the view following each one. The
        // rest go back in their old order but unselected.
        QList<QTreeWidgetItem *> rows = listRoot->takeChildren();
        QList<QTreeWidgetItem *> kept;
        kept.reserve(rows.size());
        for (QTreeWidgetItem *row : rows) {
            if (deleted.contains(row))
                delete row;
            else
                kept << row;
        }
        listRoot->addChildren(kept);
    }
    // Runs even when no node was found. The list's signals are restored by now, because the update
    // guard ended with the block above.
    if (clickHandler)
        clickHandler();
}

void AI_Info(OpenProject &project, QTreeWidget *list)
{
    const QTreeWidgetItem *row = selectedRow(list);
    if (!row)
        return;
    XmlDocument &document = project.projectDocument();
    const XmlNode ai = document.isActive() ? document.findItem(element::AI, row->text(0)) : XmlNode();
    if (ai.isNull())
        return;
    Dialogs::instance().showMessage(ItemInformationText(ai));
}

void MessageTeam()
{
    Dialogs::instance().messageBox(
        QStringLiteral("You need a special multiplayer (host-server) setup to get more teams !!! \r\n"
                       "Otherwise you will not see the item in the game anymore!"),
        QStringLiteral(" TEAM Violet and Yellow "), dlg::Buttons::Ok, dlg::Icon::Information);
}

void ComboBox_AIs_TEAMChange(QComboBox *sender)
{
    // Indexes 0 to 2 and -1 (nothing chosen) stay silent; index 3 is the first that warns.
    if (sender && sender->currentIndex() > 2)
        MessageTeam();
}
