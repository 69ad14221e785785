/*
 * Edits named text entries kept in one file, with the names in a list and the text of the current
 * one in a memo. ListBox1Click is the hub: it stores the old text, empties the memo and loads the
 * entry now selected. storeMemo does the saving for every path, and writes only while
 * m_memoEntryShown is set and the memo is modified. Code that removes or replaces the shown entry
 * has to clear that flag before calling ListBox1Click, or old text could be stored under the wrong
 * state. The file path lives in Form_QUILLET, which must exist before this dialog is built.
 */
#include "scripts/tform_custom_condition.h"

#include "core/helpers/widgets.h"
#include "core/platform/dialogs.h"
#include "scripts/customconditions.h"
#include "scripts/tform_quillet.h"

#include <QFocusEvent>
#include <QHideEvent>
#include <QShowEvent>
#include <QSignalBlocker>

TForm_custom_condition *Form_custom_condition = nullptr;

namespace {

// The memo shows line breaks as "\n"; entries keep the editor's CR LF.
QString memoText(const QString &stored)
{
    // replace changes a string in place, so it works on a copy. "a\r\nb" is shown as "a\nb", and
    // storedText turns it back.
    return QString(stored).replace(QLatin1String("\r\n"), QLatin1String("\n"));
}

QString storedText(const QString &memo)
{
    // The input must have bare line feeds, as toPlainText delivers; text already holding CR LF
    // would end up with a doubled CR.
    return QString(memo).replace(QLatin1Char('\n'), QLatin1String("\r\n"));
}

void showError(const QString &error)
{
    Dialogs::instance().messageBox(error, QStringLiteral("  Custom Condition Edit"), dlg::Buttons::Ok,
                                   dlg::Icon::Error);
}

} // namespace

TForm_custom_condition::TForm_custom_condition(QWidget *parent) : QDialog(parent)
{
    Form_custom_condition = this;
    setupUi(this);
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    // The text edit has no signal for losing the focus, so its events are watched through
    // eventFilter.
    Memo1->installEventFilter(this);
    connect(ListBox1, &QListWidget::currentRowChanged, this, [this] { ListBox1Click(); });
    connect(Button_New, &QPushButton::clicked, this, [this] { Button_NewClick(); });
    connect(Button_Delete, &QPushButton::clicked, this, [this] { Button_DeleteClick(); });
    connect(Button_OK, &QPushButton::clicked, this, [this] { Button_OKClick(); });
    connect(Open1, &QAction::triggered, this, [this] { Open1Click(); });
    FormCreate();
    fixWindowSize(this);
}

TForm_custom_condition::~TForm_custom_condition()
{
    if (Form_custom_condition == this)
        Form_custom_condition = nullptr;
}

void TForm_custom_condition::FormCreate()
{
    SetFormColor(this, Form_QUILLET->Color);
    // The path is set before the names are read from it, and every later read and write in this
    // dialog uses the same field.
    Form_QUILLET->IniFileName = scripts::customConditionsFile();
    ListBox1->addItems(scripts::conditionNames(Form_QUILLET->IniFileName));
}

void TForm_custom_condition::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TForm_custom_condition::hideEvent(QHideEvent *event)
{
    // Closed by its close box as well as by OK: what was typed stays.
    if (!event->spontaneous())
        storeMemo();
    QDialog::hideEvent(event);
}

bool TForm_custom_condition::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Memo1 && event->type() == QEvent::FocusOut)
        Memo1Exit();
    // The event is passed on rather than swallowed, so the memo still handles its own loss of
    // focus.
    return QDialog::eventFilter(watched, event);
}

void TForm_custom_condition::FormShow()
{
    ListBox1Click();
}

