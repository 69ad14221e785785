/*
 * Runs the waypoint list page: a tree of folders and lists, the member rows of the selected list
 * and an edit box for the selected row, with buttons and menus that change the project document.
 * TabSheet_WP_ListsShow rebuilds the tree, TreeView_WPListClick shows the selected node and
 * ListView_WPListClick the selected row; the commands call these again to refresh the page.
 * Handlers look a list up afresh from its node's place in the tree, so a change to which lists
 * exist or to their folders must be followed by an update of the tree. UndoAction comes before a
 * command's change to the document.
 */
#include "mapviews/wp_lists_page.h"

#include "core/helpers/inputfilters.h"
#include "core/helpers/itemcommands.h"
#include "core/helpers/listviews.h"
#include "core/helpers/openproject.h"
#include "core/helpers/widgets.h"
#include "core/platform/dialogs.h"
#include "mapviews/waypointlists.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace {

const QString NoDoubles = QStringLiteral("NO double Waypoints");

// The order must match the fields given to each row in TreeView_WPListClick and the widths set in
// the constructor.
enum Column { IdColumn, NameColumn, ListIdColumn, KindColumn, RadiusColumn, HeightColumn };

// The member rows are drawn with grid lines between their cells.
class GridLines : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The cell is painted first so that the lines lie on top of its background. Only the right
        // and bottom edges are drawn, which gives neighbouring cells one line between them.
        QStyledItemDelegate::paint(painter, option, index);
        // The painter is shared with the cells drawn after this one, so the pen must not leak out.
        painter->save();
        painter->setPen(option.palette.color(QPalette::Midlight));
        painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
        painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
        painter->restore();
    }
};

// The counts stand in red; disabled they look disabled.
void setRedText(QLabel *label)
{
    QPalette palette = label->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        palette.setColor(group, QPalette::WindowText, Qt::red);
    label->setPalette(palette);
}

// The position of node among all nodes of the tree, counted from the top.
int treePosition(QTreeWidget *tree, const QTreeWidgetItem *node)
{
    // Folders and lists count together, each folder before its lists: with two lists in the first
    // folder, the second folder is at 3. A null node, or one from another tree, gives -1.
    int position = 0;
    for (QTreeWidgetItemIterator it(tree); *it; ++it, ++position)
        if (*it == node)
            return position;
    return -1;
}

// The reverse of treePosition, used to find the same place again after a rebuild has replaced the
// nodes. Null for -1 and for a position past the last node.
QTreeWidgetItem *nodeAt(QTreeWidget *tree, int position)
{
    if (position < 0)
        return nullptr;
    for (QTreeWidgetItemIterator it(tree); *it; ++it, --position)
        if (position == 0)
            return *it;
    return nullptr;
}

} // namespace

