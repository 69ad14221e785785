/*
 * Runs two tool dialogs that keep their data in files: one edits named text snippets, the other a
 * to-do list tied to the open script. Both load when they are really shown and finish when they
 * are really hidden, through their showEvent and hideEvent overrides. The snippet window keeps
 * only names in its list box and reads the file again before each change, so a body goes to disk
 * when the editor loses focus. The to-do window holds its items in its tree rows and writes them
 * as a whole on closing. Both reach the main window through mainForm.
 */
#include "script_editor/sideforms.h"

#include "script_editor/completion.h"
#include "script_editor/customsnippets.h"
#include "script_editor/memo.h"
#include "script_editor/quilletlists.h"
#include "script_editor/tform1.h"
#include "script_editor/wordcompletion.h"
#include "script_editor/zrclexer.h"

#include "core/helpers/widgets.h"
#include "core/platform/dialogs.h"
#include "core/platform/paths.h"
#include "core/platform/textfile.h"
#include "ui_quillet_edit_ownstaff.h"
#include "ui_quillet_todo.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFocusEvent>
#include <QStyledItemDelegate>

namespace quillet {

namespace {

// Shared by the file helpers and the to-do window, so that failures look alike wherever they
// occur.
void reportError(const QString &error)
{
    Dialogs::instance().messageBox(error, ApplicationTitle, dlg::Buttons::Ok, dlg::Icon::Error);
}

// Focus that leaves for a popup or another window for a moment does not
// count as entering or leaving.
bool countsAsFocusChange(QEvent *event)
{
    // The cast is valid only for FocusIn and FocusOut events; eventFilter tests the type before it
    // calls this.
    const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
    return reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason;
}

// Prefers the parent when it is a TForm1 and falls back to the global Form1. The result can be
// null, so callers test it.
TForm1 *mainForm(QWidget *parent)
{
    if (auto *form = qobject_cast<TForm1 *>(parent))
        return form;
    return Form1;
}

} // namespace

bool readCustomFile(QStringList &lines)
{
    // A missing file is an empty list and a success, which lets the first entry be added. The list
    // is cleared because the caller may pass one that already holds lines.
    if (!QFileInfo::exists(CustomDatPath)) {
        lines.clear();
        return true;
    }
    QString error;
    if (textfile::readLines(CustomDatPath, lines, &error))
        return true;
    reportError(error);
    return false;
}

// Callers that also change the list box write first and stop on false, so the box does not show a
// change that the file lacks.
bool writeCustomFile(const QStringList &lines)
{
    QString error;
    if (textfile::writeLines(CustomDatPath, lines, &error))
        return true;
    reportError(error);
    return false;
}

// The custom snippets window.

TForm_Edit_ownStaff::TForm_Edit_ownStaff(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::QuilletEditOwnStaff>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    if (parent)
        setPalette(parent->palette());
    // The widgets from setupUi must exist before this point, as the completion, the event filter
    // and the connections all refer to them.
    ui->AdvMemo1->setShowGutter(false);
    loadQuilletList(QStringLiteral("COMMAND"), m_commandWords);
    loadQuilletList(QStringLiteral("CONDITION"), m_conditionWords);
    WordCompletion::Settings settings;
    // The candidates are asked for through this callback, so they follow the line being edited and
    // not the state at construction.
    settings.entries = [this] { return AdvMemo1BeforeAutoCompletion(); };
    settings.height = [](int n, int pointSize) { return completionListHeight(n, pointSize, -1); };
    settings.hintDelayMs = 5000;
    settings.corrections = SnippetCorrections;
    settings.correctionCount = 1;
    m_completion = new WordCompletion(ui->AdvMemo1, settings);
    // Focus changes of the editor arrive in eventFilter, which is what triggers saving the
    // snippet.
    ui->AdvMemo1->installEventFilter(this);
    connect(ui->EditListBox1, &QListWidget::itemSelectionChanged, this, [this] { EditListBox1SelChange(); });
    connect(ui->Button_new, &QPushButton::clicked, this, [this] { Button_newClick(); });
    connect(ui->Button_delete, &QPushButton::clicked, this, [this] { Button_deleteClick(); });
    connect(ui->Button_ok, &QPushButton::clicked, this, &QDialog::accept);
    FormCreate();
    fixWindowSize(this);
}

TForm_Edit_ownStaff::~TForm_Edit_ownStaff() = default;

// Gives the main window the entry names already at construction, before this dialog is first
// shown. If the file cannot be read, the names held there stay as they are.
void TForm_Edit_ownStaff::FormCreate()
{
    QStringList lines;
    if (!readCustomFile(lines))
        return;
    if (TForm1 *form = mainForm(parentWidget()))
        form->setCustomNames(customEntryNames(lines));
}

void TForm_Edit_ownStaff::addVariableWord(const QString &word)
{
    ui->AdvMemo1->zrcLexer()->addVariableWord(word);
}

// A current row need not be selected, so both are tested. Without a selection the result is a null
// string, and callers test isNull for it.
QString TForm_Edit_ownStaff::selectedName() const
{
    const QListWidgetItem *item = ui->EditListBox1->currentItem();
    return item && item->isSelected() ? item->text() : QString();
}

void TForm_Edit_ownStaff::clearText()
{
    ui->AdvMemo1->loadLines({});
}

void TForm_Edit_ownStaff::FormShow()
{
    {
        // Without the blocker, emptying the list could signal a selection change and run
        // EditListBox1SelChange in the middle of the reset.
        const QSignalBlocker blocker(ui->EditListBox1);
        ui->EditListBox1->clear();
    }
    clearText();
    // With no entry selected there is nowhere to store typed text, so the editor stays locked
    // until a selection unlocks it.
    ui->AdvMemo1->setEnabled(false);
    ui->Button_delete->setEnabled(false);
    QStringList lines;
    if (readCustomFile(lines)) {
        const QSignalBlocker blocker(ui->EditListBox1);
        ui->EditListBox1->addItems(customEntryNames(lines));
        ui->EditListBox1->setCurrentRow(-1);
    }
}

// Passes on the names as the list box holds them, without reading the file again.
void TForm_Edit_ownStaff::FormClose()
{
    QStringList names;
    for (int i = 0; i < ui->EditListBox1->count(); ++i)
        names << ui->EditListBox1->item(i)->text();
    if (TForm1 *form = mainForm(parentWidget()))
        form->setCustomNames(names);
}

// Empties and locks the editor first, so each early return leaves it that way. It is unlocked only
// once the body has been read. Edits to the previous entry must be stored before this runs,
// because the text is replaced here without saving.
void TForm_Edit_ownStaff::EditListBox1SelChange()
{
    clearText();
    ui->AdvMemo1->setEnabled(false);
    ui->Button_delete->setEnabled(false);
    const QString name = selectedName();
    if (name.isNull())
        return;
    QStringList lines;
    if (!readCustomFile(lines))
        return;
    ui->AdvMemo1->loadLines(bodyAsLines(customEntryBody(lines, name)));
    ui->AdvMemo1->setEnabled(true);
    ui->Button_delete->setEnabled(true);
}

void TForm_Edit_ownStaff::AdvMemo1Enter()
{
    ui->AdvMemo1->setBlockShow(true);
}

// Stores the editor's text under the name selected at this moment. The whole file is read again
// and just this entry's body replaced, so the other entries keep what the file holds now. Nothing
// is written when replaceCustomEntryBody returns false.
void TForm_Edit_ownStaff::AdvMemo1Exit()
{
    ui->AdvMemo1->setBlockShow(false);
    const QString name = selectedName();
    if (name.isNull())
        return;
    QStringList lines;
    if (!readCustomFile(lines))
        return;
    if (replaceCustomEntryBody(lines, name, ui->AdvMemo1->lines()))
        writeCustomFile(lines);
}

void TForm_Edit_ownStaff::Button_newClick()
{
    // The proposal counts rows and may be taken: with Entry1 and Entry3 left, the count of 2
    // proposes Entry3, which the check below turns down. The comparison respects letter case.
    QString name = QStringLiteral("Entry") + QString::number(ui->EditListBox1->count() + 1);
    if (!Dialogs::instance().inputQuery(QStringLiteral(" New Entry "), QStringLiteral("Name"), name))
        return;
    // An empty name, or one that would not read back as itself, is no name.
    if (!isUsableEntryName(name))
        return;
    for (int i = 0; i < ui->EditListBox1->count(); ++i) {
        if (ui->EditListBox1->item(i)->text() == name) {
            Dialogs::instance().messageBox(QStringLiteral("Name already exist !\r\nPlease use a another one        "),
                                           QStringLiteral(" Name already exist !"), dlg::Buttons::Ok,
                                           dlg::Icon::Warning);
            return;
        }
    }
    // The entry goes into the file before it goes into the list box; a failed read or write leaves
    // the box unchanged.
    QStringList lines;
    if (!readCustomFile(lines))
        return;
    appendCustomEntry(lines, name);
    if (!writeCustomFile(lines))
        return;
    ui->EditListBox1->addItem(name);
    // Selecting the new row runs EditListBox1SelChange, which looks the entry up in the file and
    // unlocks the editor. The file must therefore have been written by now.
    ui->EditListBox1->setCurrentRow(ui->EditListBox1->count() - 1);
    clearText();
}

void TForm_Edit_ownStaff::Button_deleteClick()
{
    const QString name = selectedName();
    if (name.isNull())
        return;
    QStringList lines;
    if (!readCustomFile(lines))
        return;
    // A false from deleteCustomEntry means there is nothing to write, and the row is still
    // removed. Only a failed write keeps it.
    if (deleteCustomEntry(lines, name) && !writeCustomFile(lines))
        return;
    // takeItem hands the item over to the caller, so it has to be deleted here.
    delete ui->EditListBox1->takeItem(ui->EditListBox1->currentRow());
    clearText();
    ui->AdvMemo1->setEnabled(false);
}

// Called by the completion through settings.entries; the active line decides which of the two word
// lists is offered.
QStringList TForm_Edit_ownStaff::AdvMemo1BeforeAutoCompletion()
{
    const QString line = ui->AdvMemo1->line(ui->AdvMemo1->ActiveLine());
    return completionEntries(line, m_commandWords, m_conditionWords, {});
}

void TForm_Edit_ownStaff::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous events come from the window system, for instance when a minimised window is
    // restored. Reloading then would throw away the selection and the text on view.
    if (!event->spontaneous())
        FormShow();
}