void TForm_custom_condition::ListBox1Click()
{
    // A click on another entry first stores the text typed for this one.
    storeMemo();
    Memo1->clear();
    Memo1->setEnabled(false);
    m_memoEntryShown = false;
    m_memoEntry.clear();
    const QListWidgetItem *item = ListBox1->currentItem();
    // A list can have a current item that is not selected. In that case the memo stays empty and
    // disabled.
    if (!item || !item->isSelected())
        return;
    m_memoEntry = item->text();
    m_memoEntryShown = true;
    Memo1->setPlainText(memoText(scripts::conditionText(Form_QUILLET->IniFileName, m_memoEntry)));
    // The loaded text counts as unmodified, so merely looking at an entry does not write it back.
    Memo1->document()->setModified(false);
    Memo1->setEnabled(true);
}

void TForm_custom_condition::Memo1Exit()
{
    storeMemo();
}

void TForm_custom_condition::storeMemo()
{
    if (!m_memoEntryShown || !Memo1->document()->isModified())
        return;
    QString error;
    if (!scripts::writeConditionText(Form_QUILLET->IniFileName, m_memoEntry, storedText(Memo1->toPlainText()),
                                     &error)) {
        showError(error);
        // The modified mark stays set after a failure, so a later store tries again while the memo
        // still holds this entry.
        return;
    }
    Memo1->document()->setModified(false);
}

void TForm_custom_condition::Button_NewClick()
{
    Dialogs &dialogs = Dialogs::instance();
    QString name;
    if (!dialogs.inputQuery(QStringLiteral("New Entry"), QStringLiteral("Entry Name"), name)
        || name.trimmed().isEmpty())
        return;
    // The comparison is case-sensitive, so "Test" and "test" count as two names here.
    for (int row = 0; row < ListBox1->count(); ++row)
        if (ListBox1->item(row)->text() == name) {
            dialogs.messageBox(QStringLiteral("Sorry, but the Name already exist !    "),
                               QStringLiteral("Name already exist !!"), dlg::Buttons::Ok, dlg::Icon::Warning);
            return;
        }
    // The open entry is saved under its old name first. Clearing the flag afterwards keeps
    // ListBox1Click below from storing the emptied memo into that entry.
    storeMemo();
    Memo1->clear();
    m_memoEntryShown = false;
    QString error;
    // The entry is created in the file with an empty text before the list shows it, so a failed
    // write adds no row.
    if (!scripts::writeConditionText(Form_QUILLET->IniFileName, name, QString(), &error)) {
        showError(error);
        return;
    }
    {
        // Making the new row current would run ListBox1Click through the signal. Blocking it
        // leaves the one explicit call after the block.
        const QSignalBlocker quiet(ListBox1);
        ListBox1->addItem(name);
        ListBox1->setCurrentRow(ListBox1->count() - 1);
    }
    ListBox1Click();
}

void TForm_custom_condition::Button_DeleteClick()
{
    const QListWidgetItem *item = ListBox1->currentItem();
    if (item && item->isSelected()) {
        const QString name = item->text();
        QString error;
        // The file comes first: if erasing fails, the row and its text stay as they are.
        if (!scripts::eraseCondition(Form_QUILLET->IniFileName, name, &error)) {
            showError(error);
            return;
        }
        // Without this, the ListBox1Click below could store modified memo text and so bring the
        // erased entry back.
        m_memoEntryShown = false;
        const QSignalBlocker quiet(ListBox1);
        // takeItem hands the item over to the caller, hence the delete. The item pointer is
        // invalid from here on.
        delete ListBox1->takeItem(ListBox1->row(item));
        // Removing a row makes a neighbour current. Resetting it leaves no entry chosen, so the
        // memo ends up empty and disabled.
        ListBox1->setCurrentRow(-1);
        ListBox1->clearSelection();
    }
    ListBox1Click();
}

void TForm_custom_condition::Button_OKClick()
{
    // The text is stored before the menu is rebuilt. When the dialog then hides, a successfully
    // stored memo is unmodified and is not written twice.
    storeMemo();
    Form_QUILLET->BuildCustomConditionMenu();
    accept();
}

void TForm_custom_condition::Open1Click()
{
    Form_QUILLET->ShowZRCFile1Click();
}
