/*
 * Fills three lists from the project document and writes edits made in them back to it: the map's
 * groups, the members of the selected group, and items of the map that can be dragged into that
 * group. Rows hold copies of texts, not nodes, so an edit finds its element again by the ID in the
 * row. GroupsShow rebuilds the group list and leaves no group chosen; a click on a group then runs
 * ListView_groupClick, which turns the group's MEMBERS text into member rows. The item list is
 * filled from its menu, and its column heading records what it shows. Edits call UndoAction before
 * their first write to the document.
 */
#include "ai/groups_page.h"

#include "ai/groupmembers.h"
#include "core/document/elementnames.h"
#include "core/document/xmldocument.h"
#include "core/helpers/itemcommands.h"
#include "core/helpers/listcolors.h"
#include "core/helpers/listviews.h"
#include "core/helpers/openproject.h"
#include "core/helpers/widgets.h"
#include "core/platform/dialogs.h"

#include <QAction>
#include <QApplication>
#include <QDropEvent>
#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>
#include <QTreeWidget>

namespace {

// Shown in red by setHeading; the colour, not this text, is what GroupSelectedShown tests.
const QString kNoGroup = QStringLiteral("NO GROUP SELECTED !!!");
// Column heading of the item list while it is empty after a change of group.
const QString kItemName = QStringLiteral("ITEM NAME");

// The element names a MEMBERS entry may stand for.
const QSet<QString> kMemberKinds{element::AI,     element::VEHICLE, element::DYNAMIC,    element::LFP,
                                 element::STATIC, element::MARKER,  element::SND_MARKER, element::EFFECT};

// Changes one role in a copy of the label's palette and sets it back, so the label's other colours
// stay as they were.
void setFontColor(QLabel *label, const QColor &color)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}

} // namespace

// Sets the widgets up and wires them, but lists nothing itself: GroupsShow is handed to
// connectPageShow for that.
GroupsPage::GroupsPage(OpenProject &project, QWidget *parent) : QWidget(parent), m_project(project)
{
    // Must come first, as it creates the lists, labels and actions used below.
    setupUi(this);
    // The lists' column widths and hidden columns.
    const std::tuple<QTreeWidget *, int, int> widths[] = {{ListView_group, 0, 30},
                                                          {ListView_group, 1, 140},
                                                          {ListView_group_member, 1, 180},
                                                          {ListView_group_all_item, 1, 190}};
    for (const auto &[list, column, width] : widths)
        list->setColumnWidth(column, width);
    for (QTreeWidget *list : {ListView_group_member, ListView_group_all_item}) {
        // Columns 2 and 3 hold the type ID and the element name. They are hidden but needed: the
        // same-type and team filters and the member rename read them to find items in the
        // document.
        list->setColumnHidden(2, true);
        list->setColumnHidden(3, true);
    }
    for (QTreeWidget *list : {ListView_group, ListView_group_member, ListView_group_all_item})
        list->header()->setSectionsClickable(false);
    // Drag events of an item view arrive at its viewport, where eventFilter picks them up.
    ListView_group_member->viewport()->setAcceptDrops(true);
    connectHandlers();

    connectPageShow(this, parent, [this] { GroupsShow(); });
}

