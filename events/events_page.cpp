/*
 * Lets the user edit the events of the open map: a list of events and, for the chosen one, its
 * conditions and actions. A row carries its values in hidden columns, among them the name or
 * number of its store element, and the handlers use that to change row and element together.
 * Showing the page saves pending edits and then reads the map's events file; hiding it or closing
 * the project saves. The store's Tag steers this: at 0 there is nothing to save. Each filled list
 * ends in a row for new entries, which has no element behind it and is kept out of copying, moving
 * and deleting.
 */
#include "events/events_page.h"

#include "core/document/elementnames.h"
#include "core/helpers/listviews.h"
#include "core/helpers/openproject.h"
#include "core/helpers/program.h"
#include "core/helpers/widgets.h"
#include "core/platform/dialogs.h"
#include "core/platform/shell.h"
#include "core/shared/editoroutput.h"
#include "core/shared/scriptoutput.h"
#include "events/eventrows.h"
#include "events/eventscript.h"
#include "events/tform_events.h"

#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QHideEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QShowEvent>
#include <QTreeWidget>

using events::EntryKind;

namespace {

// Display text only: isLastRow recognises the row by its position, so nothing may be added below
// it.
const QString kNewEvent = QStringLiteral("<< New Event >>");

// Hidden values of an event row.
enum EventValue { Element, Once, Delay, Reset, Constant, Need, EventValues };

// What differs between the list of conditions and the list of actions.
struct EntryListTexts {
    // Selects the store layout (container, prefix, number of values) through events::entryLayout.
    EntryKind kind;
    QTreeWidget *Ui::EventsPage::*list;
    const char *lastRow;
    const char *question;
    const char *caption;
    // What the dialog is told and shows.
    const char *entryKind;
    // Told to the dialog as FEntryMode: newMode for a blank row made from the last row,
    // existingMode for a row that was already there, a fresh copy included.
    const char *newMode;
    const char *existingMode;
    const char *formCaption;
    const char *typeLabel;
    const char *entryLabel;
    const char *valuesCaption;
    // Whether the dialog shows its RadioGroup_true and RadioGroup_logic; only conditions use them.
    bool radioGroups;
};

// texts() relies on this order, conditions at 0 and actions at 1.
const EntryListTexts kEntryLists[] = {
    {EntryKind::Condition, &Ui::EventsPage::ListView_triggers, "<< New Trigger >>",
     "Do you want delete all CONDITION events ??    ", " Delete All Condition Events ?", "CONDITION", "NEW_CONDITION",
     "condition", "  Event Trigger", "Trigger Type", "Trigger Condition", "  Trigger Variables  ", true},
    {EntryKind::Action, &Ui::EventsPage::ListView_action, "<< New Action >>",
     "Do you want delete all ACTION events ??    ", " Delete All Action Events ?", "ACTION", "NEW_ACTION", "action",
     "  Event Action", "Action Type", "Action", "  Action Variables  ", false},
};

const EntryListTexts &texts(EntryKind kind)
{
    return kEntryLists[kind == EntryKind::Condition ? 0 : 1];
}

// A blank row stands for a new entry while the dialog is open.
constexpr int kBlankValues = 11;

// Makes the row both current and selected, whatever was chosen before; null leaves the list
// without a choice.
void selectOnlyRow(QTreeWidget *list, QTreeWidgetItem *row)
{
    list->clearSelection();
    list->setCurrentItem(row);
    if (row)
        row->setSelected(true);
}

} // namespace

