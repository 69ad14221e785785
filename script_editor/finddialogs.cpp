/*
 * Searches and replaces in a Memo from two dialogs that stay usable beside it. A match is left
 * selected in the editor, so the editor itself holds the search position between calls and the
 * dialogs store none. A single replacement works on that selection and then searches on. Replacing
 * all repeats search and replacement from the top of the text until nothing more is found.
 */
#include "script_editor/finddialogs.h"

#include "script_editor/memo.h"

#include "core/helpers/widgets.h"
#include "core/platform/dialogs.h"
#include "ui_quillet_find.h"
#include "ui_quillet_replace.h"

namespace quillet {

FindDialog::FindDialog(Memo *memo, QWidget *parent)
    : QDialog(parent), m_memo(memo), ui(std::make_unique<Ui::QuilletFind>())
{
    ui->setupUi(this);
    connect(ui->FindNext, &QPushButton::clicked, this, [this] { findNext(); });
    fixWindowSize(this);
}

FindDialog::~FindDialog() = default;

void FindDialog::run(const QString &text)
{
    setFindText(text);
    show();
    raise();
    activateWindow();
}

QString FindDialog::findText() const
{
    return ui->FindText->text();
}

void FindDialog::setFindText(const QString &text)
{
    ui->FindText->setText(text);
}

bool FindDialog::findNext()
{
    const QString text = findText();
    const bool forward = ui->Down->isChecked();
    int line = 0, index = 0;
    // A found match leaves the caret at its end, so an upward search from the caret would meet the
    // same match again.
    if (!forward && m_memo->hasSelectedText()) {
        // Searching up starts before the current match.
        int l1 = 0, i1 = 0, l2 = 0, i2 = 0;
        m_memo->getSelection(&l1, &i1, &l2, &i2);
        line = l1;
        index = i1;
    } else {
        m_memo->getCursorPosition(&line, &index);
    }
    if (!text.isEmpty()
        && m_memo->findFirst(text, false, ui->MatchCase->isChecked(), ui->WholeWord->isChecked(), false, forward, line,
                             index))
        return true;
    // An empty search text ends here too, with the same message as a failed search.
    Dialogs::instance().showMessage(FindNotFoundText);
    return false;
}

ReplaceDialog::ReplaceDialog(Memo *memo, QWidget *parent)
    : QDialog(parent), m_memo(memo), ui(std::make_unique<Ui::QuilletReplace>())
{
    ui->setupUi(this);
    connect(ui->FindNext, &QPushButton::clicked, this, [this] { findNext(); });
    connect(ui->Replace, &QPushButton::clicked, this, [this] { replace(); });
    connect(ui->ReplaceAll, &QPushButton::clicked, this, [this] { replaceAll(); });
    fixWindowSize(this);
}

ReplaceDialog::~ReplaceDialog() = default;

void ReplaceDialog::run(const QString &text)
{
    setFindText(text);
    show();
    raise();
    activateWindow();
}

QString ReplaceDialog::findText() const
{
    return ui->FindText->text();
}

void ReplaceDialog::setFindText(const QString &text)
{
    ui->FindText->setText(text);
}

void ReplaceDialog::setReplaceText(const QString &text)
{
    ui->ReplaceText->setText(text);
}

bool ReplaceDialog::find(bool fromStart, bool wrap)
{
    const QString text = findText();
    // Counting an empty text as not found keeps replaceAll out of its loop.
    if (text.isEmpty())
        return false;
    int line = 0, index = 0;
    if (!fromStart)
        m_memo->getCursorPosition(&line, &index);
    return m_memo->findFirst(text, false, ui->MatchCase->isChecked(), ui->WholeWord->isChecked(), wrap, true, line,
                             index);
}

bool ReplaceDialog::selectionMatches() const
{
    const Qt::CaseSensitivity cs = ui->MatchCase->isChecked() ? Qt::CaseSensitive : Qt::CaseInsensitive;
    return m_memo->hasSelectedText() && m_memo->selectedText().compare(findText(), cs) == 0;
}

bool ReplaceDialog::findNext()
{
    if (find(false, false))
        return true;
    Dialogs::instance().showMessage(ReplaceNotFoundText);
    return false;
}

void ReplaceDialog::replace()
{
    // A selection that differs from the search text, such as one the user made since the last
    // search, is left alone; the click then just finds the next match.
    if (selectionMatches())
        m_memo->SetSelText(ui->ReplaceText->text());
    findNext();
}

int ReplaceDialog::replaceAll()
{
    int count = 0;
    m_memo->beginUndoAction();
    // No wrapping: replacing "a" by "aa" would otherwise come round to its own output and never
    // end. Each later search starts at the caret, which stands behind the text just put in.
    bool found = find(true, false);
    while (found) {
        m_memo->SetSelText(ui->ReplaceText->text());
        ++count;
        found = find(false, false);
    }
    m_memo->endUndoAction();
    if (count == 0)
        Dialogs::instance().showMessage(ReplaceNotFoundText);
    return count;
}

} // namespace quillet