void TForm_Edit_ownStaff::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    // Likewise, minimising the window is not closing it.
    if (!event->spontaneous())
        FormClose();
}

bool TForm_Edit_ownStaff::eventFilter(QObject *watched, QEvent *event)
{
    // The event type is tested before countsAsFocusChange, which casts to QFocusEvent. The event
    // is passed on afterwards, so the editor still handles its own focus.
    if (watched == ui->AdvMemo1 && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
        && countsAsFocusChange(event)) {
        if (event->type() == QEvent::FocusIn)
            AdvMemo1Enter();
        else
            AdvMemo1Exit();
    }
    return QDialog::eventFilter(watched, event);
}

// The to-do list.

namespace {

// The values are the tree's column indexes and are compared with the plain int columns that Qt
// passes in.
enum TodoColumn { CompleteColumn = 0, SubjectColumn = 1, PriorityColumn = 2 };

// One row of the tree. Its data member is the real item and the columns only display it; items()
// and the sorting cast each top-level row to this type, so no other kind of row may be added.
class TodoRow : public QTreeWidgetItem {
public:
    explicit TodoRow(const TodoItem &item) : data(item)
    {
        setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable | Qt::ItemIsUserCheckable);
        setTextAlignment(CompleteColumn, Qt::AlignCenter);
        // The row is not in a tree yet, so this call uses the default font. addItem calls show
        // again after inserting it.
        show();
    }