EventsPage::EventsPage(OpenProject &project, QWidget *parent) : QWidget(parent), m_project(project)
{
    setupUi(this);
    for (QTreeWidget *list : {ListView_events, ListView_triggers, ListView_action}) {
        // Column 0 is the caption. The columns after it hold the row's values and are never meant
        // to be seen.
        for (int column = 1; column < list->columnCount(); ++column)
            list->setColumnHidden(column, true);
        list->installEventFilter(this);
    }
    GroupBox61->hide();

    // OFF takes index 0, so an item's index is the delay itself: the index is what gets stored,
    // and it is set again when the event is shown.
    QStringList resetItems{QStringLiteral("OFF")};
    resetItems.append(numbers(1, 900));
    ComboBox_events_reset->addItems(resetItems);
    ComboBox_events_reset->setCurrentIndex(0);

    PopupMenu_EVENTS = new QMenu(this);
    PopupMenu_EVENTS->setObjectName(QStringLiteral("PopupMenu_EVENTS"));
    PopupMenu_EVENTS->addAction(Rename2);
    PopupMenu_EVENTS->addAction(CopyInsert1);
    PopupMenu_EVENTS->addSeparator();
    PopupMenu_EVENTS->addAction(Up1);
    PopupMenu_EVENTS->addAction(Down1);
    PopupMenu_EVENTS->addSeparator();
    PopupMenu_EVENTS->addAction(Delete4);
    PopupMenu_EVENTS->addAction(DeleteAll);
    // Enables the items for the current choice each time, just before the menu opens.
    connect(PopupMenu_EVENTS, &QMenu::aboutToShow, this, [this] { PopupMenu_EVENTSPopup(); });
    connect(ListView_events, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { PopupMenu_EVENTS->popup(ListView_events->viewport()->mapToGlobal(at)); });

    installListClick(ListView_events, [this] { ListView_eventsClick(); });
    connect(ListView_events, &QTreeWidget::itemDoubleClicked, this, [this] { ListView_eventsDblClick(); });
    connect(ListView_triggers, &QTreeWidget::itemDoubleClicked, this, [this] { ListView_triggersDblClick(); });
    connect(ListView_action, &QTreeWidget::itemDoubleClicked, this, [this] { ListView_actionDblClick(); });

    const struct {
        QAbstractButton *button;
        void (EventsPage::*handler)();
    } buttons[] = {
        {Button_events_rename, &EventsPage::Rename2Click},
        {Button_events_Copy, &EventsPage::Button_events_CopyClick},
        {Button_events_del, &EventsPage::Delete4Click},
        {Button_up, &EventsPage::Button_upClick},
        {ButtonDown, &EventsPage::ButtonDownClick},
        {Button_events_show, &EventsPage::Button_events_showClick},
        {Button_events_tr_copy, &EventsPage::Button_events_tr_copyClick},
        {Button_events_tr_del, &EventsPage::Button_events_tr_delClick},
        {Button_events_tr_delAll, &EventsPage::Button_events_tr_delAllClick},
        {Button_events_ac_copy, &EventsPage::Button_events_ac_copyClick},
        {Button_events_ac_del, &EventsPage::Button_events_ac_delClick},
        {Button_events_ac_delAll, &EventsPage::Button_events_ac_delAllClick},
        {Button17, &EventsPage::Button17Click},
    };
    for (const auto &b : buttons)
        connect(b.button, &QAbstractButton::clicked, this, b.handler);
    // Menu items and buttons share their handlers. Deleting all events is offered in the menu
    // only.
    const struct {
        QAction *item;
        void (EventsPage::*handler)();
    } items[] = {
        {Rename2, &EventsPage::Rename2Click}, {CopyInsert1, &EventsPage::Button_events_CopyClick},
        {Up1, &EventsPage::Button_upClick},   {Down1, &EventsPage::ButtonDownClick},
        {Delete4, &EventsPage::Delete4Click}, {DeleteAll, &EventsPage::DeleteAllClick},
    };
    for (const auto &i : items)
        connect(i.item, &QAction::triggered, this, i.handler);

    // "Execute Once" governs the reset time and Loop also when code sets it.
    connect(CheckBox_events_once, &QCheckBox::toggled, this, [this] { CheckBox_events_onceClick(); });
    connect(CheckBox_events_constand, &QCheckBox::toggled, this, [this] { CheckBox_events_constandClick(); });
    // activated comes only from the user, so this handler needs no focus test as the two
    // checkboxes do.
    connect(ComboBox_events_reset, &QComboBox::activated, this, [this] { ComboBox_events_resetClick(); });
}

void EventsPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Minimising and restoring the window sends spontaneous events; they neither read the file
    // again nor, in hideEvent, save it.
    if (!event->spontaneous())
        EVENTS_Show();
}

void EventsPage::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (!event->spontaneous())
        PageControl_EventsChanging();
}