void GroupsPage::connectHandlers()
{
    connect(Button_group_new, &QPushButton::clicked, this, [this] { Button_group_newClick(); });
    connect(NewGroup1, &QAction::triggered, this, [this] { Button_group_newClick(); });
    connect(Rename3, &QAction::triggered, this, [this] { ListView_groupDblClick(); });
    connect(DeleteGroup1, &QAction::triggered, this, [this] { DeleteGroup1Click(); });
    connect(ObjectInformation2, &QAction::triggered, this, [this] { ListView_group_memberDblClick(); });
    connect(RenameSel1, &QAction::triggered, this, [this] { RenameSel1Click(); });
    connect(DeleteSel1, &QAction::triggered, this, [this] { DeleteSel1Click(); });
    connect(Info4, &QAction::triggered, this, [this] { Info4Click(); });
    connect(SeachbyIDorNAME3, &QAction::triggered, this, [this] { SearchbyID1Click(ListView_group_all_item, {}); });
    // Each action passes itself on, because AI1Click takes the kind to list from the action's
    // caption.
    for (QAction *kind : {AI1, VEHICLE1, LFP1, DYNAMIC2, MARKER1, STATIC3})
        connect(kind, &QAction::triggered, this, [this, kind] { AI1Click(kind); });
    connect(SameType2, &QAction::triggered, this, [this] { SameType2Click(); });
    for (QAction *team : {TEAM01, TEAM12, TEAM22, TEAM31, TEAM41})
        connect(team, &QAction::triggered, this, [this, team] { TEAM12Click(team); });

    connect(ListView_group, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        // The entries are enabled or disabled first, since popup() returns at once and the menu is
        // then already on the screen.
        PopupMenu_groupPopup();
        PopupMenu_group->popup(ListView_group->viewport()->mapToGlobal(pos));
    });
    connect(ListView_group_member, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        PopupMenu_group_memberPopup();
        PopupMenu_group_member->popup(ListView_group_member->viewport()->mapToGlobal(pos));
    });
    connect(ListView_group_all_item, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        // ListView_groupClick clears this flag when no group is selected, so the item list then
        // has no menu.
        if (!FItemPopupEnabled)
            return;
        PopupMenu_group_all_itemPopup();
        PopupMenu_group_all_item->popup(ListView_group_all_item->viewport()->mapToGlobal(pos));
    });

    installListClick(ListView_group, [this] { ListView_groupClick(); });
    installSelectAll(ListView_group_member);
    installSelectAll(ListView_group_all_item);
    installColumnSort(ListView_group_all_item);

    // Both objects are watched: mouse and drag events go to the viewport, keys and focus to the
    // list itself.
    for (QTreeWidget *list : {ListView_group, ListView_group_member, ListView_group_all_item}) {
        list->viewport()->installEventFilter(this);
        list->installEventFilter(this);
    }
}

// Routes double clicks, keys, focus and drags to the handlers. Apart from drags over the member
// list, events go on to the base class after their handler, so the lists still react to them in
// their usual way.
bool GroupsPage::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (watched == ListView_group->viewport()) {
        if (type == QEvent::MouseButtonDblClick)
            ListView_groupDblClick();
    } else if (watched == ListView_group_member->viewport()) {
        if (type == QEvent::MouseButtonDblClick)
            ListView_group_memberDblClick();
        else if (type == QEvent::DragEnter || type == QEvent::DragMove || type == QEvent::Drop)
            return memberListDragEvent(static_cast<QDropEvent *>(event));
    } else if (watched == ListView_group_all_item->viewport()) {
        if (type == QEvent::MouseButtonDblClick)
            Info4Click();
    } else if (type == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (watched == ListView_group)
            ListView_groupKeyDown(key);
        else if (watched == ListView_group_member)
            ListView_group_memberKeyDown(key);
    } else if (type == QEvent::FocusIn && watched == ListView_group_member) {
        ListView_group_memberEnter();
    }
    return QWidget::eventFilter(watched, event);
}

// Answers enter, move and drop with the same test, so the cursor shows beforehand whether a drop
// would count. It returns true in both cases, which keeps the list's own drop handling from
// running as well. The three event classes all derive from QDropEvent, so the one parameter type
// fits them.
bool GroupsPage::memberListDragEvent(QDropEvent *event)
{
    if (!ListView_group_memberDragOver(event->source())) {
        event->ignore();
        return true;
    }
    // With a move action the source view would remove the dragged rows from itself. accept() keeps
    // the action set here, while acceptProposedAction() would put the proposed one back.
    event->setDropAction(Qt::CopyAction);
    event->accept();
    if (event->type() == QEvent::Drop)
        ListView_group_memberDragDrop(event->source());
    return true;
}

// ---------------------------------------------------------------------------
// Helpers

bool GroupsPage::GroupSelectedShown() const
{
    // The heading's colour is the stored state: red means no group. Whoever changes the colours in
    // setHeading must change this test too.
    return Label32->palette().color(QPalette::WindowText) != clRed;
}

// Sets the colour together with the text, as GroupSelectedShown later reads the colour back.
void GroupsPage::setHeading(const QString &caption, bool selected)
{
    setFontColor(Label32, selected ? clBlack : clRed);
    Label32->setText(caption);
}