    // Shows the item's values: done ones grey and struck through.
    void show()
    {
        // Once the row is in the tree, these setters emit itemChanged. Callers set m_filling
        // around show so that the handler ignores those signals.
        setCheckState(CompleteColumn, data.complete ? Qt::Checked : Qt::Unchecked);
        setText(SubjectColumn, data.subject);
        setText(PriorityColumn, priorityName(data.priority));
        QFont font = treeWidget() ? treeWidget()->font() : QFont();
        font.setStrikeOut(data.complete);
        for (int column : {SubjectColumn, PriorityColumn}) {
            setFont(column, font);
            setForeground(column,
                          data.complete ? QBrush(Qt::gray) : QBrush(column == PriorityColumn ? Qt::red : Qt::black));
        }
    }

    // Compares the stored values and not the displayed text: priorities sort by number rather than
    // by name, and in ascending order open items come before completed ones.
    bool operator<(const QTreeWidgetItem &other) const override
    {
        const int column = treeWidget() ? treeWidget()->sortColumn() : SubjectColumn;
        const auto &o = static_cast<const TodoRow &>(other);
        if (column == PriorityColumn)
            return data.priority < o.data.priority;
        if (column == CompleteColumn)
            return data.complete < o.data.complete;
        return data.subject.compare(o.data.subject, Qt::CaseInsensitive) < 0;
    }

    TodoItem data;
};