WpListsPage::WpListsPage(OpenProject &project, QWidget *parent) : QWidget(parent), m_project(project)
{
    setupUi(this);

    // The selection stays visible while the tree has not the focus.
    QPalette treePalette = TreeView_WPList->palette();
    for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        treePalette.setColor(QPalette::Inactive, role, treePalette.color(QPalette::Active, role));
    TreeView_WPList->setPalette(treePalette);

    // One width per Column value, in that order.
    const int widths[] = {65, 115, 46, 0, 60, 50};
    for (int c = 0; c < int(std::size(widths)); ++c)
        ListView_WPList->setColumnWidth(c, widths[c]);
    // The kind is hidden but still filled in, because readMember and applyMember get it from the
    // row's cell.
    ListView_WPList->hideColumn(KindColumn);
    ListView_WPList->header()->setSectionsClickable(false);
    // A view does not take ownership of its delegate; the parent given here is what deletes it.
    ListView_WPList->setItemDelegate(new GridLines(ListView_WPList));

    for (QLabel *count : {Label_WPList__empty_WPL, Label_WPList_Double_SW, Label_WPList_Double_AW})
        setRedText(count);

    installNameFilter(Edit_WPList_Name);
    installNameFilter(Edit_WPList_Note);
    for (QLineEdit *edit : {LabeledEdit_WPList_Radius, LabeledEdit_WPList_Hight}) {
        installRadiusKeyFilter(edit, 3);
        // Focus loss is caught in eventFilter, which tidies the number in the edit.
        edit->installEventFilter(this);
    }

    // A click, and every selection the user makes otherwise (keys, a
    // right-click before the popup), shows what the commands then act on.
    installListClick(TreeView_WPList, [this] { TreeView_WPListClick(); });
    installListClick(ListView_WPList, [this] { ListView_WPListClick(); });
    connect(ListView_WPList, &QTreeWidget::itemDoubleClicked, this, [this] { ListView_WPListDblClick(); });
    connect(TreeView_WPList, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        // The captions and enabled states depend on the current selection, so they are set just
        // before the menu opens.
        PopupMenu_WPListPopup();
        PopupMenu_WPList->popup(TreeView_WPList->viewport()->mapToGlobal(at));
    });
    connect(ListView_WPList, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        PopupMenu_WPList_MemberPopup();
        PopupMenu_WPList_Member->popup(ListView_WPList->viewport()->mapToGlobal(at));
    });

    // The activated signal comes only from a choice by the user, so filling the box with
    // setCurrentIndex does not run this handler.
    connect(ComboBox_WPList_Team, &QComboBox::activated, this,
            [this] { ComboBox_AIs_TEAMChange(ComboBox_WPList_Team); });
    // It has to be clicked and not toggled: TreeView_WPListClick sets the check mark for each list
    // it shows, and toggled would then write to the project and take an undo step on mere
    // selection.
    connect(CheckBox_WPList_Loop, &QCheckBox::clicked, this, [this] { CheckBox_WPList_LoopClick(); });

    const struct {
        QPushButton *button;
        void (WpListsPage::*click)();
    } buttons[] = {
        {Button_WPList_Apply, &WpListsPage::Button_WPList_ApplyClick},
        {Button_WPList_Rename_SW, &WpListsPage::Button_WPList_Rename_SWClick},
        {Button_WPList_Double_SW, &WpListsPage::Button_WPList_Double_SWClick},
        {Button_WPList_Rename_AW, &WpListsPage::Button_WPList_Rename_AWClick},
        {Button_WPList_Double_AW, &WpListsPage::Button_WPList_Double_AWClick},
        {Button_WPList_ReNumber_AW, &WpListsPage::Button_WPList_ReNumber_AWClick},
        {Button_WPList_empty_WPL, &WpListsPage::Button_WPList_empty_WPLClick},
    };
    // The member pointer is copied into the lambda because the table is gone once the constructor
    // returns.
    for (const auto &b : buttons)
        connect(b.button, &QPushButton::clicked, this, [this, click = b.click] { (this->*click)(); });

    const struct {
        QAction *item;
        void (WpListsPage::*click)();
    } items[] = {
        {FullExpand1, &WpListsPage::FullExpand1Click},
        {FullCollapse1, &WpListsPage::FullCollapse1Click},
        {Delete1, &WpListsPage::Delete1Click},
        {Rename1, &WpListsPage::Rename1Click},
        {WaypointINFO1, &WpListsPage::ListView_WPListDblClick},
        {DeleteWaypointList1, &WpListsPage::DeleteWaypointList1Click},
    };
    for (const auto &i : items)
        connect(i.item, &QAction::triggered, this, [this, click = i.click] { (this->*click)(); });

    connectPageShow(this, parent, [this] { TabSheet_WP_ListsShow(); });
}

void WpListsPage::projectReset()
{
    // Renumbering stays off until empty lists have been deleted; Button_WPList_empty_WPLClick
    // switches it on.
    Button_WPList_ReNumber_AW->setEnabled(false);
    Button_WPList_Rename_AW->setEnabled(false);
    {
        const ListUpdate tree(TreeView_WPList), rows(ListView_WPList);
        TreeView_WPList->clear();
        ListView_WPList->clear();
    }
    resetBox(true);
    enableBox(false);
}

// Watches the radius and height edits. The event is passed on to the base class, so the edit still
// handles its own loss of focus.
bool WpListsPage::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut) {
        // Leaving the window or opening a menu is no leaving of the edit.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            if (watched == LabeledEdit_WPList_Radius)
                LabeledEdit_WPList_RadiusExit();
            else if (watched == LabeledEdit_WPList_Hight)
                LabeledEdit_WPList_HightExit();
        }
    }
    return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------
// The views

QTreeWidgetItem *WpListsPage::selectedNode() const
{
    return TreeView_WPList->selectedItems().value(0);
}