void GroupsPage::setItemHeading(const QString &caption)
{
    ListView_group_all_item->headerItem()->setText(1, caption);
}

// The heading doubles as the record of the current listing; the item list's menu compares it with
// its captions.
QString GroupsPage::itemHeading() const
{
    return ListView_group_all_item->headerItem()->text(1);
}

// Finds the element of the selected row by ID, the first match in document order. The result is
// null without a selected row, without a map, or when no group has that ID any more.
XmlNode GroupsPage::findGroup()
{
    const QTreeWidgetItem *row = selectedRow(ListView_group);
    XmlNode root = m_project.projectRoot();
    if (!row || root.isNull())
        return {};
    const QString id = row->text(0);
    for (XmlNode item = root.firstChild(); !item.isNull(); item = item.nextSibling())
        if (item.nodeName() == element::GROUP && item.findChildText(element::ID) == id)
            return item;
    return {};
}

// The lookup for edits: unlike findGroup, it tells the user when the group is gone and lists the
// groups anew. After a null result the lists have been cleared, so row pointers a caller took
// earlier are dead and it must return at once.
XmlNode GroupsPage::groupToEdit()
{
    XmlNode group = findGroup();
    if (group.isNull()) {
        const QTreeWidgetItem *row = selectedRow(ListView_group);
        const QString name = row ? row->text(1) : QString();
        Dialogs::instance().showMessage(QStringLiteral("The group '%1' is no longer in the map.\n"
                                                       "The groups are listed anew.")
                                            .arg(name));
        GroupsShow();
    }
    return group;
}

// Fixes the column order both item lists share: ID, name, type ID, element name. Code that reads
// columns 2 and 3 depends on it.
void GroupsPage::addItemRow(QTreeWidget *list, XmlNode item)
{
    auto *row = new QTreeWidgetItem(list);
    row->setText(0, item.childText(element::ID));
    row->setText(1, item.childText(element::NAME));
    row->setText(2, item.childText(element::TYPE_ID));
    row->setText(3, item.nodeName());
}

// ---------------------------------------------------------------------------
// Groups

void GroupsPage::GroupsShow()
{
    Label102->setText(QStringLiteral("0"));
    ListView_group->clear();
    ListView_group_member->clear();
    ListView_group_all_item->clear();
    XmlNode root = m_project.projectRoot();
    if (!root.isNull()) {
        const WaitCursor wait;
        const ListUpdate update(ListView_group);
        for (XmlNode item = root.firstChild(); !item.isNull(); item = item.nextSibling()) {
            if (item.nodeName() != element::GROUP)
                continue;
            auto *row = new QTreeWidgetItem(ListView_group);
            row->setText(0, item.childText(element::ID));
            row->setText(1, item.childText(element::NAME));
        }
    }
    setItemHeading(kItemName);
    setHeading(kNoGroup, false);
    // With nothing selected after the rebuild, this takes the branch for no group, which also
    // switches off the item list's menu.
    ListView_groupClick();
}

