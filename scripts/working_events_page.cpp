/*
 * Puts a unit action together from dragged rows and writes it out as a working event. Showing the
 * page refills five source lists from the project and goes back to the first action; the action
 * decides which fields are shown and, with the release choice, which lists can be dragged. A drag
 * is decoded, judged by the generator's rules and, if accepted, leaves its IDs in the unit list or
 * a target edit. The start condition lives as a line in ComboBox_StCon's state hint. Preview and
 * create gather all this into one settings object and stop when it gives no lines.
 */
#include "scripts/working_events_page.h"

#include "core/controls/radiogroup.h"
#include "core/helpers/inputfilters.h"
#include "core/helpers/itemcommands.h"
#include "core/helpers/listviews.h"
#include "core/helpers/openproject.h"
#include "core/helpers/widgets.h"
#include "core/platform/dialogs.h"
#include "core/shared/editoroutput.h"
#include "core/shared/tform_ai_obj_auswahl.h"
#include "events/animationnames.h"
#include "scripts/scriptfiles.h"
#include "scripts/workingsourcelist.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDropEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>

using generators::DraggedRows;
using generators::SourceList;

namespace {

// The tool tip the two target edits start with; a drop replaces it with the name of the dropped
// row.
const QString NoName = QStringLiteral("SSN NAME");

// A drop target of the panel: it takes a drag when accepts says so, decided
// on entering and on every move, and hands the rows of a drop to drop.
class DropTarget : public QObject {
public:
    // The target becomes the parent, so the filter is deleted with its widget and nobody has to
    // keep the pointer. The callbacks must stay callable for that long.
    DropTarget(QWidget *target, std::function<bool(const QMimeData &)> accepts,
               std::function<void(const DraggedRows &)> drop)
        : QObject(target), m_accepts(std::move(accepts)), m_drop(std::move(drop))
    {
        target->setAcceptDrops(true);
        target->installEventFilter(this);
    }

    // Returning true ends drag and drop events here. Otherwise the widget's own handling would run
    // too, and a line edit might insert the dragged text by itself.
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both cases.
            auto *drag = static_cast<QDragMoveEvent *>(event);
            if (m_accepts(*drag->mimeData()))
                drag->acceptProposedAction();
            else
                drag->ignore();
            return true;
        }
        case QEvent::Drop: {
            auto *drop = static_cast<QDropEvent *>(event);
            const std::optional<DraggedRows> rows = generators::readDrag(*drop->mimeData());
            // The rule is asked again at the drop, so the rows are handed over only if they are
            // acceptable at that moment. Data that readDrag() cannot decode gives no rows and is
            // refused.
            if (!rows || !m_accepts(*drop->mimeData())) {
                drop->ignore();
                return true;
            }
            drop->acceptProposedAction();
            m_drop(*rows);
            return true;
        }
        default: return false;
        }
    }

private:
    std::function<bool(const QMimeData &)> m_accepts;
    std::function<void(const DraggedRows &)> m_drop;
};

// The Delete key in the unit list.
class KeyDown : public QObject {
public:
    KeyDown(QWidget *target, std::function<void(int)> handler) : QObject(target), m_handler(std::move(handler))
    {
        target->installEventFilter(this);
    }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress)
            m_handler(static_cast<QKeyEvent *>(event)->key());
        // The list still gets the key, so the arrow keys and the rest go on working; the handler
        // picks out the keys it wants.
        return false;
    }

private:
    std::function<void(int)> m_handler;
};

// Column 0 becomes the ID and column n becomes subItems[n - 1], so column 1, the name, is
// subItems[0]. Hidden columns are read as well. fill() is the reverse.
QList<generators::WorkingRow> rowsOf(const QTreeWidget *list)
{
    QList<generators::WorkingRow> rows;
    const int count = list->topLevelItemCount();
    rows.reserve(count);
    for (int i = 0; i < count; ++i) {
        const QTreeWidgetItem *item = list->topLevelItem(i);
        generators::WorkingRow row{item->text(0), {}};
        // Counts the columns of the item, not of the list, as a row may have fewer.
        for (int c = 1; c < item->columnCount(); ++c)
            row.subItems << item->text(c);
        rows.append(row);
    }
    return rows;
}