// Opens the editors of the subject and the priority and tells the window
// while one is open.
class TodoDelegate : public QStyledItemDelegate {
public:
    TodoDelegate(TForm_ToDo *form, QObject *parent) : QStyledItemDelegate(parent), m_form(form) {}

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        if (index.column() == CompleteColumn)
            return nullptr;
        m_form->TodoList1EditStart();
        if (index.column() != PriorityColumn)
            return QStyledItemDelegate::createEditor(parent, option, index);
        auto *box = new QComboBox(parent);
        // The range 0 to 4 must match the one that priorityOf searches, or a chosen name could not
        // be turned back into its number.
        for (quint8 p = 0; p < 5; ++p)
            box->addItem(priorityName(p));
        return box;
    }

    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        // The editor's type tells the columns apart: a combo box belongs to the priority, anything
        // else to the base class.
        if (auto *box = qobject_cast<QComboBox *>(editor))
            box->setCurrentText(index.data().toString());
        else
            QStyledItemDelegate::setEditorData(editor, index);
    }

    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        // Only the name goes into the model. The itemChanged handler then turns it into a number
        // through priorityOf.
        if (auto *box = qobject_cast<QComboBox *>(editor))
            model->setData(index, box->currentText());
        else
            QStyledItemDelegate::setModelData(editor, model, index);
    }

    // Counterpart of createEditor: reports the end of the edit whether it was accepted or
    // cancelled.
    void destroyEditor(QWidget *editor, const QModelIndex &index) const override
    {
        QStyledItemDelegate::destroyEditor(editor, index);
        m_form->TodoList1EditDone();
    }

private:
    TForm_ToDo *m_form;
};

// Inverse of priorityName for 0 to 4. A name that matches none yields otherwise; the caller passes
// the item's present priority, which so remains.
quint8 priorityOf(const QString &name, quint8 otherwise)
{
    for (quint8 p = 0; p < 5; ++p)
        if (priorityName(p) == name)
            return p;
    return otherwise;
}

} // namespace

TForm_ToDo::TForm_ToDo(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::QuilletToDo>())
{
    ui->setupUi(this);
    QTreeWidget *list = ui->TodoList1;
    list->setColumnWidth(CompleteColumn, 32);
    list->setColumnWidth(SubjectColumn, 500);
    list->setColumnWidth(PriorityColumn, 100);
    list->headerItem()->setTextAlignment(CompleteColumn, Qt::AlignCenter);
    // The view does not take ownership of a delegate, so the list is made its parent.
    list->setItemDelegate(new TodoDelegate(this, list));
    list->sortByColumn(SubjectColumn, Qt::AscendingOrder);
    list->addAction(ui->Insert1);
    // Mouse events of an item view arrive at its viewport, so a filter on the list itself would
    // miss the double click.
    list->viewport()->installEventFilter(this);
    // Carries a user's edit from the row's display back into its data, then redraws the row.
    // Ticking the box, for example, sets complete, and show turns the text grey and struck
    // through.
    connect(list, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem *row, int column) {
        if (m_filling)
            return;
        auto *todo = static_cast<TodoRow *>(row);
        if (column == CompleteColumn)
            todo->data.complete = row->checkState(CompleteColumn) == Qt::Checked;
        else if (column == SubjectColumn)
            todo->data.subject = row->text(SubjectColumn);
        else if (column == PriorityColumn)
            todo->data.priority = priorityOf(row->text(PriorityColumn), todo->data.priority);
        // show changes the row and would call this handler again without the flag.
        m_filling = true;
        todo->show();
        m_filling = false;
    });
    connect(list, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        // The state of Delete is brought up to date just before the menu opens. The position is
        // relative to the viewport, hence the mapping through it.
        AdvPopupMenu1Popup();
        ui->AdvPopupMenu1->popup(ui->TodoList1->viewport()->mapToGlobal(pos));
    });
    connect(ui->Insert1, &QAction::triggered, this, [this] { Insert1Click(); });
    connect(ui->Delete1, &QAction::triggered, this, [this] { Delete1Click(); });
}

TForm_ToDo::~TForm_ToDo() = default;

QString TForm_ToDo::todoFilePath(const QString &baseName)
{
    // Joined to the folder, these names would point at a folder and not at a file. The empty
    // result tells callers to neither load nor save.
    if (baseName.isEmpty() || baseName == QLatin1String(".") || baseName == QLatin1String(".."))
        return QString();
    return paths::join(paths::join(paths::binFolder(), QStringLiteral("todo")), baseName);
}

QString TForm_ToDo::oldTodoFilePath(const QString &baseName)
{
    // Applies the same test, so a name without a to-do file has no old file either.
    if (todoFilePath(baseName).isEmpty())
        return QString();
    return paths::join(paths::binFolder(), baseName);
}