// Shows the selected group's members and empties the item list. It can also write to the document,
// see the clean-up at its end.
void GroupsPage::ListView_groupClick()
{
    ListView_group_member->clear();
    setItemHeading(kItemName);
    ListView_group_all_item->clear();

    const QTreeWidgetItem *row = selectedRow(ListView_group);
    if (!row) {
        setHeading(kNoGroup, false);
        Label102->setText(QStringLiteral("0"));
        FItemPopupEnabled = false;
        return;
    }
    FItemPopupEnabled = true;
    setHeading(QStringLiteral("GROUP  '") + row->text(1) + QStringLiteral("'  MEMBERS"), true);

    // findGroup and not groupToEdit: a group that is gone just shows no members here, without a
    // message.
    XmlNode group = findGroup();
    const QStringList entries =
        group.isNull() ? QStringList() : groups::memberEntries(group.childText(element::MEMBERS));
    if (!entries.isEmpty()) {
        const WaitCursor wait;
        // One pass over the items: the first item of a member kind per ID.
        QHash<QString, XmlNode> byId;
        // As a set it counts a repeated ID once, so the walk can stop as soon as all are found:
        // entries 5, 5 and 7 need two hits. One ID that names no item makes it run through the
        // whole map.
        const QSet<QString> wanted(entries.cbegin(), entries.cend());
        XmlNode root = m_project.projectRoot();
        for (XmlNode item = root.firstChild(); !item.isNull() && byId.size() < wanted.size();
             item = item.nextSibling()) {
            if (!kMemberKinds.contains(item.nodeName()))
                continue;
            const QString id = item.findChildText(element::ID);
            // A doubled blank puts an empty entry into wanted; the hasChild test keeps an item
            // without an ID element from matching it. If two items share an ID, the first in the
            // map is kept.
            if (wanted.contains(id) && !byId.contains(id) && item.hasChild(element::ID))
                byId.insert(id, item);
        }
        const ListUpdate update(ListView_group_member);
        // Walks the entries, not the items, so the rows keep the order of the MEMBERS text and a
        // repeated entry gets a row each time.
        for (const QString &entry : entries) {
            const auto found = byId.constFind(entry);
            if (found != byId.cend())
                addItemRow(ListView_group_member, *found);
        }
    }

    // Viewing a group drops the IDs that name no item and doubled blanks.
    const int rows = ListView_group_member->topLevelItemCount();
    // Rows are made from entries in order, so equal counts mean nothing was dropped and nothing is
    // written. For the text "12  99 15", where 99 names no item, there are four entries (one
    // empty) but two rows, and the text becomes "12 15 ".
    if (!group.isNull() && entries.size() != rows) {
        QString members;
        for (int i = 0; i < rows; ++i)
            members += ListView_group_member->topLevelItem(i)->text(0) + QLatin1Char(' ');
        m_project.UndoAction();
        group.child(element::MEMBERS).setText(members);
    }
    Label102->setText(QString::number(rows));
}

void GroupsPage::Button_group_newClick()
{
    XmlNode root = m_project.projectRoot();
    if (root.isNull())
        return;
    // The suggestion counts the listed rows: with three groups it is GROUP3.
    QString name = QStringLiteral("GROUP") + QString::number(ListView_group->topLevelItemCount());
    // Cancelling or clearing the name leaves before UndoAction, so the document stays untouched.
    if (!Dialogs::instance().inputQuery(QStringLiteral("Create a New GROUP ?"), QStringLiteral("GROUP Name"), name)
        || name.isEmpty())
        return;
    m_project.UndoAction();

    // Renumbers the groups from 1 in document order, which closes gaps and leaves count + 1 free
    // for the new one: IDs 1, 2 and 4 become 1, 2 and 3, and the new group gets 4.
    int count = 0;
    XmlNode lastGroup;
    for (XmlNode item = root.firstChild(); !item.isNull(); item = item.nextSibling()) {
        if (item.nodeName() != element::GROUP)
            continue;
        ++count;
        item.child(element::ID).setText(QString::number(count));
        lastGroup = item;
    }
    // Keeps the new group right behind the last one; the first group of a map goes before the
    // root's first child.
    const XmlNode before = lastGroup.isNull() ? root.firstChild() : lastGroup.nextSibling();
    XmlNode group = root.insertBefore(element::GROUP, before);
    group.appendChild(element::ID).setText(QString::number(count + 1));
    group.appendChild(element::NAME).setText(name);
    group.appendChild(element::MEMBERS);
    // The renumbering may have changed IDs that the old rows still show, and findGroup matches by
    // those, so the list has to be rebuilt.
    GroupsShow();
}

// Renames the selected group; the double click and the menu entry both come here.
void GroupsPage::ListView_groupDblClick()
{
    QTreeWidgetItem *row = selectedRow(ListView_group);
    if (!row)
        return;
    XmlNode group = groupToEdit();
    if (group.isNull())
        return;
    // The dialog gets the name as its suggestion and returns the answer in the same variable, so
    // the old one is kept to tell an unchanged name, which writes nothing.
    const QString old = row->text(1);
    QString name = old;
    if (!Dialogs::instance().inputQuery(QStringLiteral("GROUP Name Edit"), QStringLiteral("GROUP Name"), name)
        || name == old || name.isEmpty())
        return;
    m_project.UndoAction();
    group.child(element::NAME).setText(name);
    // No ID changes in a rename, so the row is updated in place and the selection stays.
    row->setText(1, name);
}