// Finds the document element behind the selected list node. The node's index in its folder equals
// the list's position among the lists with that FOLDER text, since buildTree supplies both in
// document order. Names play no part, so two lists with the same name stay distinct. Null when
// nothing or a folder is selected, or when no project is open.
XmlNode WpListsPage::selectedList()
{
    QTreeWidgetItem *node = selectedNode();
    const XmlNode root = m_project.projectRoot();
    if (!node || !node->parent() || root.isNull())
        return {};
    return wplists::findList(root, node->parent()->text(0), node->parent()->indexOfChild(node));
}

// Puts the neutral values into the edit box without touching the document. With resetHeight false
// the height edit keeps its text.
void WpListsPage::resetBox(bool resetHeight)
{
    Edit_WPList_Name->setText(QStringLiteral("NONE"));
    Edit_WPList_Note->setText(QStringLiteral("NONE"));
    LabeledEdit_WPList_Radius->setText(QStringLiteral("0.0"));
    if (resetHeight)
        LabeledEdit_WPList_Hight->setText(QStringLiteral("0.0"));
    ComboBox_WPList_LG->setCurrentIndex(0);
    ComboBox_WPList_Team->setCurrentIndex(0);
}

void WpListsPage::enableBox(bool enabled)
{
    for (QWidget *control : std::initializer_list<QWidget *>{
             Label_WPList_Name, Edit_WPList_Name, Label_WPList_Note, Edit_WPList_Note, LabeledEdit_WPList_Radius_Label,
             LabeledEdit_WPList_Radius, LabeledEdit_WPList_Hight_Label, LabeledEdit_WPList_Hight, Label_WPList_LG,
             ComboBox_WPList_LG, Label_WPList_Team, ComboBox_WPList_Team, Button_WPList_Apply})
        control->setEnabled(enabled);
}

// The count is of equal pairs, not of surplus entries: a waypoint standing three times in the list
// shows as 3.
void WpListsPage::setDoubleShown(qint64 count)
{
    const bool doubles = count > 0;
    Button_WPList_Double_SW->setEnabled(doubles);
    Label_WPList_Double_SW->setEnabled(doubles);
    Label_WPList_Double_SW->setText(doubles ? QStringLiteral("%1 double Waypoint(s)").arg(count) : NoDoubles);
}

// Rebuilds the whole page from the document. All old nodes are destroyed, so callers must not use
// a node pointer from before the call, and a caller that wants its selection back has to restore
// it, as Button_WPList_Double_SWClick does.
void WpListsPage::TabSheet_WP_ListsShow()
{
    WaitCursor wait;
    const XmlNode root = m_project.projectRoot();
    wplists::Tree tree;
    {
        const ListUpdate treeUpdate(TreeView_WPList), rowsUpdate(ListView_WPList);
        TreeView_WPList->clear();
        ListView_WPList->clear();
        // Without a project the tree stays empty and its counts zero, and the code below then
        // disables the controls. With one, buildTree may add missing elements to the document.
        if (!root.isNull())
            tree = wplists::buildTree(root);

        const QIcon folderIcon(QStringLiteral(":/pictures/wplist_folder.png"));
        QIcon listIcon(QStringLiteral(":/pictures/wplist_list.png"));
        listIcon.addFile(QStringLiteral(":/pictures/wplist_list_selected.png"), QSize(), QIcon::Selected);
        // Nodes are made in exactly the order of the folders and their names; selectedList relies
        // on that to turn a node's index into a list.
        for (const wplists::Folder &folder : tree.folders) {
            auto *folderNode = new QTreeWidgetItem(TreeView_WPList, {folder.text});
            folderNode->setIcon(0, folderIcon);
            for (const QString &name : folder.lists)
                (new QTreeWidgetItem(folderNode, {name}))->setIcon(0, listIcon);
        }
    }

    const bool lists = TreeView_WPList->topLevelItemCount() > 0;
    GroupBox_WP_Lists->setEnabled(lists);
    Button_WPList_Rename_AW->setEnabled(lists);
    if (lists)
        TreeView_WPList->expandAll();

    resetBox(false);
    enableBox(false);
    // These depend on a selected list, which the rebuild has just dropped, except for the two
    // controls for doubles in all lists, which are set again from the new count at the end.
    for (QWidget *control :
         std::initializer_list<QWidget *>{CheckBox_WPList_Loop, Button_WPList_Rename_SW, Button_WPList_Double_SW,
                                          Button_WPList_Double_AW, Label_WPList_Double_SW, Label_WPList_Double_AW})
        control->setEnabled(false);
    Label_WPList_Double_SW->setText(NoDoubles);

    const bool empty = tree.emptyLists > 0;
    Label_WPList__empty_WPL->setText(empty ? QStringLiteral("%1 empty Waypoint List(s)").arg(tree.emptyLists)
                                           : QStringLiteral(" NO empty Waypoint Lists"));
    Button_WPList_empty_WPL->setText(empty ? QStringLiteral("Delete empty WPL") : QStringLiteral("Delete"));
    Label_WPList__empty_WPL->setEnabled(empty);
    Button_WPList_empty_WPL->setEnabled(empty);

    const bool doubles = tree.duplicates > 0;
    Button_WPList_Double_AW->setEnabled(doubles);
    Label_WPList_Double_AW->setEnabled(doubles);
    Label_WPList_Double_AW->setText(doubles ? QStringLiteral("%1 double Waypoint(s)").arg(tree.duplicates) : NoDoubles);
}