void fill(QTreeWidget *list, const QList<generators::WorkingRow> &rows)
{
    ListUpdate update(list);
    list->clear();
    QList<QTreeWidgetItem *> items;
    items.reserve(rows.size());
    // The items are made without a parent and added in one call, after which the list owns them.
    for (const generators::WorkingRow &row : rows)
        items.append(new QTreeWidgetItem(QStringList{row.id} + row.subItems));
    list->addTopLevelItems(items);
}

} // namespace

WorkingEventsPage::WorkingEventsPage(OpenProject &project, QWidget *parent) : QWidget(parent), m_project(project)
{
    setupUi(this);
    ComboBox_Events_ZRC_working_anim->addItems(events::animationNames());
    installTypedLengthLimit(Edit_Events_ZRC_working_ssn, 4);
    installTypedLengthLimit(Edit_Events_ZRC_working_WPL, 4);

    // Each list, the source its drags name, the columns that only keep
    // values out of view and the name column's width where another column
    // follows it (0: the name column fills the list).
    const struct {
        WorkingSourceList *list;
        SourceList source;
        QList<int> hidden;
        int nameWidth;
    } lists[] = {
        {ListView_Events_ZRC_working_AI, SourceList::Ai, {2}, 0},
        {ListView_Events_ZRC_working_VEHICLE, SourceList::Vehicle, {2, 3}, 0},
        {ListView_Events_ZRC_working_OBJECT, SourceList::Object, {2}, 115},
        {ListView_Events_ZRC_working_WEAPON, SourceList::Weapon, {2, 3}, 0},
        {ListView_Events_ZRC_working_WPL, SourceList::WaypointList, {2, 3}, 0},
    };
    for (const auto &entry : lists) {
        WorkingSourceList *list = entry.list;
        // A drop on the unit list adds all IDs of the drag, while the target edits take just the
        // first, so several rows at once are useful only from the AI list.
        setReportStyle(list, entry.source == SourceList::Ai ? QAbstractItemView::ExtendedSelection
                                                            : QAbstractItemView::SingleSelection);
        // updateDraggable() reads the source back to decide whether this list may be dragged.
        list->setSource(entry.source);
        for (int column : entry.hidden)
            list->setColumnHidden(column, true);
        if (entry.nameWidth > 0)
            list->header()->resizeSection(1, entry.nameWidth);
        installListClick(list, [this, list] { copyIds(list); });
        installColumnSort(list);
        // The lambdas capture the list pointer and not the table entry, because the table is gone
        // when the constructor returns.
        connect(list, &QTreeWidget::itemDoubleClicked, this, [this, list] {
            if (list == ListView_Events_ZRC_working_AI)
                ListView_Events_ZRC_working_AIDblClick();
            else
                ListView_Events_ZRC_working_ObjectDblClick(list);
        });
        connect(list, &QWidget::customContextMenuRequested, this, [this, list](const QPoint &pos) {
            // In a scroll area the position of this signal counts from the viewport, not from the
            // outer widget with its header.
            const QPoint at = list->viewport()->mapToGlobal(pos);
            // The object list has a menu of its own, but only while the current action's layout
            // asks for it; otherwise it shares the search menu. Both menus are made further down,
            // which is early enough, as this runs only on a click.
            if (list == ListView_Events_ZRC_working_OBJECT && m_usableObjectsMenu) {
                PopupMenu_Events_ZRC_working_ObjectsPopup();
                PopupMenu_Events_ZRC_working_Objects->popup(at);
                return;
            }
            PopupMenu_events_w_w_aiPopup(list);
            PopupMenu_events_w_w_ai->popup(at);
        });
    }

    PopupMenu_events_w_w_ai = new QMenu(this);
    PopupMenu_events_w_w_ai->setObjectName(QStringLiteral("PopupMenu_events_w_w_ai"));
    SeachbyIDorNAME2 = menuItem(PopupMenu_events_w_w_ai, "SeachbyIDorNAME2", QStringLiteral("Seach by ID or NAME"));
    connect(SeachbyIDorNAME2, &QAction::triggered, this, [this] {
        // The list is looked up when the entry is clicked: PopupMenu_events_w_w_aiPopup() stored
        // the one the menu was opened on. The inner lambda keeps its own copy, since the member
        // changes with the next menu.
        if (QTreeWidget *list = m_menuList)
            SearchbyID1Click(list, [this, list] { copyIds(list); });
    });
    PopupMenu_Events_ZRC_working_Objects = new QMenu(this);
    PopupMenu_Events_ZRC_working_Objects->setObjectName(QStringLiteral("PopupMenu_Events_ZRC_working_Objects"));

    // An item view receives drops through its viewport, so the filter sits there; the line edits
    // below receive them directly.
    new DropTarget(
        ListBox_Events_ZRC_working_AI->viewport(), [this](const QMimeData &data) { return unitListTakes(data); },
        [this](const DraggedRows &rows) { ListBox_Events_ZRC_working_AI->addItems(rows.ids); });
    new DropTarget(
        Edit_Events_ZRC_working_ssn, [this](const QMimeData &data) { return targetTakes(data); },
        [this](const DraggedRows &rows) {
            // value(0) gives an empty text for a drag without IDs, where an index access would be
            // out of range.
            Edit_Events_ZRC_working_ssn->setText(rows.ids.value(0));
            Edit_Events_ZRC_working_ssn->setToolTip(rows.name);
        });
    new DropTarget(
        Edit_Events_ZRC_working_WPL, [this](const QMimeData &data) { return releaseTargetTakes(data); },
        [this](const DraggedRows &rows) {
            Edit_Events_ZRC_working_WPL->setText(rows.ids.value(0));
            Edit_Events_ZRC_working_WPL->setToolTip(rows.name);
        });
    // Key presses go to the list widget itself, not to the viewport used for drops.
    new KeyDown(ListBox_Events_ZRC_working_AI, [this](int key) { ListBox_Events_ZRC_working_AIKeyDown(key); });

    connect(ComboBox_Events_ZRC_working_action, &QComboBox::activated, this,
            [this] { ComboBox_Events_ZRC_working_actionChange(); });
    // toggled also comes when code changes the box, which
    // ComboBox_Events_ZRC_working_actionChange() relies on.
    connect(CheckBox_Events_ZRC_working_AIRelease, &QCheckBox::toggled, this,
            [this] { CheckBox_Events_ZRC_working_AIReleaseClick(); });
    connect(RadioGroup_Events_ZRC_working_Release, &RadioGroup::clicked, this,
            [this] { RadioGroup_Events_ZRC_working_ReleaseClick(); });
    // The item picker's fall-back to game start comes as an activation too.
    connect(ComboBox_StCon, &QComboBox::activated, this, [this] { ComboBox_StConChange(); });
    connect(ButtonStCon, &QPushButton::clicked, this, [this] { ButtonStConClick(); });
    connect(Button_Events_ZRC_working_ClearAll, &QPushButton::clicked, this,
            [this] { Button_Events_ZRC_working_ClearAllClick(); });
    // The handler gets the button, as its object name chooses between preview and script.
    for (QPushButton *button : {Button1_Events_ZRC_working_preview, Button_Events_ZRC_working_createScript})
        connect(button, &QPushButton::clicked, this,
                [this, button] { Button1_Events_ZRC_working_previewClick(button); });
    connectPageShow(this, parent, [this] { TabSheet_ZRC_events_workingShow(); });

    // Brings the fields in line with the current action. It has to follow the connections, since
    // unticking the release box works through its handler, and setSource(), since the drag rules
    // ask for each list's source.
    ComboBox_Events_ZRC_working_actionChange();
}

