/*
 * Gives tree widgets used as flat lists their common behaviour: cell texts, quiet bulk updates,
 * selection reading, click handling, sorting, searching and filtering. Sorting and filtering take
 * the rows out and put them back, which drops the selection and the current row, so both are noted
 * before and restored through the selection model. ListSelectionWatch turns mouse and key input
 * into runs of a click handler; selections made by code do not trigger it, so the code that makes
 * them runs the handler itself. The sort column and direction are global, not kept per list.
 */
#include "core/helpers/listviews.h"

#include "core/platform/dialogs.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelection>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QSet>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <algorithm>
#include <cstring>

// A row outside a list has no view to tell. While the model's signals are blocked the emit would
// be lost, so the index look-up is spared; ListTextUpdate reports the whole list when it ends.
void tellCellChanged(QTreeWidgetItem *row, int column)
{
    QTreeWidget *view = row->treeWidget();
    if (!view || view->model()->signalsBlocked())
        return;
    const QModelIndex index = view->indexFromItem(row, column);
    emit view->model()->dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
}

namespace {

// What setTextAlignment(column, Qt::AlignCenter) leaves in a cell.
const QVariant &centred()
{
    // Read back from a real cell, so the variant has the very type that setTextAlignment stores.
    // Built once and shared by the rows.
    static const QVariant value = [] {
        QTreeWidgetItem cell;
        cell.setTextAlignment(0, Qt::AlignCenter);
        return cell.data(0, Qt::TextAlignmentRole);
    }();
    return value;
}

} // namespace

QVariant TextRow::data(int column, int role) const
{
    if (role == Qt::TextAlignmentRole && (column == 2 || column == 4)) {
        // Centred in every row without a role list a row for it; an
        // alignment set otherwise is the base's.
        const QVariant set = QTreeWidgetItem::data(column, role);
        return set.isValid() ? set : centred();
    }
    return OwnTextsRow::data(column, role);
}

// Only a view of the bytes is queued: the text and the row must both live until finish(). False
// tells the caller that an empty text was not queued.
bool SharedRowTexts::add(TextRow *row, int column, std::string_view utf8)
{
    if (utf8.empty())
        return false;
    m_cells.push_back({row, column, utf8});
    m_size += qsizetype(utf8.size());
    return true;
}

// Joins the queued texts in one buffer and gives each cell its range: "ab" and "cde" become 0 to 2
// and 2 to 5 of five bytes. The buffer is filled before the first cell gets it, because writing
// after a copy was taken would detach and duplicate it.
void SharedRowTexts::finish()
{
    QByteArray buffer(m_size, Qt::Uninitialized);
    qsizetype at = 0;
    for (const Cell &cell : m_cells) {
        std::memcpy(buffer.data() + at, cell.utf8.data(), cell.utf8.size());
        at += qsizetype(cell.utf8.size());
    }
    at = 0;
    for (const Cell &cell : m_cells) {
        const auto size = qsizetype(cell.utf8.size());
        cell.row->presetUtf8(cell.column, buffer, int(at), int(at + size));
        at += size;
    }
    m_cells.clear();
    m_size = 0;
}

// Shared by the lists that sort through ListView_AI_OverviewColumnClick. The direction flips after
// each such sort, whichever column was clicked.
int SortColumn = 0;
bool SortInverted = false;

// Earlier states are remembered, so nested guards leave the outer one in force. Only the list's
// own signals are blocked: the model's still reach the view and the selection, which must follow
// rows being removed and added.
ListUpdate::ListUpdate(QWidget *list)
    : m_list(list), m_blocked(list->blockSignals(true)), m_updates(list->updatesEnabled())
{
    m_list->setUpdatesEnabled(false);
}

ListUpdate::~ListUpdate()
{
    m_list->setUpdatesEnabled(m_updates);
    m_list->blockSignals(m_blocked);
}

// Silences the model itself, so only texts may change during its life. Rows added or removed
// meanwhile would go unnoticed by the view.
ListTextUpdate::ListTextUpdate(QTreeWidget *list) : m_list(list), m_blocked(list->model()->blockSignals(true))
{}