// Refreshes everything that depends on the tree selection. A list fills the rows, the loop box and
// the count of doubles; a folder shows no rows and disables the list's own commands. Other
// handlers also call it after a change, to show the rows anew.
void WpListsPage::TreeView_WPListClick()
{
    {
        const ListUpdate rows(ListView_WPList);
        ListView_WPList->clear();
    }
    const QTreeWidgetItem *node = selectedNode();
    if (!node) {
        CheckBox_WPList_Loop->setEnabled(false);
        return;
    }
    if (!node->parent()) {
        for (QWidget *control :
             std::initializer_list<QWidget *>{CheckBox_WPList_Loop, Button_WPList_Rename_SW, Button_WPList_Double_SW})
            control->setEnabled(false);
        // The rows are already cleared, so this finds no selected row and empties and disables the
        // edit box.
        ListView_WPListClick();
        return;
    }

    const XmlNode root = m_project.projectRoot();
    // The marker lookup is built for this one display, so markers changed since the last one are
    // seen. If the list is not found, showList returns nothing to show.
    const wplists::ShownList shown =
        root.isNull() ? wplists::ShownList() : wplists::showList(selectedList(), wplists::MarkerIndex(root));
    CheckBox_WPList_Loop->setChecked(shown.loop);
    {
        const ListUpdate rows(ListView_WPList);
        QList<QTreeWidgetItem *> items;
        // The rows are collected first and added in one call, which spares the view an insertion
        // per row.
        items.reserve(shown.rows.size());
        for (const wplists::MemberRow &r : shown.rows) {
            auto *item = new QTreeWidgetItem({r.id, r.name, r.listId, r.kind, r.radius, r.height});
            for (int c : {ListIdColumn, RadiusColumn, HeightColumn})
                item->setTextAlignment(c, Qt::AlignCenter);
            items << item;
        }
        ListView_WPList->addTopLevelItems(items);
    }
    setDoubleShown(shown.duplicates);

    resetBox(true);
    enableBox(false);
    CheckBox_WPList_Loop->setEnabled(true);
    const bool rows = !shown.rows.isEmpty();
    Button_WPList_Rename_SW->setEnabled(rows);
    // Doubles are counted over the whole member text, including IDs without a marker. A list
    // holding "7 7" with no marker 7 counts one pair but has no row, and the command for doubles
    // needs the list ID from the first row, so it is switched off again.
    if (!rows)
        setDoubleShown(0);
    ListView_WPListClick();
}

// Fills the edit box from the selected row, or empties and disables it when there is none. Called
// for the user's clicks and by the commands after they change rows.
void WpListsPage::ListView_WPListClick()
{
    const QTreeWidgetItem *row = selectedRow(ListView_WPList);
    if (!row) {
        resetBox(false);
        enableBox(false);
        return;
    }
    // The setting holds the options' "Don't put IDs to Clipboard", as the frame fills it.
    ListView_Events_ZRC_working_OBJECTClick(ListView_WPList, m_project.pageSettings().copyIdsToClipboard);
    enableBox(true);
    const XmlNode root = m_project.projectRoot();
    if (root.isNull())
        return;
    const wplists::MemberBox box = wplists::readMember(root, row->text(KindColumn), row->text(IdColumn));
    if (!box.found)
        return;
    // MemberBox carries no name, so the row's cell supplies it. That is why commands that rename
    // must update the cell before calling this.
    Edit_WPList_Name->setText(row->text(NameColumn));
    Edit_WPList_Note->setText(box.note);
    // An index of -1 leaves the combo box without an entry. Apply hands the same -1 back, and
    // applyMember then leaves the stored TEAM alone, so a value outside the offered range survives
    // an edit of other fields. The group below works the same way.
    ComboBox_WPList_Team->setCurrentIndex(box.team);
    ComboBox_WPList_LG->setCurrentIndex(box.lfpGroup);
    LabeledEdit_WPList_Radius->setText(box.radius);
    LabeledEdit_WPList_Hight->setText(box.height);
}