// A further source list has to be added here too, or it would keep its rows when the project is
// reset and miss the drag rules.
QList<WorkingSourceList *> WorkingEventsPage::sourceLists() const
{
    return {ListView_Events_ZRC_working_AI, ListView_Events_ZRC_working_VEHICLE, ListView_Events_ZRC_working_OBJECT,
            ListView_Events_ZRC_working_WEAPON, ListView_Events_ZRC_working_WPL};
}

generators::WorkingAction WorkingEventsPage::action() const
{
    // Keeps the index within 0 to 8 before the cast: no selection, -1, becomes action 0. The
    // entries of the combo box must therefore stand in the order of WorkingAction.
    return generators::WorkingAction(qBound(0, ComboBox_Events_ZRC_working_action->currentIndex(), 8));
}

// Drops the rows of the project and the IDs taken from them. The lists stay empty until the page
// is shown again.
void WorkingEventsPage::projectReset()
{
    for (WorkingSourceList *list : sourceLists())
        list->clear();
    ListBox_Events_ZRC_working_AI->clear();
    Edit_Events_ZRC_working_ssn->clear();
    Edit_Events_ZRC_working_WPL->clear();
}

// The clipboard setting is asked for at each call, so a change in the settings works from the next
// click on.
void WorkingEventsPage::copyIds(QTreeWidget *list)
{
    ListView_Events_ZRC_working_OBJECTClick(list, m_project.pageSettings().copyIdsToClipboard);
}