// Watches the three lists for the Delete key. The key is not swallowed: the list still gets it
// afterwards, so moving by keyboard works as usual.
bool EventsPage::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (watched == ListView_events)
            ListView_eventsKeyDown(key);
        else if (watched == ListView_triggers)
            ListView_triggersKeyDown(key);
        else if (watched == ListView_action)
            ListView_actionKeyDown(key);
    }
    return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------
// The store

void EventsPage::projectReset()
{
    // The events belong to the map that is closed: saved to its own file,
    // never under the next map's name.
    SaveEventsFile();
    // Must come after the save: SaveEventsFile takes a list without events as the order to remove
    // the file.
    ListView_events->clear();
    m_store.close();
    // With no row left this empties the entry lists and hides the event's box.
    ListView_eventsClick();
}

void EventsPage::EVENTS_Show()
{
    // Edits not yet saved go to their own file before it is read again; edits
    // that could not be saved stay shown rather than be dropped.
    SaveEventsFile();
    if (m_store.Tag != 0)
        return;
    Dialogs &dialogs = Dialogs::instance();
    try {
        // Asked before anything is cleared. Without the catalogue the page stays as it was, since
        // neither conditions nor actions could be offered.
        if (!events::builtInCatalogue(QStringLiteral("N_EVENT")))
            return;
    } catch (const events::CatalogueError &e) {
        dialogs.messageBox(e.message(), QStringLiteral("  Events"), dlg::Buttons::Ok, dlg::Icon::Error);
        return;
    }
    WaitCursor wait;
    QDir().mkpath(events::eventsFolder());
    ListView_events->clear();
    m_store.close();
    // Without a project the list stays empty, even without the "<< New Event >>" row, so no event
    // can be made that has no file to go to.
    if (!m_project.projectRoot()) {
        ListView_eventsClick();
        return;
    }
    const QString path = events::storePath(m_project.projectFileName());
    try {
        m_store.open(path);
    } catch (const events::StoreError &e) {
        // The file stays as it is: a closed store is never saved or deleted.
        ListView_eventsClick();
        dialogs.messageBox(QStringLiteral("The events file \"%1\" cannot be read:\n%2")
                               .arg(QDir::toNativeSeparators(path), e.message()),
                           QStringLiteral("  Events"), dlg::Buttons::Ok, dlg::Icon::Error);
        return;
    }
    // Rows take the order of the elements in the store. They are collected first and added in one
    // go, with the row for new events last.
    QList<QTreeWidgetItem *> rows;
    for (const XmlNode &event : m_store.eventElements()) {
        const events::EventRow row = m_store.eventRow(event);
        rows.append(events::makeRow(row.caption, row.values));
    }
    rows.append(events::makeRow(kNewEvent));
    ListView_events->addTopLevelItems(rows);
    ListView_eventsClick();
    // The page has just been filled from the file, so nothing waits to be saved.
    m_store.Tag = 0;
}

// Writes or removes the file, but only when something changed. The list counts its last row too:
// with one event there are two rows and the store is written; with one row or none no event is
// left and the file is removed. A closed store touches no file.
void EventsPage::SaveEventsFile()
{
    if (m_store.Tag == 0)
        return;
    if (ListView_events->topLevelItemCount() > 1 && m_store.isOpen()) {
        QString error;
        if (!m_store.write(&error)) {
            // Still changed: the next leave tries again.
            Dialogs::instance().messageBox(QStringLiteral("The events were not saved to \"%1\" !\n%2")
                                               .arg(QDir::toNativeSeparators(m_store.path()), error),
                                           QStringLiteral("  Save failed !!"), dlg::Buttons::Ok, dlg::Icon::Error);
            return;
        }
    } else if (m_store.isOpen()) {
        // No event is left, so the map keeps no events file instead of an empty one.
        m_store.removeFile();
    }
    // Reached after a successful write, after a removal and when no store is open; a failed write
    // has returned above with the mark still set.
    m_store.Tag = 0;
}

void EventsPage::PageControl_EventsChanging()
{
    SaveEventsFile();
}

void EventsPage::EVENTS_Exit()
{}

// ---------------------------------------------------------------------------
// Events