ListTextUpdate::~ListTextUpdate()
{
    QAbstractItemModel *model = m_list->model();
    model->blockSignals(m_blocked);
    // An outer guard is still active and will report the change when it ends.
    if (m_blocked)
        return;
    const int rows = model->rowCount();
    const int columns = model->columnCount();
    if (rows > 0 && columns > 0)
        emit model->dataChanged(model->index(0, 0), model->index(rows - 1, columns - 1));
}

void setReportStyle(QTreeWidget *list, QAbstractItemView::SelectionMode mode)
{
    list->setRootIsDecorated(false);
    // Spares the view measuring every row, on the condition that all rows really have the same
    // height.
    list->setUniformRowHeights(true);
    list->setSelectionMode(mode);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setAllColumnsShowFocus(true);
}

namespace {
// The selected top-level row numbers in list order, from the selection's
// ranges: the cost follows the selection, not the length of the list.
QList<int> selectedRowNumbers(const QTreeWidget *list)
{
    QList<int> numbers;
    const QItemSelectionModel *model = list->selectionModel();
    if (!model)
        return numbers;
    const QItemSelection selection = model->selection();
    for (const QItemSelectionRange &range : selection) {
        if (range.parent().isValid())
            continue;
        for (int row = range.top(); row <= range.bottom(); ++row)
            numbers << row;
    }
    // Ranges come in no fixed order and a row can appear in several: 5 to 6 followed by 2 to 3
    // must give 2, 3, 5, 6.
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    return numbers;
}
} // namespace

QList<QTreeWidgetItem *> selectedRows(const QTreeWidget *list)
{
    QList<QTreeWidgetItem *> rows;
    const QList<int> numbers = selectedRowNumbers(list);
    rows.reserve(numbers.size());
    for (int number : numbers)
        if (QTreeWidgetItem *item = list->topLevelItem(number))
            rows << item;
    return rows;
}

namespace {

// Runs a list's click handler for its mouse clicks and whenever the user has
// changed its selection, by any button or key, once that selection settled:
// - a release: after the list handled it, so the selection it settles on the
//   release (a click beside the rows, on one of several selected rows) counts;
// - a press whose release the list never gets (the right button opens the
//   popup, which takes the release): at the popup's request, before it shows;
// - a key: once the list handled the key press, or at its release at the
//   latest.
// Selections made by code do not count.
class ListSelectionWatch : public QObject {
public:
    // Mouse events arrive at the viewport and keys at the list, hence two filters. The connection
    // holds for the selection model the list has now; one set later would not be watched.
    ListSelectionWatch(QTreeWidget *list, std::function<void()> handler, Qt::MouseButtons buttons)
        : QObject(list), m_list(list), m_viewport(list->viewport()), m_handler(std::move(handler)), m_buttons(buttons)
    {
        list->viewport()->installEventFilter(this);
        list->installEventFilter(this);
        connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
            if (m_mouseInput || m_keyInput)
                m_changed = true;
        });
    }

    // The selection has been taken care of by the caller (select all).
    void forgetChange() { m_changed = false; }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_viewport)
            return viewportEvent(watched, event);
        if (watched == m_list)
            keyEvent(event);
        return QObject::eventFilter(watched, event);
    }