// The tree takes ownership of the row. The second show, after the insertion, picks up the tree's
// font, and m_filling keeps itemChanged from treating the filling as an edit.
void TForm_ToDo::addItem(const TodoItem &item)
{
    m_filling = true;
    auto *row = new TodoRow(item);
    ui->TodoList1->addTopLevelItem(row);
    row->show();
    m_filling = false;
}

// Collects the items in the tree's present order, which is thus also the order in which they are
// saved.
QList<TodoItem> TForm_ToDo::items() const
{
    QList<TodoItem> result;
    for (int i = 0; i < ui->TodoList1->topLevelItemCount(); ++i)
        result << static_cast<const TodoRow *>(ui->TodoList1->topLevelItem(i))->data;
    return result;
}

void TForm_ToDo::FormShow()
{
    ui->TodoList1->clear();
    m_readFailed = false;
    m_editing = 0;
    const TForm1 *form = mainForm(parentWidget());
    const QString baseName = form ? form->FBaseName : QString();
    // The path is fixed here for as long as the window is shown. FormCloseQuery saves to it, even
    // if the main window's base name has changed meanwhile.
    m_file = todoFilePath(baseName);
    QList<TodoItem> items;
    if (!m_file.isEmpty()) {
        QByteArray bytes;
        QString error;
        if (QFileInfo::exists(m_file)) {
            // A list that cannot be read is reported and left as it is.
            if (!textfile::readBytes(m_file, bytes, &error) || !readTodoFile(bytes, items, &error)) {
                // Makes FormCloseQuery leave the file alone; otherwise the incomplete list on view
                // would replace it.
                m_readFailed = true;
                reportError(QStringLiteral("The to-do list \"%1\" cannot be read: %2").arg(m_file, error));
            }
        } else if (QFileInfo(oldTodoFilePath(baseName)).isFile()) {
            // The place of earlier versions is read only when what lies there
            // is a to-do list; it is never written or deleted.
            if (!textfile::readBytes(oldTodoFilePath(baseName), bytes) || !readTodoFile(bytes, items))
                items.clear();
        }
    }
    for (const TodoItem &item : items)
        addItem(item);
    if (ui->TodoList1->topLevelItemCount() > 0)
        ui->TodoList1->setCurrentItem(ui->TodoList1->topLevelItem(0));
    ui->TodoList1->setFocus();
}

// Saves the list on closing. An empty list is stored as no file at all, so an existing one is
// removed. Items taken from the old place are written to m_file here, and the next showing finds
// them there.
void TForm_ToDo::FormCloseQuery()
{
    if (m_file.isEmpty() || m_readFailed)
        return;
    const QList<TodoItem> list = items();
    QString error;
    if (!list.isEmpty()) {
        // Creates the folder for the first list saved. Its result is not needed, since a missing
        // folder makes the write below fail and report.
        QDir().mkpath(QFileInfo(m_file).path());
        if (!textfile::writeBytesAtomic(m_file, writeTodoFile(list), &error))
            reportError(error);
    } else if (QFileInfo::exists(m_file) && !QFile::remove(m_file)) {
        reportError(QStringLiteral("Cannot delete file \"%1\".").arg(m_file));
    }
}

void TForm_ToDo::Insert1Click()
{
    TodoItem item;
    item.creationDate = toTodoDate(QDateTime::currentDateTime());
    addItem(item);
}

void TForm_ToDo::Delete1Click()
{
    QTreeWidgetItem *row = ui->TodoList1->currentItem();
    // Deleting a QTreeWidgetItem also takes it out of its tree.
    if (row && row->isSelected())
        delete row;
}

void TForm_ToDo::AdvPopupMenu1Popup()
{
    QTreeWidgetItem *row = ui->TodoList1->currentItem();
    // Delete is unavailable during an edit, since it would remove the row under its open editor.
    ui->Delete1->setEnabled(row && row->isSelected() && m_editing == 0);
}

void TForm_ToDo::TodoList1EditStart()
{
    m_editing = 1;
}

void TForm_ToDo::TodoList1EditDone()
{
    m_editing = 0;
}

void TForm_ToDo::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Reloading after a mere restore would replace changes that are not saved yet.
    if (!event->spontaneous())
        FormShow();
}

void TForm_ToDo::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    if (!event->spontaneous())
        FormCloseQuery();
}

bool TForm_ToDo::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->TodoList1->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        // A double click anywhere in the list adds an item. Returning true keeps the event from
        // the tree, which could otherwise start editing.
        Insert1Click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace quillet