QTreeWidgetItem *EventsPage::selectedEventRow() const
{
    // Gives null for no choice as well as for the last row, so callers need a single test for
    // both.
    QTreeWidgetItem *row = selectedRow(ListView_events);
    return row && !events::isLastRow(row) ? row : nullptr;
}

// The row knows its element only by name, such as "Ev_7". It is looked up again at each call, so
// no node is held across moves and removals.
XmlNode EventsPage::selectedEvent()
{
    const QTreeWidgetItem *row = selectedEventRow();
    return row ? m_store.root().findChild(events::rowValue(row, Element)) : XmlNode();
}

QList<events::EventRow> EventsPage::eventRows() const
{
    QList<events::EventRow> rows;
    // Leaves out the last row. An empty list gives -1, hence the qMax below; the loop then does
    // not run.
    const int count = ListView_events->topLevelItemCount() - 1;
    rows.reserve(qMax(0, count));
    for (int i = 0; i < count; ++i) {
        const QTreeWidgetItem *row = ListView_events->topLevelItem(i);
        rows.append({row->text(0), events::rowValues(row, EventValues)});
    }
    return rows;
}

QTreeWidget *EventsPage::entryList(EntryKind kind) const
{
    return this->*texts(kind).list;
}

// Shows the chosen event. Without a choice the controls return to their defaults and the box is
// hidden. Also called by code after the list has changed, as setting the current row does not come
// here.
void EventsPage::ListView_eventsClick()
{
    ListView_triggers->clear();
    ListView_action->clear();
    QTreeWidgetItem *row = selectedRow(ListView_events);
    if (!row) {
        GroupBox61->setTitle(QString());
        CheckBox_events_once->setChecked(true);
        ComboBox_events_reset->setCurrentIndex(0);
        GroupBox61->hide();
        CheckBox_events_constand->setChecked(false);
        return;
    }
    // The entry lists stay empty here, without even their rows for new entries, so nothing can be
    // added while no event is chosen.
    if (events::isLastRow(row))
        return;
    bool ok = false;
    const int delay = events::rowValue(row, Delay).toInt(&ok);
    // A stored "30" selects index 30; text that is not a number falls back to OFF.
    ComboBox_events_reset->setCurrentIndex(ok ? delay : 0);
    CheckBox_events_once->setChecked(events::rowValue(row, Once) == QLatin1String("1"));
    CheckBox_events_constand->setChecked(events::rowValue(row, Constant) == QLatin1String("1"));
    GroupBox61->setTitle(QStringLiteral("  ") + row->text(0) + QStringLiteral("  "));
    GroupBox61->show();

    XmlNode event = m_store.root().findChild(events::rowValue(row, Element));
    for (const EntryListTexts &list : kEntryLists) {
        QList<QTreeWidgetItem *> rows;
        const XmlNode container = event.findChild(QLatin1String(events::entryLayout(list.kind).container));
        for (XmlNode entry = container.firstChild(); entry; entry = entry.nextSibling()) {
            // An entry without children holds no values and gets no row.
            if (!entry.hasChildNodes())
                continue;
            QStringList values;
            // The Sub children fill the hidden columns in document order. copyEntry and
            // deleteEntry expect the entry's number in column value layout.values - 1, so neither
            // order nor count may change here.
            for (XmlNode value = entry.firstChild(); value; value = value.nextSibling())
                if (value.nodeName().startsWith(QLatin1String("Sub")))
                    values.append(value.text());
            rows.append(events::makeRow(entry.childText(QStringLiteral("VIEW")), values));
        }
        rows.append(events::makeRow(QLatin1String(list.lastRow)));
        (this->*list.list)->addTopLevelItems(rows);
    }
}