void WpListsPage::ListView_WPListDblClick()
{
    Object_Info(m_project, ListView_WPList);
}

// Writes the box to every element of the row's kind and ID, and changes the name cell only if at
// least one was written.
void WpListsPage::Button_WPList_ApplyClick()
{
    QTreeWidgetItem *row = selectedRow(ListView_WPList);
    const XmlNode root = m_project.projectRoot();
    if (!row || root.isNull())
        return;
    m_project.UndoAction();
    wplists::MemberEdit edit;
    edit.name = Edit_WPList_Name->text();
    edit.note = Edit_WPList_Note->text();
    edit.team = ComboBox_WPList_Team->currentIndex();
    edit.lfpGroup = ComboBox_WPList_LG->currentIndex();
    edit.radius = LabeledEdit_WPList_Radius->text();
    edit.height = LabeledEdit_WPList_Hight->text();
    if (wplists::applyMember(root, row->text(KindColumn), row->text(IdColumn), edit) > 0)
        row->setText(NameColumn, edit.name);
    Dialogs::instance().beep(600, 40);
}

// The rewriting matters to Apply: "0" becomes "0.0", the exact text with which applyMember removes
// RADIUS. Text that is no number becomes "0.0" too.
void WpListsPage::LabeledEdit_WPList_RadiusExit()
{
    LabeledEdit_WPList_Radius->setText(wplists::oneDecimalText(LabeledEdit_WPList_Radius->text()));
}

void WpListsPage::LabeledEdit_WPList_HightExit()
{
    LabeledEdit_WPList_Hight->setText(wplists::oneDecimalText(LabeledEdit_WPList_Hight->text()));
}

void WpListsPage::PopupMenu_WPListPopup()
{
    const QTreeWidgetItem *node = selectedNode();
    if (!node) {
        Rename1->setText(QStringLiteral("Name Edit"));
        Delete1->setText(QStringLiteral("Delete"));
    } else {
        const QString kind = node->parent() ? QStringLiteral("Waypoint") : QStringLiteral("Folder");
        const QString shown = QStringLiteral(" (%1)").arg(node->text(0));
        Rename1->setText(QStringLiteral("Rename ") + kind + shown);
        Delete1->setText(QStringLiteral("Delete ") + kind + shown);
    }
    // Both items need a node to act on; the expand and collapse items do not.
    Rename1->setEnabled(node != nullptr);
    Delete1->setEnabled(node != nullptr);
}

void WpListsPage::PopupMenu_WPList_MemberPopup()
{
    const bool row = selectedRow(ListView_WPList) != nullptr;
    WaypointINFO1->setEnabled(row);
    DeleteWaypointList1->setEnabled(row);
}

void WpListsPage::FullExpand1Click()
{
    TreeView_WPList->expandAll();
}

void WpListsPage::FullCollapse1Click()
{
    TreeView_WPList->collapseAll();
}

// ---------------------------------------------------------------------------
// The commands