private:
    bool viewportEvent(QObject *watched, QEvent *event)
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            // A press starts a new gesture and drops any change left from before. Events arriving
            // while a release is being delivered are not counted as one.
            if (!m_delivering) {
                m_mouseInput = true;
                m_changed = false;
            }
            return false;
        // Runs the handler only if the selection changed, and before the list sees the request, so
        // a popup finds the handler's work done.
        case QEvent::ContextMenu: settle(false); return false;
        case QEvent::MouseButtonRelease: {
            if (m_delivering)
                return false;
            const Qt::MouseButton button = static_cast<QMouseEvent *>(event)->button();
            const QPointer<QObject> alive(this);
            // The release is sent again from here, and the flag lets it pass this filter. The list
            // thus settles its selection before the handler runs.
            m_delivering = true;
            QCoreApplication::sendEvent(watched, event);
            // Handling the release may have destroyed the list and this watch with it; no member
            // may be touched then.
            if (!alive)
                return true;
            m_delivering = false;
            // A button from m_buttons runs the handler even when the selection stayed the same;
            // other buttons need a change.
            settle(bool(m_buttons & button));
            event->accept();
            // The list has already had this event; returning false would deliver it twice.
            return true;
        }
        default: return false;
        }
    }

    void keyEvent(QEvent *event)
    {
        if (event->type() == QEvent::KeyPress) {
            m_keyInput = true;
            // This filter sees the key before the list does, so the check is queued until after
            // the list's turn. One pending call is enough for repeated presses, and it is dropped
            // if the watch is destroyed first.
            if (!m_keyDonePosted) {
                m_keyDonePosted = true;
                QMetaObject::invokeMethod(
                    this,
                    [this] {
                        m_keyDonePosted = false;
                        keyDone();
                    },
                    Qt::QueuedConnection);
            }
        } else if (event->type() == QEvent::KeyRelease) {
            keyDone();
        }
    }

    // Reached from the queued call and from the key release; whichever comes first does the work
    // and the other returns at once.
    void keyDone()
    {
        if (!m_keyInput)
            return;
        m_keyInput = false;
        // A mouse gesture under way settles the selection at its end.
        if (m_changed && !m_mouseInput)
            run();
    }

    void settle(bool click)
    {
        m_mouseInput = false;
        if (click || m_changed)
            run();
    }

    void run()
    {
        // Cleared before the call, so a handler that opens a dialog leaves no pending change for
        // events processed meanwhile.
        m_changed = false;
        if (m_handler)
            m_handler();
    }

    QTreeWidget *m_list;
    // Kept, not asked for: the viewport's last events come while the list is
    // destroyed and no scroll area any more.
    QWidget *m_viewport;
    std::function<void()> m_handler;
    Qt::MouseButtons m_buttons;
    // True while the release is being sent again.
    bool m_delivering = false;
    // Set by a press, cleared when the gesture settles at the release or the popup request.
    bool m_mouseInput = false;
    bool m_keyInput = false;
    bool m_keyDonePosted = false;
    // The selection changed during mouse or key input and the handler has not yet run for it.
    bool m_changed = false;
};

// Searches the list's direct children, where the constructor places the watch. Null when
// installListClick was not called for this list.
ListSelectionWatch *selectionWatchOf(QTreeWidget *list)
{
    for (QObject *child : list->children())
        if (auto *watch = dynamic_cast<ListSelectionWatch *>(child))
            return watch;
    return nullptr;
}

} // namespace

// The list owns the watch. A second call adds another watch beside the first, so both handlers
// would run.
void installListClick(QTreeWidget *list, std::function<void()> clickHandler, Qt::MouseButtons buttons)
{
    new ListSelectionWatch(list, std::move(clickHandler), buttons);
}

// Finds the topmost selected row from the range tops alone, without listing or sorting the
// selection.
QTreeWidgetItem *selectedRow(const QTreeWidget *list)
{
    const QItemSelectionModel *model = list->selectionModel();
    if (!model)
        return nullptr;
    int first = -1;
    const QItemSelection selection = model->selection();
    for (const QItemSelectionRange &range : selection)
        if (!range.parent().isValid() && (first < 0 || range.top() < first))
            first = range.top();
    return first < 0 ? nullptr : list->topLevelItem(first);
}

// Moving the current cell to column 0 fires this signal again, and the column test ends it there.
// NoUpdate leaves the selection alone.
void keepFirstColumnCurrent(QTreeWidget *list)
{
    QItemSelectionModel *model = list->selectionModel();
    QObject::connect(model, &QItemSelectionModel::currentChanged, list, [model](const QModelIndex &current) {
        if (current.isValid() && current.column() != 0)
            model->setCurrentIndex(current.siblingAtColumn(0), QItemSelectionModel::NoUpdate);
    });
}