// Removes the selected group after a question and renumbers the rest. The items that were its
// members stay in the map.
void GroupsPage::DeleteGroup1Click()
{
    const QTreeWidgetItem *row = selectedRow(ListView_group);
    if (!row)
        return;
    XmlNode group = groupToEdit();
    if (group.isNull())
        return;
    if (Dialogs::instance().messageBox(QStringLiteral("do you want delete Group '") + row->text(1)
                                           + QStringLiteral("' ?           "),
                                       QStringLiteral("  Delete Group ?"), dlg::Buttons::OkCancel, dlg::Icon::Question)
        != dlg::Ok)
        return;
    m_project.UndoAction();
    XmlNode root = m_project.projectRoot();
    root.removeChild(group);
    // IDs run from 1 without a gap again: after deleting group 2 of 3, the former group 3 has ID
    // 2. The rows are out of date until GroupsShow.
    int count = 0;
    for (XmlNode item = root.firstChild(); !item.isNull(); item = item.nextSibling())
        if (item.nodeName() == element::GROUP)
            item.child(element::ID).setText(QString::number(++count));
    GroupsShow();
}

void GroupsPage::ListView_groupKeyDown(int key)
{
    if (key == Qt::Key_Delete)
        DeleteGroup1Click();
}

// A new group needs no selection; renaming and deleting do.
void GroupsPage::PopupMenu_groupPopup()
{
    const bool selected = selectedRow(ListView_group) != nullptr;
    NewGroup1->setEnabled(true);
    Rename3->setEnabled(selected);
    DeleteGroup1->setEnabled(selected);
    if (!selected)
        ListView_group_member->clear();
}

// ---------------------------------------------------------------------------
// The item list

void GroupsPage::AI1Click(QAction *sender)
{
    if (!sender)
        return;
    // The caption is compared with element names as it stands, so the menu texts of these actions
    // must equal them; a translated caption would list nothing.
    const QString kind = withoutAccelerators(sender->text());
    ListView_group_all_item->clear();
    XmlNode root = m_project.projectRoot();
    if (!root.isNull()) {
        const WaitCursor wait;
        const ListUpdate update(ListView_group_all_item);
        for (XmlNode item = root.firstChild(); !item.isNull(); item = item.nextSibling())
            if (item.nodeName() == kind)
                addItemRow(ListView_group_all_item, item);
    }
    // Heading and caption are the same text, by which the menu later disables the entry for the
    // kind already shown.
    setItemHeading(kind);
}

void GroupsPage::SameType2Click()
{
    if (ListView_group_all_item->topLevelItemCount() == 0)
        return;
    const QTreeWidgetItem *row = selectedRow(ListView_group_all_item);
    if (!row)
        return;
    // Copied before clear() deletes the row. Both must match, so an item of another kind with the
    // same type ID is not listed. The walk covers the whole map, so items that a team filter had
    // taken out can come back.
    const QString kind = row->text(3);
    const QString type = row->text(2);
    ListView_group_all_item->clear();
    XmlNode root = m_project.projectRoot();
    if (!root.isNull()) {
        const WaitCursor wait;
        const ListUpdate update(ListView_group_all_item);
        for (XmlNode item = root.firstChild(); !item.isNull(); item = item.nextSibling())
            if (item.nodeName() == kind && item.childText(element::TYPE_ID) == type)
                addItemRow(ListView_group_all_item, item);
    }
    setItemHeading(QStringLiteral("Same Type"));
}