void WorkingEventsPage::TabSheet_ZRC_events_workingShow()
{
    WaitCursor wait;
    Edit_Events_ZRC_working_ssn->setToolTip(NoName);
    Edit_Events_ZRC_working_WPL->setToolTip(NoName);
    // All five lists come from one call, so they show the same state of the project.
    const generators::WorkingLists lists = generators::workingLists(m_project.projectRoot());
    fill(ListView_Events_ZRC_working_AI, lists.ai);
    fill(ListView_Events_ZRC_working_VEHICLE, lists.vehicle);
    fill(ListView_Events_ZRC_working_OBJECT, lists.object);
    fill(ListView_Events_ZRC_working_WEAPON, lists.weapon);
    fill(ListView_Events_ZRC_working_WPL, lists.waypointList);
    // An index set in code does not emit activated, hence the direct call. It also empties the
    // unit list and the target edits, so no ID chosen from the old rows outlives the refill.
    ComboBox_Events_ZRC_working_action->setCurrentIndex(0);
    ComboBox_Events_ZRC_working_actionChange();
}

// Builds the group title and the picker's caption. With an action called "X", the condition "GAME
// START" and a tail of two spaces it gives "  X -> IF GAME START  ".
QString WorkingEventsPage::panelCaption(const QString &condition, const QString &tail) const
{
    return QStringLiteral("  ") + ComboBox_Events_ZRC_working_action->currentText() + QStringLiteral(" -> IF ")
           + condition + tail;
}

// Whether a list can be dragged depends on the action, the release box, the release kind and the
// list's source. Both handlers that change the layout end with this call.
void WorkingEventsPage::updateDraggable()
{
    const bool released = CheckBox_Events_ZRC_working_AIRelease->isChecked();
    // No selected release, -1, counts as kind 0, the same reading as in the drop check and the
    // settings.
    const auto release = generators::ReleaseKind(qMax(0, RadioGroup_Events_ZRC_working_Release->itemIndex()));
    for (WorkingSourceList *list : sourceLists())
        list->setDragEnabled(generators::isDraggable(action(), released, release, list->source()));
}

// Switches everything off and empties it first, then turns on what the new action's layout asks
// for, so nothing from the previous action is left over.
void WorkingEventsPage::ComboBox_Events_ZRC_working_actionChange()
{
    Edit_Events_ZRC_working_ssn->setToolTip(NoName);
    Edit_Events_ZRC_working_WPL->setToolTip(NoName);
    // Unchecking a checked box resets the release choice through its handler.
    CheckBox_Events_ZRC_working_AIRelease->setChecked(false);
    CheckBox_Events_ZRC_working_AIRelease->setEnabled(false);
    RadioGroup_Events_ZRC_working_AISeat->setEnabled(false);
    // The release target stays hidden from here on, whatever the layout says;
    // RadioGroup_Events_ZRC_working_ReleaseClick() shows it again for the kinds that need one.
    for (QWidget *w :
         std::initializer_list<QWidget *>{Edit_Events_ZRC_working_ssn, Edit_Events_ZRC_working_WPL,
                                          Label_Events_ZRC_working_ssn, Label_Events_ZRC_working_WPL, Label70, Label71})
        w->hide();
    // IDs accepted for the old action may break the rules of the new one, so they go without a
    // further check.
    ListBox_Events_ZRC_working_AI->clear();
    Edit_Events_ZRC_working_ssn->clear();
    Edit_Events_ZRC_working_WPL->clear();

    // The button's tool tip holds the name hint of the picked condition item and is empty at game
    // start, so the title can be rebuilt without asking for the item again.
    GroupBox_Events_ZRC_working_Action->setTitle(
        panelCaption(ComboBox_StCon->currentText(), ButtonStCon->toolTip() + QLatin1Char(' ')));

    const generators::ActionLayout &layout = generators::actionLayout(action());
    Label_Events_ZRC_working_AI->setText(QLatin1String(layout.unitLabel));
    Label_Events_ZRC_working_ssn->setText(QLatin1String(layout.targetLabel));
    for (QWidget *w :
         std::initializer_list<QWidget *>{Edit_Events_ZRC_working_ssn, Label_Events_ZRC_working_ssn, Label70})
        w->setVisible(layout.targetShown);
    RadioGroup_Events_ZRC_working_AISeat->setEnabled(layout.seatEnabled);
    CheckBox_Events_ZRC_working_AIRelease->setEnabled(layout.releaseEnabled);
    // Read when the context menu of the object list opens.
    m_usableObjectsMenu = layout.usableObjectsMenu;
    ComboBox_Events_ZRC_working_anim->setVisible(layout.animationShown);
    // Comes after the release box has been reset, because its state goes into the drag rules.
    updateDraggable();
}