namespace {

// Takes Ctrl+A from the list, so that the handler runs once for the whole selection.
class SelectAllFilter : public QObject {
public:
    SelectAllFilter(QTreeWidget *list, std::function<void()> clickHandler)
        : QObject(list), m_list(list), m_clickHandler(std::move(clickHandler))
    {}

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        const Qt::KeyboardModifiers mods = key->modifiers();
        // Alt is excluded because AltGr can arrive as Ctrl+Alt; Shift makes no difference.
        if (key->key() != Qt::Key_A || !(mods & Qt::ControlModifier) || (mods & Qt::AltModifier))
            return false;
        const auto mode = m_list->selectionMode();
        if (mode != QAbstractItemView::MultiSelection && mode != QAbstractItemView::ExtendedSelection)
            return false;
        m_list->selectAll();
        if (m_clickHandler) {
            m_clickHandler();
            // The watch may have seen this key press first and noted the change; without this it
            // would run its handler again for the same selection. Lacking a handler here, the
            // watch keeps its note and runs its own.
            if (ListSelectionWatch *watch = selectionWatchOf(m_list))
                watch->forgetChange();
        }
        return true;
    }

private:
    QTreeWidget *m_list;
    std::function<void()> m_clickHandler;
};

} // namespace

void installSelectAll(QTreeWidget *list, std::function<void()> clickHandler)
{
    list->installEventFilter(new SelectAllFilter(list, std::move(clickHandler)));
}

// Compares by character code, so "10" comes before "9" and "Z" before "a". Inverting swaps the
// operands, which keeps equal keys equal.
int ListView_AI_OverviewCompare(const QTreeWidgetItem *a, const QTreeWidgetItem *b)
{
    // text() of a column the row does not have is empty.
    const QString keyA = a->text(SortColumn);
    const QString keyB = b->text(SortColumn);
    return SortInverted ? QString::compare(keyB, keyA, Qt::CaseSensitive)
                        : QString::compare(keyA, keyB, Qt::CaseSensitive);
}

void ListView_AI_OverviewColumnClick(QTreeWidget *list, int column)
{
    SortColumn = column;

    // QTreeWidget::sortItems compares with the locale; the lists sort by code
    // instead, so the rows are taken out, sorted and put back. The list's own
    // signals stay quiet: the rows only move, the selection stays as it was.
    QTreeWidgetItem *current = list->currentItem();
    // Must be read before the rows are taken out, since that empties the selection.
    const QList<QTreeWidgetItem *> selected = selectedRows(list);
    {
        const QSignalBlocker blocker(list);
        QTreeWidgetItem *root = list->invisibleRootItem();
        QList<QTreeWidgetItem *> rows = root->takeChildren();
        // Stable, so rows with equal keys keep their previous order in both directions; sorting by
        // one column and then another nests the two.
        std::stable_sort(rows.begin(), rows.end(), [](const QTreeWidgetItem *a, const QTreeWidgetItem *b) {
            return ListView_AI_OverviewCompare(a, b) < 0;
        });
        root->addChildren(rows);

        if (current)
            list->selectionModel()->setCurrentIndex(list->indexFromItem(current), QItemSelectionModel::NoUpdate);
        QItemSelection selection;
        for (const QTreeWidgetItem *item : selected) {
            const QModelIndex index = list->indexFromItem(item);
            // One cell per row is enough: the Rows flag below widens it to the full row.
            selection.select(index, index);
        }
        list->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }

    SortInverted = !SortInverted;
}

void installColumnSort(QTreeWidget *list)
{
    // Qt's own sorting would compete with the order made here. Switching it off also makes the
    // header unclickable, so the next line must follow it.
    list->setSortingEnabled(false);
    list->header()->setSectionsClickable(true);
    QObject::connect(list->header(), &QHeaderView::sectionClicked, list,
                     [list](int column) { ListView_AI_OverviewColumnClick(list, column); });
}

// One ID goes to the clipboard bare ("12"), several each with a line end ("12\r\n15\r\n"). Without
// a selection the clipboard keeps its content.
void ListView_Events_ZRC_working_OBJECTClick(QTreeWidget *list, bool dontPutIdsToClipboard)
{
    const QList<QTreeWidgetItem *> rows = selectedRows(list);
    if (rows.isEmpty() || dontPutIdsToClipboard)
        return;
    QString text;
    if (rows.size() == 1) {
        text = rows.first()->text(0);
    } else {
        for (const QTreeWidgetItem *row : rows)
            text += row->text(0) + QStringLiteral("\r\n");
    }
    QGuiApplication::clipboard()->setText(text);
}