// Narrows the rows already listed to one team, in contrast to the other filters, which read the
// whole map.
void GroupsPage::TEAM12Click(QAction *sender)
{
    if (!sender || ListView_group_all_item->topLevelItemCount() == 0)
        return;
    const QString caption = withoutAccelerators(sender->text());
    // Takes what follows the last blank: in "TEAM 2" the blank is at 4, so the code is "2".
    // Without a blank, lastIndexOf gives -1 and the whole caption is used.
    const QString code = caption.mid(caption.lastIndexOf(QLatin1Char(' ')) + 1);
    // ID and kind are noted first, as clearing the list deletes its rows; the two together find
    // each item again.
    QList<std::pair<QString, QString>> listed;
    for (int i = 0; i < ListView_group_all_item->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *row = ListView_group_all_item->topLevelItem(i);
        listed.append({row->text(0), row->text(3)});
    }
    ListView_group_all_item->clear();
    XmlNode root = m_project.projectRoot();
    if (!root.isNull()) {
        const WaitCursor wait;
        const ListUpdate update(ListView_group_all_item);
        for (const auto &[id, kind] : listed) {
            XmlNode item = m_project.projectDocument().findItem(kind, id);
            if (item.isNull())
                continue;
            const XmlNode team = item.findChild(element::TEAM);
            // An item without a TEAM element counts as team 0; one that has the element must match
            // its text exactly.
            if ((team.isNull() && code == QLatin1String("0")) || (!team.isNull() && team.text() == code))
                addItemRow(ListView_group_all_item, item);
        }
    }
    setItemHeading(QStringLiteral("TEAM ") + code);
}

void GroupsPage::Info4Click()
{
    Object_Info(m_project, ListView_group_all_item);
}

// Enables everything first and then only takes entries away, so no state is left over from the
// last time the menu opened.
void GroupsPage::PopupMenu_group_all_itemPopup()
{
    // Just a message: the menu is still prepared and opened afterwards.
    if (!GroupSelectedShown())
        Dialogs::instance().showMessage(QStringLiteral("No Group selected !\nat first select a Group !"));
    const QList<QAction *> items = PopupMenu_group_all_item->actions();
    for (QAction *item : items)
        item->setEnabled(true);
    // Both entries work from one row, so none or several selected rows disable them.
    if (selectedRows(ListView_group_all_item).size() != 1) {
        Info4->setEnabled(false);
        SameType2->setEnabled(false);
    }
    const QString heading = itemHeading();
    const bool empty = ListView_group_all_item->topLevelItemCount() == 0;
    const QList<QAction *> teams{TEAM01, TEAM12, TEAM22, TEAM31, TEAM41};
    // Once narrowed to a team, the list no longer holds the other teams' rows, so a second team
    // filter would find nothing. The heading set by TEAM12Click shows this if it equals one of the
    // team captions.
    bool teamHeading = false;
    for (const QAction *team : teams)
        teamHeading = teamHeading || withoutAccelerators(team->text()) == heading;
    if (empty || teamHeading)
        for (QAction *team : teams)
            team->setEnabled(false);
    if (empty)
        SeachbyIDorNAME3->setEnabled(false);
    // Disables the entry that would produce the list already on show.
    for (QAction *item : items) {
        if (!item->isSeparator() && withoutAccelerators(item->text()) == heading) {
            item->setEnabled(false);
            break;
        }
    }
}

// ---------------------------------------------------------------------------
// Members

bool GroupsPage::ListView_group_memberDragOver(QObject *source)
{
    // Rows may come from the item list alone, and there must be a group to take them.
    if (source != ListView_group_all_item || !selectedRow(ListView_group))
        return false;
    QSet<QString> members;
    for (int i = 0; i < ListView_group_member->topLevelItemCount(); ++i)
        members.insert(ListView_group_member->topLevelItem(i)->text(0));
    const QList<QTreeWidgetItem *> dragged = selectedRows(ListView_group_all_item);
    // One row that is already a member refuses the whole drag: dropping 12 and 15 on a group with
    // 12 adds neither. IDs alone are compared, not kinds.
    for (const QTreeWidgetItem *row : dragged)
        if (members.contains(row->text(0)))
            return false;
    return true;
}

void GroupsPage::ListView_group_memberDragDrop(QObject *source)
{
    if (!ListView_group_memberDragOver(source))
        return;
    // The drag's own data is not read; the rows still selected in the source list are taken as the
    // dragged ones.
    const QList<QTreeWidgetItem *> dragged = selectedRows(ListView_group_all_item);
    if (dragged.isEmpty())
        return;
    XmlNode group = groupToEdit();
    if (group.isNull())
        return;
    m_project.UndoAction();
    QStringList ids;
    for (const QTreeWidgetItem *row : dragged) {
        // A row belongs to one list, so a copy is added. It carries the hidden columns, which a
        // later rename of the member needs.
        ListView_group_member->addTopLevelItem(row->clone());
        ids << row->text(0);
    }
    XmlNode members = group.child(element::MEMBERS);
    // Appends to the text in the document instead of rebuilding it from the rows, so the entries
    // already there stay as they are.
    members.setText(groups::withMembersAdded(members.text(), ids));
}