void WorkingEventsPage::ListBox_Events_ZRC_working_AIKeyDown(int key)
{
    if (key != Qt::Key_Delete)
        return;
    QListWidgetItem *item = ListBox_Events_ZRC_working_AI->currentItem();
    // The current item can be unselected, and then Delete must not remove it; in an empty list
    // there is none. Deleting a QListWidgetItem also takes it out of its list.
    if (item && item->isSelected())
        delete item;
}

// Ticking only unlocks the release kinds. Unticking goes back to kind 0 and runs the radio group's
// handler directly, so that the release target is emptied and hidden as well.
void WorkingEventsPage::CheckBox_Events_ZRC_working_AIReleaseClick()
{
    if (CheckBox_Events_ZRC_working_AIRelease->isChecked()) {
        RadioGroup_Events_ZRC_working_Release->setEnabled(true);
        return;
    }
    RadioGroup_Events_ZRC_working_Release->setEnabled(false);
    RadioGroup_Events_ZRC_working_Release->setItemIndex(0);
    RadioGroup_Events_ZRC_working_ReleaseClick();
}

// Kinds 1 and 2 need a target, a waypoint list or a unit; the others hide the edit. It is emptied
// on each call, as an ID of one sort is of no use for the other.
void WorkingEventsPage::RadioGroup_Events_ZRC_working_ReleaseClick()
{
    Edit_Events_ZRC_working_WPL->clear();
    const int release = RadioGroup_Events_ZRC_working_Release->itemIndex();
    for (QWidget *w :
         std::initializer_list<QWidget *>{Edit_Events_ZRC_working_WPL, Label_Events_ZRC_working_WPL, Label71})
        w->setVisible(release == 1 || release == 2);
    if (release == 1)
        Label_Events_ZRC_working_WPL->setText(QStringLiteral("WP LIST"));
    else if (release == 2)
        Label_Events_ZRC_working_WPL->setText(QStringLiteral("UNIT"));
    // The release kind also decides which lists can serve as its source.
    updateDraggable();
}

void WorkingEventsPage::ComboBox_StConChange()
{
    // Index 0, and -1 for no selection, mean that the event begins with the game. This needs no
    // item, so the condition line is fixed and the name hint goes.
    if (ComboBox_StCon->currentIndex() <= 0) {
        ButtonStCon->hide();
        setStateHint(ComboBox_StCon, generators::kGameStartConditionLine);
        ButtonStCon->setToolTip(QString());
        GroupBox_Events_ZRC_working_Action->setTitle(panelCaption(QStringLiteral("GAME START"), QStringLiteral("  ")));
        return;
    }
    ButtonStCon->show();
    GroupBox_Events_ZRC_working_Action->setTitle(panelCaption(ComboBox_StCon->currentText(), QStringLiteral("  ")));
    // Choosing a condition opens the picker at once. If nothing is picked, ButtonStConClick() sets
    // index 0 and activates it, which runs this method a second time; the branch above then
    // returns, so the calls end there.
    ButtonStConClick();
}