// Renames an event; on the last row it makes a new one. The number is taken from the store, the
// row and the element are both named after it, and then the name is asked for.
void EventsPage::ListView_eventsDblClick()
{
    QTreeWidgetItem *selected = selectedRow(ListView_events);
    if (!selected || !m_store.isOpen())
        return;
    if (!events::isLastRow(selected)) {
        Rename2Click();
        return;
    }
    const int n = m_store.takeEventNumber();
    const QString number = QString::number(n);
    ComboBox_events_reset->setCurrentIndex(0);
    CheckBox_events_constand->setChecked(false);
    CheckBox_events_once->setChecked(true);
    // The values follow the order of EventValue. For n = 5 they are Ev_5, then Once 1, and Delay,
    // Reset, Constant and Need 0, in line with the controls just set.
    QTreeWidgetItem *row = events::makeRow(QStringLiteral("EVENT_") + number,
                                           {QStringLiteral("Ev_") + number, QStringLiteral("1"), QStringLiteral("0"),
                                            QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")});
    // Goes in at the place of the last row, which moves down and stays last.
    ListView_events->insertTopLevelItem(ListView_events->indexOfTopLevelItem(selected), row);
    selectOnlyRow(ListView_events, row);
    // The element has to exist before the rename, which writes the name into it.
    m_store.appendEvent(n);
    // Cancelling this does not take the event back: it stays under its first caption, such as
    // EVENT_5.
    Rename2Click();
    // Set after the rename, so that the box shows the final name.
    GroupBox61->setTitle(QStringLiteral("  ") + row->text(0) + QStringLiteral("  "));
    GroupBox61->show();
    ListView_triggers->clear();
    ListView_action->clear();
    for (const EntryListTexts &list : kEntryLists)
        (this->*list.list)->addTopLevelItem(events::makeRow(QLatin1String(list.lastRow)));
}

void EventsPage::Rename2Click()
{
    QTreeWidgetItem *row = selectedEventRow();
    if (!row)
        return;
    QString name = row->text(0);
    if (!Dialogs::instance().inputQuery(QStringLiteral("EVENT Name Edit"), QStringLiteral("EVENT Name"), name))
        return;
    // An empty or unchanged name is dropped without a message; store and row stay untouched.
    if (name.isEmpty() || name == row->text(0))
        return;
    // child() adds NAME when the event lacks it; findChild() would not.
    m_store.root().child(events::rowValue(row, Element)).child(QStringLiteral("NAME")).setText(name);
    row->setText(0, name);
}

void EventsPage::Button_events_CopyClick()
{
    QTreeWidgetItem *row = selectedEventRow();
    if (!row)
        return;
    const QString name = QStringLiteral("Ev_") + QString::number(m_store.takeEventNumber());
    // The copy takes over every value except the element name, which must be its own: all later
    // changes find their element through it.
    QStringList values = events::rowValues(row, EventValues);
    values[Element] = name;
    QTreeWidgetItem *copy = events::makeRow(row->text(0), values);
    ListView_events->insertTopLevelItem(ListView_events->topLevelItemCount() - 1, copy);
    if (XmlNode source = m_store.root().findChild(events::rowValue(row, Element)))
        m_store.copyElement(source, name, source.nextSibling());
    selectOnlyRow(ListView_events, copy);
    // The lists show the event the next operations act on.
    ListView_eventsClick();
    Rename2Click();
}

void EventsPage::Delete4Click()
{
    QTreeWidgetItem *row = selectedEventRow();
    if (!row)
        return;
    // Has to come before the row is deleted, as the row holds the element's name.
    if (const XmlNode event = m_store.root().findChild(events::rowValue(row, Element)))
        m_store.root().removeChild(event);
    // Deleting the item also takes it out of the list.
    delete row;
    // Qt moves the current row to a neighbour when one is removed. Dropping the choice means that
    // another Delete does nothing until an event is chosen again.
    selectOnlyRow(ListView_events, nullptr);
    ListView_eventsClick();
}

void EventsPage::DeleteAllClick()
{
    // A single row is the one for new events: nothing to delete and nothing to ask.
    if (ListView_events->topLevelItemCount() < 2)
        return;
    if (Dialogs::instance().messageBox(QStringLiteral("Do you want delete all EVENTS ??    "),
                                       QStringLiteral(" Delete All Events ?"), dlg::Buttons::OkCancel,
                                       dlg::Icon::Warning)
        != dlg::Ok)
        return;
    // Delete4Click works on the selection, so each pass selects the first row. While more than one
    // row is left it is an event, never the last row.
    while (ListView_events->topLevelItemCount() > 1) {
        selectOnlyRow(ListView_events, ListView_events->topLevelItem(0));
        Delete4Click();
    }
}

void EventsPage::Button_upClick()
{
    QTreeWidgetItem *row = selectedEventRow();
    const int index = row ? ListView_events->indexOfTopLevelItem(row) : -1;
    // Covers both no event chosen (-1) and the first event, which has nowhere to go.
    if (index < 1)
        return;
    Button_up->setEnabled(false);
    QTreeWidgetItem *above = ListView_events->topLevelItem(index - 1);
    XmlNode root = m_store.root();
    const XmlNode event = root.findChild(events::rowValue(row, Element));
    const XmlNode other = root.findChild(events::rowValue(above, Element));
    if (event && other)
        m_store.moveBefore(event, other);
    // takeTopLevelItem hands the row over without deleting it, so the same item goes in again.
    // From A, B, C with C at index 2, taking it and inserting at 1 gives A, C, B.
    ListView_events->takeTopLevelItem(index);
    ListView_events->insertTopLevelItem(index - 1, row);
    // A row taken out loses its selection; without this the next click on the button would find no
    // event.
    selectOnlyRow(ListView_events, row);
    Button_up->setEnabled(true);
}

void EventsPage::ButtonDownClick()
{
    QTreeWidgetItem *row = selectedEventRow();
    const int index = row ? ListView_events->indexOfTopLevelItem(row) : -1;
    // The last event stands at count - 2, above the row for new events. With three events the
    // count is 4, so index 2 cannot move down.
    if (index < 0 || index >= ListView_events->topLevelItemCount() - 2)
        return;
    ButtonDown->setEnabled(false);
    QTreeWidgetItem *below = ListView_events->topLevelItem(index + 1);
    XmlNode root = m_store.root();
    const XmlNode event = root.findChild(events::rowValue(row, Element));
    const XmlNode other = root.findChild(events::rowValue(below, Element));
    if (event && other)
        m_store.moveAfter(event, other);
    ListView_events->takeTopLevelItem(index);
    // The row below has moved up by one in the meantime, so index + 1 puts this one behind it: A,
    // B, C with A at 0 becomes B, C and then B, A, C.
    ListView_events->insertTopLevelItem(index + 1, row);
    selectOnlyRow(ListView_events, row);
    ButtonDown->setEnabled(true);
}

void EventsPage::PopupMenu_EVENTSPopup()
{
    const bool eventSelected = selectedEventRow() != nullptr;
    for (QAction *item : PopupMenu_EVENTS->actions())
        item->setEnabled(eventSelected);
    // Needs an event in the list but none chosen, so it is set after the loop that follows the
    // selection.
    if (ListView_events->topLevelItemCount() > 1)
        DeleteAll->setEnabled(true);
}

void EventsPage::ListView_eventsKeyDown(int key)
{
    if (key == Qt::Key_Delete)
        Delete4Click();
}

void EventsPage::Button_events_showClick()
{
    // The list ends with "<< New Event >>": nothing to convert without an event.
    if (ListView_events->topLevelItemCount() < 2 || !m_store.isOpen())
        return;
    // The names are passed in the order of the rows as shown.
    QStringList names;
    for (const events::EventRow &row : eventRows())
        names.append(row.values.value(Element));
    XmlNode root = m_project.projectRoot();
    // Reading the designer's name adds the element, empty, when it is missing.
    const events::ScriptHeader header{ApplicationTitle, m_project.missionName(), m_project.projectBaseName(),
                                      root.isNull() ? QString() : root.childText(element::DESIGNER_NAME)};
    const QStringList lines = events::eventsScript(m_store.root(), names, header);
    EditorOutput out;
    out.showEditor(events::scriptText(lines), scripts::zrcFileSetting(scripts::zrcFile(m_project.projectPath())));
}

// ---------------------------------------------------------------------------
// Flags

void EventsPage::storeFlag(const QString &name, int value, const QString &text)
{
    // name is the child of the event's element, value the hidden column. Both are written, since
    // ListView_eventsClick shows the flags from the row and not from the store.
    QTreeWidgetItem *row = selectedEventRow();
    XmlNode event = selectedEvent();
    if (!row || !event)
        return;
    event.child(name).setText(text);
    events::setRowValue(row, value, text);
}

void EventsPage::CheckBox_events_onceClick()
{
    const bool once = CheckBox_events_once->isChecked();
    // Switches the controls only; the stored delay and constant keep their values while the box is
    // off.
    for (QWidget *control : {static_cast<QWidget *>(ComboBox_events_reset), static_cast<QWidget *>(Label100),
                             static_cast<QWidget *>(CheckBox_events_constand)})
        control->setEnabled(once);
    // Only the user's change is stored; the page sets the box as it shows an event.
    if (CheckBox_events_once->hasFocus())
        storeFlag(QStringLiteral("once"), Once, once ? QStringLiteral("1") : QStringLiteral("0"));
}

void EventsPage::ComboBox_events_resetClick()
{
    const int index = ComboBox_events_reset->currentIndex();
    if (index < 0)
        return;
    // One choice makes two flags: index 30 stores delay "30" and reset "1", OFF stores "0" for
    // both.
    storeFlag(QStringLiteral("delay"), Delay, QString::number(index));
    storeFlag(QStringLiteral("reset"), Reset, index == 0 ? QStringLiteral("0") : QStringLiteral("1"));
}

void EventsPage::CheckBox_events_constandClick()
{
    // The same focus test as for "Execute Once": showing another event sets this box too and must
    // not write to the store.
    if (CheckBox_events_constand->hasFocus())
        storeFlag(QStringLiteral("constant"), Constant,
                  CheckBox_events_constand->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

// ---------------------------------------------------------------------------
// Conditions and actions

int EventsPage::openEntryDialog(EntryKind kind)
{
    const EntryListTexts &t = texts(kind);
    QTreeWidget *list = this->*t.list;
    QTreeWidgetItem *row = selectedRow(list);
    if (!row || !selectedEvent() || !Form_Events)
        return QDialog::Rejected;
    // Has to be known before the blank row goes in, because from then on the chosen row is no
    // longer the last one.
    const bool isNew = events::isLastRow(row);
    if (isNew) {
        // Fills every hidden column with "-1", so that none of them reads as empty.
        QTreeWidgetItem *blank = events::makeRow(QString(), QStringList(kBlankValues, QStringLiteral("-1")));
        list->insertTopLevelItem(list->indexOfTopLevelItem(row), blank);
        selectOnlyRow(list, blank);
    }
    TForm_Events *dialog = Form_Events;
    // One dialog serves conditions and actions. All that differs is set at each opening, or it
    // would keep what the other kind left behind.
    dialog->FPage = this;
    dialog->FEntryKind = QLatin1String(t.entryKind);
    dialog->FEntryMode = QLatin1String(isNew ? t.newMode : t.existingMode);
    dialog->setWindowTitle(QLatin1String(t.formCaption));
    dialog->Label1_events->setText(QLatin1String(t.typeLabel));
    dialog->Label2_events->setText(QLatin1String(t.entryLabel));
    dialog->GroupBox_Var->setTitle(QLatin1String(t.valuesCaption));
    dialog->RadioGroup_true->setVisible(t.radioGroups);
    dialog->RadioGroup_logic->setVisible(t.radioGroups);
    return Dialogs::instance().showModal(dialog);
}

void EventsPage::ListView_triggersDblClick()
{
    openEntryDialog(EntryKind::Condition);
}

void EventsPage::ListView_actionDblClick()
{
    openEntryDialog(EntryKind::Action);
}

// Clones the chosen entry under a number of its own and opens the dialog on the copy. The row is
// only kept when the dialog is accepted.
void EventsPage::copyEntry(EntryKind kind)
{
    QTreeWidget *list = entryList(kind);
    QTreeWidgetItem *row = selectedRow(list);
    const XmlNode event = selectedEvent();
    if (!row || events::isLastRow(row) || !event)
        return;
    const events::EntryLayout &layout = events::entryLayout(kind);
    const int number = m_store.takeEntryNumber(kind, event.findChild(QLatin1String(layout.container)));
    QTreeWidgetItem *copy = row->clone();
    // The number is the last value and names the entry's element. Left as cloned, it would still
    // point at the original, and deleting the copy would remove the original's element.
    events::setRowValue(copy, layout.values - 1, QString::number(number));
    list->insertTopLevelItem(list->topLevelItemCount() - 1, copy);
    // openEntryDialog works on the selected row. The copy is not the last row, so it opens as an
    // existing entry and no blank row is added.
    selectOnlyRow(list, copy);
    // The row may have left the list while the dialog was open; only one that is still there may
    // be deleted here.
    if (openEntryDialog(kind) != QDialog::Accepted && list->indexOfTopLevelItem(copy) >= 0)
        delete copy; // nothing was stored for it; the number stays given out
}

void EventsPage::Button_events_tr_copyClick()
{
    copyEntry(EntryKind::Condition);
}

void EventsPage::Button_events_ac_copyClick()
{
    copyEntry(EntryKind::Action);
}

void EventsPage::deleteEntry(EntryKind kind)
{
    QTreeWidget *list = entryList(kind);
    QTreeWidgetItem *row = selectedRow(list);
    XmlNode event = selectedEvent();
    if (!row || events::isLastRow(row) || !event)
        return;
    const events::EntryLayout &layout = events::entryLayout(kind);
    XmlNode container = event.findChild(QLatin1String(layout.container));
    // The element's name is the layout's prefix followed by the number in the row's last value, so
    // entry 4 is looked up as the prefix with "4" behind it.
    if (const XmlNode entry =
            container.findChild(QLatin1String(layout.prefix) + events::rowValue(row, layout.values - 1)))
        container.removeChild(entry);
    delete row;
    // Only the row for new entries is left: the container goes as well, so an event without
    // entries of this kind carries no empty element.
    if (list->topLevelItemCount() == 1 && container)
        event.removeChild(container);
}

void EventsPage::Button_events_tr_delClick()
{
    deleteEntry(EntryKind::Condition);
}

void EventsPage::Button_events_ac_delClick()
{
    deleteEntry(EntryKind::Action);
}

void EventsPage::deleteAllEntries(EntryKind kind)
{
    QTreeWidget *list = entryList(kind);
    if (list->topLevelItemCount() < 2)
        return;
    const EntryListTexts &t = texts(kind);
    if (Dialogs::instance().messageBox(QLatin1String(t.question), QLatin1String(t.caption), dlg::Buttons::OkCancel,
                                       dlg::Icon::Warning)
        != dlg::Ok)
        return;
    // deleteEntry works on the selection, so the first row is chosen each time; the loop ends when
    // only the last row remains. The final pass also removes the container.
    while (list->topLevelItemCount() >= 2) {
        selectOnlyRow(list, list->topLevelItem(0));
        deleteEntry(kind);
    }
}

void EventsPage::Button_events_tr_delAllClick()
{
    deleteAllEntries(EntryKind::Condition);
}

void EventsPage::Button_events_ac_delAllClick()
{
    deleteAllEntries(EntryKind::Action);
}

void EventsPage::ListView_triggersKeyDown(int key)
{
    if (key == Qt::Key_Delete)
        Button_events_tr_delClick();
}

void EventsPage::ListView_actionKeyDown(int key)
{
    if (key == Qt::Key_Delete)
        Button_events_ac_delClick();
}

// ---------------------------------------------------------------------------
// The message list

void EventsPage::Button17Click()
{
    const QString path = events::messageListPath();
    Dialogs &dialogs = Dialogs::instance();
    // A folder of that name counts as missing too.
    if (!QFileInfo(path).isFile()) {
        dialogs.messageBox(QStringLiteral("No Message exist !              "),
                           QStringLiteral("  Message doesn't exist !!!"), dlg::Buttons::Ok, dlg::Icon::Error);
        return;
    }
    QString error;
    // Only a failure is reported, with the reason that the call gives.
    if (!Shell::instance().openDocument(path, &error))
        dialogs.messageBox(QStringLiteral("The message list \"%1\" could not be opened.\n%2")
                               .arg(QDir::toNativeSeparators(path), error),
                           QStringLiteral("  Message Edit"), dlg::Buttons::Ok, dlg::Icon::Error);
}