void WpListsPage::Button_WPList_Rename_SWClick()
{
    // Serves as the suggested text and receives the answer. With the list ID 12, "waypoint " gives
    // the first row "waypoint (12) 1". Cancel returns before UndoAction, so no undo step is taken.
    QString text = QStringLiteral("waypoint ");
    if (!Dialogs::instance().inputQuery(QStringLiteral("Rename shown Waypoints ?"),
                                        QStringLiteral("Name (automatic ListID + Number...)"), text))
        return;
    m_project.UndoAction();
    const XmlNode root = m_project.projectRoot();
    if (root.isNull())
        return;
    // The IDs are taken in row order, so the returned names line up with the rows by index.
    QStringList ids;
    for (int i = 0; i < ListView_WPList->topLevelItemCount(); ++i)
        ids << ListView_WPList->topLevelItem(i)->text(IdColumn);
    const QTreeWidgetItem *first = ListView_WPList->topLevelItem(0);
    const QStringList names =
        wplists::renameShownWaypoints(root, ids, first ? first->text(ListIdColumn) : QString(), text);
    // An empty name means that the row's marker was not found; its cell keeps the old name.
    for (int i = 0; i < names.size(); ++i)
        if (!names.at(i).isEmpty())
            ListView_WPList->topLevelItem(i)->setText(NameColumn, names.at(i));
    // Loads the new name into the edit box if a row is selected; otherwise a later Apply would
    // write the old name back.
    ListView_WPListClick();
}

void WpListsPage::Button_WPList_Double_SWClick()
{
    m_project.UndoAction();
    const XmlNode root = m_project.projectRoot();
    if (root.isNull())
        return;
    // All rows carry the ID of the list they belong to, so the first one is enough to identify it.
    const QTreeWidgetItem *first = ListView_WPList->topLevelItem(0);
    wplists::dedupeListWithId(root, first ? first->text(ListIdColumn) : QString());
    Label_WPList_Double_SW->setText(NoDoubles);
    Label_WPList_Double_SW->setEnabled(false);
    Button_WPList_Double_SW->setEnabled(false);

    // Removing doubles changes neither the lists nor their folders, so the selected node's
    // position still means the same list after the rebuild. It must be read first, because the
    // rebuild destroys the node.
    const int position = treePosition(TreeView_WPList, selectedNode());
    TabSheet_WP_ListsShow();
    if (QTreeWidgetItem *node = nodeAt(TreeView_WPList, position)) {
        // Selecting the node would otherwise run the click handler by signal as well as by the
        // call below.
        const QSignalBlocker blocker(TreeView_WPList);
        TreeView_WPList->setCurrentItem(node);
    }
    TreeView_WPListClick();
}

void WpListsPage::Button_WPList_Rename_AWClick()
{
    QString text = QStringLiteral("waypoint ");
    if (!Dialogs::instance().inputQuery(QStringLiteral("Rename All Waypoints ?"),
                                        QStringLiteral("Name (automatic Number...)"), text))
        return;
    m_project.UndoAction();
    const XmlNode root = m_project.projectRoot();
    if (root.isNull())
        return;
    wplists::renameAllWaypoints(root, text);
    // Names of waypoints do not appear in the tree, so showing the selected list again is enough.
    TreeView_WPListClick();
}

void WpListsPage::Button_WPList_Double_AWClick()
{
    WaitCursor wait;
    m_project.UndoAction();
    const XmlNode root = m_project.projectRoot();
    if (root.isNull())
        return;
    wplists::dedupeAllLists(root);
    Button_WPList_Double_AW->setEnabled(false);
    Label_WPList_Double_AW->setEnabled(false);
    Label_WPList_Double_AW->setText(QStringLiteral("0 Double Waypoints"));
    // The lists keep their number, order and folders, so the tree stays valid and only the rows
    // and their count need refreshing.
    TreeView_WPListClick();
}

void WpListsPage::Button_WPList_ReNumber_AWClick()
{
    if (Dialogs::instance().messageBox(
            QStringLiteral("Think about your zrc - File !  \r\nThe Numbers then no more correct !        "),
            QStringLiteral("           Delete empty WP List(s) ?"), dlg::Buttons::OkCancel, dlg::Icon::Warning)
        != dlg::Ok)
        return;
    // Switched off after one use; deleting empty lists enables it again.
    Button_WPList_ReNumber_AW->setEnabled(false);
    m_project.UndoAction();
    const XmlNode root = m_project.projectRoot();
    if (root.isNull())
        return;
    wplists::renumberLists(root);
    // The List ID cells hold the old numbers, so the rows are cleared along with the tree.
    TabSheet_WP_ListsShow();
}

void WpListsPage::Button_WPList_empty_WPLClick()
{
    m_project.UndoAction();
    const XmlNode root = m_project.projectRoot();
    if (root.isNull())
        return;
    wplists::deleteEmptyLists(root);
    Button_WPList_ReNumber_AW->setEnabled(true);
    // The remaining lists have moved up in their folders, and a folder that held only empty lists
    // is gone. Old nodes would lead selectedList to the wrong element.
    TabSheet_WP_ListsShow();
    TreeView_WPListClick();
}