void WorkingEventsPage::ButtonStConClick()
{
    if (!Form_AI_Obj_Auswahl)
        return;
    // Only a picked item makes the condition line again.
    setStateHint(ComboBox_StCon, QString());
    // The last argument is true for entry 1 only and tells the picker which items it may offer.
    const auto row = Form_AI_Obj_Auswahl->Pick(panelCaption(ComboBox_StCon->currentText(), QStringLiteral("  ")),
                                               ComboBox_StCon->currentIndex() == 1);
    // Empty both when the picker was cancelled and when the picked item gives no condition line.
    const QString line = row ? pickedCondition(ComboBox_StCon, row->id) : QString();
    if (!line.isEmpty()) {
        setStateHint(ComboBox_StCon, line);
        bool number = false;
        const int tag = row->id.toInt(&number);
        // An ID that is not a number is stored as 0: "17" gives 17, "A17" gives 0.
        ComboBox_StCon->setProperty("Tag", number ? tag : 0);
        GroupBox_Events_ZRC_working_Action->setTitle(
            QStringLiteral("  ") + ComboBox_Events_ZRC_working_action->currentText() + QStringLiteral(" -> IF ")
            + ComboBox_StCon->currentText() + pickedNameHint(*row));
        // Kept here for ComboBox_Events_ZRC_working_actionChange(), which puts it into the title
        // when the action changes.
        ButtonStCon->setToolTip(pickedNameHint(*row));
    }
    // The hint was emptied before the picker opened, so it is empty here unless this pick filled
    // it. Cancelling therefore drops an earlier condition too.
    if (stateHint(ComboBox_StCon).isEmpty()) {
        // No condition was picked: the working event starts with the game again.
        ComboBox_StCon->setCurrentIndex(0);
        // setCurrentIndex() does not emit activated, so it is sent by hand; its handler then
        // writes the game start line, hides the button and sets the title.
        emit ComboBox_StCon->activated(0);
    }
}

// Builds the menu anew each time it opens, because the usable objects depend on the current action
// and on the rows now in the list.
void WorkingEventsPage::PopupMenu_Events_ZRC_working_ObjectsPopup()
{
    PopupMenu_Events_ZRC_working_Objects->clear();
    const QList<generators::UsableObject> entries =
        generators::usableObjects(action(), rowsOf(ListView_Events_ZRC_working_OBJECT));
    // entry.row is a position in the rows just read by rowsOf(), so the order of the list has to
    // stay the same until the loop is done.
    for (const generators::UsableObject &entry : entries) {
        // An unnamed chair keeps its name in the list until it is refilled.
        if (entry.renamed)
            ListView_Events_ZRC_working_OBJECT->topLevelItem(entry.row)->setText(1, entry.caption);
        QAction *item = PopupMenu_Events_ZRC_working_Objects->addAction(entry.caption);
        // Copied, because the entries are gone by the time the menu item is clicked.
        const int tag = entry.tag;
        connect(item, &QAction::triggered, this, [this, tag] { PopupMenuItemsClick(tag); });
    }
}

// Finds the object's row by its ID and uses it as the target, as if it had been dropped on the
// edit. The first match wins; without a match nothing changes. No accept rule is asked here, since
// the menu holds just the objects the generator returned for the action.
void WorkingEventsPage::PopupMenuItemsClick(int tag)
{
    QTreeWidget *list = ListView_Events_ZRC_working_OBJECT;
    const QString id = QString::number(tag);
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QTreeWidgetItem *row = list->topLevelItem(i);
        // Compares as text: tag 17 matches "17" but not "017".
        if (row->text(0) != id)
            continue;
        // The row becomes the selected and current one before copyIds() runs, so the list is in
        // the state a click on that row would give.
        list->clearSelection();
        row->setSelected(true);
        list->setCurrentItem(row);
        list->scrollToItem(row);
        copyIds(list);
        Edit_Events_ZRC_working_ssn->setText(row->text(0));
        Edit_Events_ZRC_working_ssn->setToolTip(row->text(1));
        return;
    }
}