namespace {

void makeSelectedItem(QTreeWidget *list, QTreeWidgetItem *row)
{
    list->clearSelection();
    list->selectionModel()->setCurrentIndex(list->indexFromItem(row),
                                            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    list->scrollToItem(row);
}

} // namespace

// Walks the rows from the top. A row whose ID equals the text ends the search; one whose column 1
// merely contains it is shown and the user is asked whether to go on. Cancelling the input still
// runs the click handler, an empty input does not.
void SearchbyID1Click(QTreeWidget *list, const std::function<void()> &clickHandler)
{
    if (!list || list->topLevelItemCount() == 0)
        return;
    const auto click = [&clickHandler] {
        if (clickHandler)
            clickHandler();
    };

    QString text;
    const QString caption = QStringLiteral(" ID / ") + list->headerItem()->text(1) + QStringLiteral(" STRING");
    if (!Dialogs::instance().inputQuery(caption, QStringLiteral("ID Number or String"), text)) {
        click();
        return;
    }
    if (text.isEmpty())
        return;
    text = text.toLower();

    // The click handler may rebuild the list; a guard keeps the walk safe.
    QPointer<QTreeWidget> guard(list);
    bool found = false;
    for (int i = 0; guard && i < list->topLevelItemCount(); ++i) {
        QTreeWidgetItem *row = list->topLevelItem(i);
        if (row->text(0) == text) {
            makeSelectedItem(list, row);
            click();
            found = true;
            break;
        }
        if (row->text(1).toLower().contains(text)) {
            // Built before the click handler runs, because the handler may delete this row.
            const QString question =
                QStringLiteral(" ") + row->text(0) + QStringLiteral("  ") + row->text(1) + QStringLiteral("     ");
            makeSelectedItem(list, row);
            click();
            if (Dialogs::instance().messageBox(question, QStringLiteral("  Next ?  "), dlg::Buttons::OkCancel,
                                               dlg::Icon::Question)
                == dlg::Cancel) {
                // Stopping at a shown row counts as found and suppresses the closing message.
                found = true;
                break;
            }
        }
    }
    if (!found)
        Dialogs::instance().showMessage(QStringLiteral("nothing more found !  "));
    if (guard)
        click();
}

// The current row is moved without touching the selection, then selected by itself.
void selectOnly(QTreeWidget *list, QTreeWidgetItem *row)
{
    list->clearSelection();
    list->setCurrentItem(row, 0, QItemSelectionModel::NoUpdate);
    row->setSelected(true);
}

// Only list rows are deleted; the project is not touched. The whole text of column 4 must match,
// so a row in "A B " is dropped when "A " was selected, and a selected row without a group keeps
// the rows without one.
void SameGroupFilter(QTreeWidget *list)
{
    const QTreeWidgetItem *selected = selectedRow(list);
    if (!selected)
        return;
    const QString groups = selected->text(4);
    QList<QTreeWidgetItem *> keptSelected;
    QTreeWidgetItem *current = list->currentItem();
    {
        ListUpdate update(list);
        const QList<QTreeWidgetItem *> wasSelected = selectedRows(list);
        QSet<const QTreeWidgetItem *> selectedSet(wasSelected.begin(), wasSelected.end());
        QTreeWidgetItem *root = list->invisibleRootItem();
        QList<QTreeWidgetItem *> rows = root->takeChildren();
        QList<QTreeWidgetItem *> kept;
        kept.reserve(rows.size());
        for (QTreeWidgetItem *row : rows) {
            if (row->text(4) == groups) {
                kept << row;
                if (selectedSet.contains(row))
                    keptSelected << row;
            } else {
                // Forgotten before the row is deleted, so the restore below never uses a dangling
                // pointer.
                if (row == current)
                    current = nullptr;
                delete row;
            }
        }
        root->addChildren(kept);
        if (current)
            list->selectionModel()->setCurrentIndex(list->indexFromItem(current), QItemSelectionModel::NoUpdate);
        QItemSelection selection;
        for (QTreeWidgetItem *row : keptSelected) {
            const QModelIndex index = list->indexFromItem(row);
            selection.select(index, index);
        }
        // The topmost selected row matches its own text, so at least that one is selected again.
        list->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
}
