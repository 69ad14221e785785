// Quillet's syntax check: the full check with its error window, the online
// watch of the line being edited, and the editor's change handler.
#include "script_editor/tform1.h"

#include "script_editor/linecommands.h"
#include "script_editor/memo.h"
#include "script_editor/syntaxcheck.h"

#include "ui_quillet_main.h"

#include <QApplication>
#include <QTreeWidget>

namespace quillet {

namespace {

// The error pager's resting height, set at start-up and put back when a check finds nothing or the
// results are deleted; only a check with errors gives it another height.
constexpr int ErrorWindowHeight = 70;
// Both numbers must stay keys in the table of formImage, which returns an empty icon for an index
// it does not hold.
constexpr int WatchDownImage = 50;
constexpr int WatchUpImage = 51;

// Qt stacks override cursors, so each set needs exactly one restore; a copy would restore twice,
// hence the deleted copy operations.
class Hourglass {
public:
    Hourglass() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Hourglass() { QApplication::restoreOverrideCursor(); }
    Hourglass(const Hourglass &) = delete;
    Hourglass &operator=(const Hourglass &) = delete;
};

// Holds the editor's repainting, restored on every way out.
class UpdateBracket {
public:
    explicit UpdateBracket(Memo *memo) : m_memo(memo) { m_memo->BeginUpdate(); }
    ~UpdateBracket() { m_memo->EndUpdate(); }
    UpdateBracket(const UpdateBracket &) = delete;
    UpdateBracket &operator=(const UpdateBracket &) = delete;

private:
    Memo *m_memo;
};

// The row has no parent, so it belongs to the caller until a tree takes it. Column 0 must stay a
// bare number, because ColumnListBox_errorClick reads it back with toInt.
QTreeWidgetItem *errorRow(int line, const QString &word, const QString &text)
{
    auto *row = new QTreeWidgetItem(
        {QString::number(line), QStringLiteral("  ") + word + QStringLiteral("  "), QStringLiteral("  ") + text});
    row->setTextAlignment(0, Qt::AlignCenter);
    row->setTextAlignment(1, Qt::AlignCenter);
    row->setForeground(1, Qt::red);
    return row;
}

} // namespace

// Builds the heading as a one-row list of its own, ColumnListBox1, and gives the error list the
// same column widths so that the two line up.
void TForm1::setupErrorWindow()
{
    ui->AdvToolBarPager1->setFixedHeight(ErrorWindowHeight);
    ui->AdvToolBarPager1->setCornerWidget(ui->AdvQuickAccessToolBar1, Qt::TopRightCorner);
    ui->AdvQuickAccessToolBar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    struct {
        int width;
        Qt::Alignment alignment;
    } const columns[] = {{45, Qt::AlignCenter}, {130, Qt::AlignCenter}, {100, Qt::AlignLeft | Qt::AlignVCenter}};
    auto *header = new QTreeWidgetItem(
        ui->ColumnListBox1, {QStringLiteral("Line No"), QStringLiteral("Error Word"), QStringLiteral("Complete Line")});
    for (int column = 0; column < 3; ++column) {
        ui->ColumnListBox1->setColumnWidth(column, columns[column].width);
        ui->ColumnListBox_error->setColumnWidth(column, columns[column].width);
        header->setTextAlignment(column, columns[column].alignment);
    }
    QFont bold = ui->ColumnListBox1->font();
    bold.setBold(true);
    header->setFont(1, bold);
    header->setForeground(1, Qt::red);
    // The heading row must already exist here, with its bold font set, because the height is taken
    // from row 0.
    ui->ColumnListBox1->setFixedHeight(ui->ColumnListBox1->sizeHintForRow(0) + 2 * ui->ColumnListBox1->frameWidth());
    setWatchButton(false);
    ui->ShowErrorWindow1->setEnabled(false);
}

void TForm1::setWatchButton(bool down)
{
    ui->ToolBarButton_watch->setChecked(down);
    const int image = down ? WatchDownImage : WatchUpImage;
    ui->ToolBarButton_watch->setProperty("imageIndex", image);
    ui->ToolBarButton_watch->setIcon(formImage(this, image));
}

void TForm1::setErrorWindowCaption(int errors)
{
    ui->AdvToolBarPager1->setTabText(0,
                                     errors > 0 ? QStringLiteral("Errors (%1)").arg(errors) : QStringLiteral("Errors"));
}

// Clears the old results, checks a snapshot of all lines and turns each reported line into a red
// line, word marks and one list row. The count is of lines, not words: one line with three unknown
// words is one error.
void TForm1::CheckAllSyntax()
{
    Hourglass hourglass;
    ui->ColumnListBox_error->clear();
    Memo->ClearErrors();
    ToolBarButton_del_breakClick();
    const QStringList lines = Memo->lines();
    const QList<CheckedLine> checked = checkScript(lines, m_dictionary);
    {
        // The inner scope ends the bracket before the message below, so the editor repaints with
        // its marks first.
        UpdateBracket bracket(Memo);
        QList<QTreeWidgetItem *> rows;
        rows.reserve(checked.size());
        for (const CheckedLine &c : checked) {
            Memo->SetBreakPoint(c.line, true);
            for (const UnknownWord &word : c.unknown)
                if (word.length > 0)
                    Memo->SetError(c.line, word.column, word.length);
            // The row names only the line's first unknown word, so checkScript must never report a
            // line with an empty list. Lines count from 0 in the editor and from 1 in the list:
            // index 11 is shown as 12.
            rows << errorRow(c.line + 1, c.unknown.first().word, trimmedLine(lines.at(c.line)));
        }
        ui->ColumnListBox_error->addTopLevelItems(rows);
    }
    const int errors = int(checked.size());
    if (errors > 0) {
        setErrorWindowCaption(errors);
        ui->AdvToolBarPager1->setFixedHeight(errorWindowHeight(errors, Memo->height()));
        ShowAlert(QStringLiteral(" Error(s),\r\n\r\nCheck the List !"));
        ui->AdvToolBarPager1->show();
        // The watch goes on by itself, without its notice and hint.
        if (!ui->ToolBarButton_watch->isChecked())
            setWatchButton(true);
    } else {
        ui->AdvToolBarPager1->hide();
        setErrorWindowCaption(0);
        ui->AdvToolBarPager1->setFixedHeight(ErrorWindowHeight);
        ShowAlert(QStringLiteral("No Error, All OK !"));
    }
    // Must follow the filling or clearing of the list, since the menu entry is enabled by its row
    // count.
    Option1Click();
}

// Rechecks only the active line and leaves the error list alone. The old marks go before the
// comment test, so a line just turned into a comment loses them too.
void TForm1::CheckCurrentLine()
{
    if (Memo->length() == 0)
        return;
    UpdateBracket bracket(Memo);
    const int line = Memo->ActiveLine();
    Memo->ClearLineErrors(line);
    const QString text = Memo->line(line);
    if (isCommentLine(text))
        return;
    const QList<UnknownWord> unknown = checkLine(text, m_dictionary);
    for (const UnknownWord &word : unknown)
        if (word.length > 0)
            Memo->SetError(line, word.column, word.length);
    // A line put right after a full check loses its red line.
    if (unknown.isEmpty() && Memo->GetBreakPoint(line))
        Memo->SetBreakPoint(line, false);
}

void TForm1::MemoChange()
{
    // Writing the line back below is a change of its own.
    if (m_inMemoChange)
        return;
    m_inMemoChange = true;
    // Resets the flag on every way out, an exception included; otherwise later changes would all
    // be ignored.
    struct Done {
        bool &flag;
        ~Done() { flag = false; }
    } done{m_inMemoChange};

    if (ui->ToolBarButton_watch->isChecked())
        CheckCurrentLine();
    // The editor takes no change while it reports one: the line is written
    // back as soon as the change is done.
    if (!m_semicolonsPending && Memo->line(Memo->ActiveLine()).contains(QLatin1Char(';'))) {
        // Further changes before the queued call runs find this set, so only one call is waiting
        // at a time.
        m_semicolonsPending = true;
        QMetaObject::invokeMethod(this, &TForm1::commentActiveLineSemicolons, Qt::QueuedConnection);
    }
    // The marker list follows the lines when their number changed.
    const int lines = Memo->lineCount();
    if (lines != m_markerLineCount && ui->ColumnListBox_marker->topLevelItemCount() > 0) {
        m_markerLineCount = lines;
        rebuildMarkerList(true);
    }
}

void TForm1::commentActiveLineSemicolons()
{
    // Cleared before the early return, so that a later semicolon can queue a new call.
    m_semicolonsPending = false;
    const int line = Memo->ActiveLine();
    const QString text = Memo->line(line);
    if (!text.contains(QLatin1Char(';')))
        return;
    const int column = Memo->CurX();
    Memo->setLine(line, QString(text).replace(QLatin1Char(';'), QStringLiteral("//")));
    // Each replacement makes the line one character longer: "a;" with the cursor at column 2
    // becomes "a//" with the cursor at 3.
    Memo->setCursor(line, column + 1);
}

// Reads the button's state as already switched. Switching on checks nothing by itself; the first
// check comes with the next MemoChange.
void TForm1::ToolBarButton_watchClick()
{
    const bool down = ui->ToolBarButton_watch->isChecked();
    if (!down)
        Memo->ClearErrors();
    setWatchButton(down);
    ui->ToolBarButton_watch->setToolTip(down ? QStringLiteral("Online Syntax Watch\nClick to Disable")
                                             : QStringLiteral("Online Syntax Watch\nClick to Enable"));
    ShowAlert(down ? QStringLiteral("Online Syntax Watch Enabled !")
                   : QStringLiteral("Online Syntax Watch Disabled !"));
}

void TForm1::ToolBarButton_checkClick()
{
    CheckAllSyntax();
}

// Hides the window but keeps its rows, so ShowErrorWindow1Click can bring the same results back.
void TForm1::ToolBarButton_closeClick()
{
    ui->AdvToolBarPager1->hide();
}

void TForm1::ToolBarButton_deleteClick()
{
    ToolBarButton_del_breakClick();
    ui->ColumnListBox_error->clear();
    Memo->ClearErrors();
    ui->AdvToolBarPager1->setFixedHeight(ErrorWindowHeight);
    ToolBarButton_closeClick();
    Option1Click();
}

void TForm1::ShowErrorWindow1Click()
{
    ui->AdvToolBarPager1->show();
}

void TForm1::Option1Click()
{
    ui->ShowErrorWindow1->setEnabled(ui->ColumnListBox_error->topLevelItemCount() > 0);
}

// A current row can exist without being selected, so both are tested. The shown number goes back
// to an index, 12 to 11, and the line is made active first because the next two calls read
// ActiveLine.
void TForm1::ColumnListBox_errorClick()
{
    QTreeWidgetItem *row = ui->ColumnListBox_error->currentItem();
    if (!row || !row->isSelected())
        return;
    const int number = row->text(0).toInt();
    Memo->setActiveLine(number - 1);
    Memo->setTopLine(Memo->ActiveLine());
    Memo->setCursor(Memo->ActiveLine(), 0);
}

} // namespace quillet