void GroupsPage::ListView_group_memberDblClick()
{
    Object_Info(m_project, ListView_group_member);
}

// Takes the selected members out of the group, first in the text and then in the list; the items
// themselves stay in the map.
void GroupsPage::DeleteSel1Click()
{
    const QList<QTreeWidgetItem *> selected = selectedRows(ListView_group_member);
    if (selected.isEmpty())
        return;
    XmlNode group = groupToEdit();
    if (group.isNull())
        return;
    if (Dialogs::instance().messageBox(
            QStringLiteral("do you want delete %1 Member(s) ?           ").arg(selected.size()),
            QStringLiteral("  Delete Member(s) ?"), dlg::Buttons::OkCancel, dlg::Icon::Question)
        != dlg::Ok)
        return;
    m_project.UndoAction();
    // The IDs are collected while the rows still exist, as the selected ones are deleted below.
    QStringList ids;
    ids.reserve(selected.size());
    for (const QTreeWidgetItem *row : selected)
        ids << row->text(0);
    XmlNode members = group.child(element::MEMBERS);
    // Whole entries are cut: "12 15 112 " without 12 gives "15 112 ".
    members.setText(groups::withoutMembers(members.text(), ids));
    // The rows leave the list together: one by one, the list would search its
    // rows for each.
    const QSet<const QTreeWidgetItem *> doomed(selected.cbegin(), selected.cend());
    const ListUpdate update(ListView_group_member);
    QTreeWidgetItem *listRoot = ListView_group_member->invisibleRootItem();
    // takeChildren hands the rows over to this code, so each must be either deleted or added back;
    // one left out would leak.
    const QList<QTreeWidgetItem *> rows = listRoot->takeChildren();
    QList<QTreeWidgetItem *> kept;
    kept.reserve(rows.size());
    for (QTreeWidgetItem *row : rows) {
        if (doomed.contains(row))
            delete row;
        else
            kept << row;
    }
    listRoot->addChildren(kept);
}

void GroupsPage::ListView_group_memberKeyDown(int key)
{
    if (key == Qt::Key_Delete)
        DeleteSel1Click();
}

// Gives the selected items one name with a running number. The group's text holds IDs, so it needs
// no change.
void GroupsPage::RenameSel1Click()
{
    const QList<QTreeWidgetItem *> selected = selectedRows(ListView_group_member);
    if (selected.isEmpty() || m_project.projectRoot().isNull())
        return;
    // The group's name is the suggestion; with no group selected the field starts empty.
    const QTreeWidgetItem *groupRow = selectedRow(ListView_group);
    QString name = groupRow ? groupRow->text(1) : QString();
    if (!Dialogs::instance().inputQuery(QStringLiteral("Member Name Edit"), QStringLiteral("Member Name"), name)
        || name.isEmpty())
        return;
    m_project.UndoAction();
    // The first item gets the bare name and the next ones a number: "Guard", "Guard 1", "Guard 2".
    QString suffix;
    int counter = 0;
    const ListTextUpdate names(ListView_group_member);
    for (QTreeWidgetItem *row : selected) {
        XmlNode item = m_project.projectDocument().findItem(row->text(3), row->text(0));
        // An item no longer in the map is skipped before the counter moves, so the numbers have no
        // gap.
        if (item.isNull())
            continue;
        const QString text = name + suffix;
        item.child(element::NAME).setText(text);
        row->setText(1, text);
        suffix = QStringLiteral(" %1").arg(++counter);
    }
}

// When the list gets the focus with no group selected, rows left in it belong to no group and are
// cleared.
void GroupsPage::ListView_group_memberEnter()
{
    if (!selectedRow(ListView_group))
        ListView_group_member->clear();
}

// One selected row is enough for all three entries.
void GroupsPage::PopupMenu_group_memberPopup()
{
    const bool any = selectedRow(ListView_group_member) != nullptr;
    ObjectInformation2->setEnabled(any);
    RenameSel1->setEnabled(any);
    DeleteSel1->setEnabled(any);
}