void WpListsPage::CheckBox_WPList_LoopClick()
{
    m_project.UndoAction();
    // The click has already flipped the check mark, so isChecked gives the state the user wants.
    // No selected list means nothing is written.
    if (XmlNode list = selectedList())
        wplists::setLoop(list, CheckBox_WPList_Loop->isChecked());
}

// Renames the selected list or folder. Cancel and an unchanged name return before UndoAction, so
// they leave no undo step.
void WpListsPage::Rename1Click()
{
    QTreeWidgetItem *node = selectedNode();
    const XmlNode root = m_project.projectRoot();
    if (!node || root.isNull())
        return;
    const bool listNode = node->parent() != nullptr;
    const QString prompt = listNode ? QStringLiteral("Waypoint List Name") : QStringLiteral("Folder Name");
    const QString old = node->text(0);
    QString text = old;
    if (!Dialogs::instance().inputQuery(QStringLiteral("Edit ") + prompt, prompt, text) || text == old)
        return;
    m_project.UndoAction();
    if (listNode) {
        if (XmlNode list = selectedList()) {
            list.child(QStringLiteral("NAME")).setText(text);
            // A new name moves no list, so changing the node's text in place is enough and keeps
            // the selection and the rows.
            node->setText(0, text);
        }
        return;
    }
    wplists::renameFolder(root, old, text);
    // A folder exists only as the text its lists share. Renaming "A" to an existing "B" merges the
    // two, which only a rebuild shows.
    TabSheet_WP_ListsShow();
}

void WpListsPage::Delete1Click()
{
    QTreeWidgetItem *node = selectedNode();
    XmlNode root = m_project.projectRoot();
    if (!node || root.isNull())
        return;
    const bool listNode = node->parent() != nullptr;
    const QString kind = listNode ? QStringLiteral("Waypoint List") : QStringLiteral("Folder");
    // Copied because the text is still needed for the prompt and for deleteFolder, while the node
    // itself is deleted further down.
    const QString text = node->text(0);
    if (Dialogs::instance().messageBox(QStringLiteral(" Want you delete the %1 '%2' ?          ").arg(kind, text),
                                       QStringLiteral(" Delete %1   '%2'").arg(kind, text), dlg::Buttons::OkCancel,
                                       dlg::Icon::Question)
        != dlg::Ok)
        return;
    m_project.UndoAction();
    if (listNode) {
        if (const XmlNode list = selectedList())
            root.removeChild(list);
        {
            // Deleting the selected node can move the selection to a neighbour. The signal is held
            // back so that the rows are refreshed once, by the call at the end.
            const QSignalBlocker blocker(TreeView_WPList);
            delete node;
        }
        // Deleting a folder's last list removes the folder as well, and the counts of empty lists
        // and doubles may change.
        TabSheet_WP_ListsShow();
    } else {
        wplists::deleteFolder(root, text);
        const QSignalBlocker blocker(TreeView_WPList);
        // This deletes the list nodes under the folder too, matching the lists just removed from
        // the document.
        delete node;
    }
    TreeView_WPListClick();
}

// Removes one occurrence of a waypoint from the selected list; the marker itself stays in the
// project.
void WpListsPage::DeleteWaypointList1Click()
{
    QTreeWidgetItem *row = selectedRow(ListView_WPList);
    const XmlNode root = m_project.projectRoot();
    if (!row || root.isNull())
        return;
    m_project.UndoAction();
    // The row's index is the count of members before it that have a marker, which is what
    // removeMemberRow expects. With members "5 9 5" and no marker 9, the second row has index 1
    // and stands for the last 5, not for 9. It must be read before the row is deleted.
    const int position = ListView_WPList->indexOfTopLevelItem(row);
    if (XmlNode list = selectedList())
        wplists::removeMemberRow(list, position, wplists::MarkerIndex(root));
    {
        // The row's neighbour would take over the selection, so Apply would
        // write the removed waypoint's box into another waypoint.
        const QSignalBlocker blocker(ListView_WPList);
        delete row;
        ListView_WPList->setCurrentItem(nullptr);
        ListView_WPList->clearSelection();
    }
    // With the signals blocked nothing has reacted to the cleared selection yet; this call empties
    // and disables the edit box.
    ListView_WPListClick();
}