// One menu serves several lists, so the one it opens on is remembered for the search. Searching is
// disabled while that list is empty.
void WorkingEventsPage::PopupMenu_events_w_w_aiPopup(QTreeWidget *list)
{
    m_menuList = list;
    SeachbyIDorNAME2->setEnabled(list && list->topLevelItemCount() > 0);
}

// Empties the units and both targets but leaves the action, the release choice and the start
// condition as they are.
void WorkingEventsPage::Button_Events_ZRC_working_ClearAllClick()
{
    ListBox_Events_ZRC_working_AI->clear();
    Edit_Events_ZRC_working_ssn->clear();
    Edit_Events_ZRC_working_WPL->clear();
    Edit_Events_ZRC_working_ssn->setToolTip(NoName);
    Edit_Events_ZRC_working_WPL->setToolTip(NoName);
}

void WorkingEventsPage::Button1_Events_ZRC_working_previewClick(const QObject *sender)
{
    generators::WorkingEventsSettings settings;
    settings.action = action();
    // The units go in as they stand in the box, from top to bottom.
    for (int i = 0; i < ListBox_Events_ZRC_working_AI->count(); ++i)
        settings.units << ListBox_Events_ZRC_working_AI->item(i)->text();
    settings.target = Edit_Events_ZRC_working_ssn->text();
    settings.releaseTarget = Edit_Events_ZRC_working_WPL->text();
    settings.releaseChecked = CheckBox_Events_ZRC_working_AIRelease->isChecked();
    settings.release = generators::ReleaseKind(qMax(0, RadioGroup_Events_ZRC_working_Release->itemIndex()));
    settings.seatIndex = RadioGroup_Events_ZRC_working_AISeat->itemIndex();
    // The line was stored by ComboBox_StConChange() for the game start or by ButtonStConClick()
    // for a picked item.
    settings.conditionLine = stateHint(ComboBox_StCon);
    settings.gameStart = ComboBox_StCon->currentIndex() <= 0;
    settings.animation = ComboBox_Events_ZRC_working_anim->currentText();
    const QStringList lines = generators::workingEventsBlock(settings);
    // No lines means there is nothing to show or write, so neither preview nor script is started.
    if (lines.isEmpty())
        return;
    EditorOutput out;
    // Only the preview button's name leads to the preview; another sender, or none, creates the
    // script.
    if (sender && sender->objectName() == QLatin1String("Button1_Events_ZRC_working_preview"))
        scripts::preview(lines, m_project.projectPath(), out);
    else
        scripts::createScript(lines, m_project.projectPath(), out);
}

void WorkingEventsPage::ListView_Events_ZRC_working_AIDblClick()
{
    AI_Info(m_project, ListView_Events_ZRC_working_AI);
}

// Serves the four lists other than the AI list, so it is told which one was clicked.
void WorkingEventsPage::ListView_Events_ZRC_working_ObjectDblClick(QTreeWidget *list)
{
    Object_Info(m_project, list);
}

namespace {
// Lets the accept rule of the unit list see the IDs that are already in it.
QStringList unitIds(const QListWidget *units)
{
    QStringList ids;
    for (int i = 0; i < units->count(); ++i)
        ids << units->item(i)->text();
    return ids;
}
} // namespace

// Asked on entering, on each move and at the drop, so it must stay quick and change nothing.
// Without decoded rows the test stops before the optional is read.
bool WorkingEventsPage::unitListTakes(const QMimeData &data) const
{
    const std::optional<DraggedRows> rows = generators::readDrag(data);
    return rows && generators::unitListAccepts(action(), *rows, unitIds(ListBox_Events_ZRC_working_AI));
}

bool WorkingEventsPage::targetTakes(const QMimeData &data) const
{
    const std::optional<DraggedRows> rows = generators::readDrag(data);
    return rows && generators::targetAccepts(action(), *rows);
}

// Unlike the other target, this one also depends on the release box and the release kind, read at
// the moment of the drag.
bool WorkingEventsPage::releaseTargetTakes(const QMimeData &data) const
{
    const std::optional<DraggedRows> rows = generators::readDrag(data);
    return rows
           && generators::releaseTargetAccepts(
               action(), CheckBox_Events_ZRC_working_AIRelease->isChecked(),
               generators::ReleaseKind(qMax(0, RadioGroup_Events_ZRC_working_Release->itemIndex())), *rows);
}
