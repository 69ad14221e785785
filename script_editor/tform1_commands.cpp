// Quillet's editing commands, condition templates and line marks.
#include "script_editor/tform1.h"

#include "script_editor/finddialogs.h"
#include "script_editor/linecommands.h"
#include "script_editor/memo.h"
#include "script_editor/toolpaneltab.h"

#include "core/platform/dialogs.h"
#include "ui_quillet_main.h"

#include <QApplication>
#include <QLabel>
#include <QStyle>
#include <QToolButton>

namespace quillet {

namespace {

// Limit that toggleMarker checks before it adds a marker. Fewer than ten markers exist at that
// point, so the lowest free number it then looks for is at most 10.
constexpr int MaxMarkers = 10;
const QString MarkerName = QStringLiteral("MARKER");
// Error markers are told from the others by this name alone. Edit1Click and
// DeleteErrorMarker1Click look for it, and a marker that carries it cannot be renamed by double
// click.
const QString ErrorMarkerName = QStringLiteral("ERROR");

// Shows the wait cursor for as long as the object lives. Qt keeps override cursors on a stack, so
// one set needs exactly one restore. The destructor gives that on early returns too, and copying
// is deleted because a copy would restore a second time.
class Hourglass {
public:
    Hourglass() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Hourglass() { QApplication::restoreOverrideCursor(); }
    Hourglass(const Hourglass &) = delete;
    Hourglass &operator=(const Hourglass &) = delete;
};

// Holds the editor's repainting for the length of a whole-script command.
class UpdateBracket {
public:
    explicit UpdateBracket(Memo *memo) : m_memo(memo) { m_memo->BeginUpdate(); }
    ~UpdateBracket() { m_memo->EndUpdate(); }
    UpdateBracket(const UpdateBracket &) = delete;
    UpdateBracket &operator=(const UpdateBracket &) = delete;

private:
    Memo *m_memo;
};

} // namespace

// Runs a line command over the selected lines and puts the result back in one replacement. The
// command works on a copy and must keep the number of lines, since range.last is used again as the
// end of the new selection. It must not empty the list either, as lines.last() is read afterwards.
void TForm1::replaceSelectedLines(void (*command)(QStringList &))
{
    const LineRange range =
        selectedLines(Memo->selStartLine(), Memo->selStartColumn(), Memo->selEndLine(), Memo->selEndColumn());
    if (Memo->lineCount() > 0) {
        QStringList lines;
        for (int i = range.first; i <= range.last; ++i)
            lines << Memo->line(i);
        const QStringList before = lines;
        command(lines);
        // An unchanged result is not written back, so the text and the selection stay as they
        // were.
        if (lines != before) {
            // Read before replaceLines, as replacing the text may drop the selection. A selection
            // that began or ended inside a line comes back as whole lines, from column 0 of the
            // first to the end of the last.
            const bool hadSelection = Memo->hasSelection();
            Memo->replaceLines(range.first, range.last, lines);
            if (hadSelection)
                Memo->selectRange(range.first, 0, range.last, int(lines.last().size()));
        }
    }
    Memo->viewport()->update();
    EnableSave();
}

void TForm1::REMLines1Click()
{
    replaceSelectedLines(remLines);
}

void TForm1::AB1Click()
{
    replaceSelectedLines(tabInsert);
}

void TForm1::AB2Click()
{
    replaceSelectedLines(tabRemove);
}

// Works on a copy of the whole script. insertDebugMessages changes the copy and reports how it
// went, and the editor's text is replaced only when the count is above zero. A refusal leaves the
// script as it is.
void TForm1::DebugMessage1Click()
{
    {
        Hourglass hourglass;
        QStringList lines = Memo->lines();
        const DebugResult result = insertDebugMessages(lines);
        if (result.refused) {
            ShowAlert(QStringLiteral("Debug Message already in !!\r\n\r\nDelete before you try again ! "));
        } else if (result.count > 0) {
            // Noted before setLines and put back after it, because replacing the whole text may
            // move the view.
            const int top = Memo->TopLine();
            UpdateBracket bracket(Memo);
            Memo->setLines(lines);
            Memo->setTopLine(top);
            ShowAlert(QString::number(result.count) + QStringLiteral(" message added "));
        }
    }
    EnableSave();
}

// Takes the same path as DebugMessage1Click, with no refusal to handle: a count of 0 leaves the
// text alone and shows no alert.
void TForm1::DeleteDebugMessage1Click()
{
    {
        Hourglass hourglass;
        QStringList lines = Memo->lines();
        const DebugResult result = deleteDebugMessages(lines);
        if (result.count > 0) {
            const int top = Memo->TopLine();
            UpdateBracket bracket(Memo);
            Memo->setLines(lines);
            Memo->setTopLine(top);
            ShowAlert(QString::number(result.count) + QStringLiteral(" message deleted "));
        }
    }
    EnableSave();
}

// Rewrites the whole script through orderlyCode while folding is off. Active folding is switched
// off first and on again at the end through the button's own handler. That handler toggles, so
// both calls must hang on the state noted at the start.
void TForm1::OrderlyCode1Click()
{
    const bool folded = codeFolderOn();
    if (folded)
        ToolBarMenuButton_code_folderClick();
    const int top = Memo->TopLine();
    {
        const QStringList lines = orderlyCode(Memo->lines());
        // The bracket closes with this block, so the editor's update is ended before the alert and
        // the refolding below.
        UpdateBracket bracket(Memo);
        Memo->setLines(lines);
    }
    ShowAlert(QStringLiteral("Done !"));
    if (folded)
        ToolBarMenuButton_code_folderClick();
    // Comes after the refolding, as collapsing the folds can move the view.
    Memo->setTopLine(top);
    EnableSave();
}

void TForm1::AdvToolBarButton3Click()
{
    QString value;
    if (!Dialogs::instance().inputQuery(QStringLiteral(" Go to Line No. "), QStringLiteral("Line No."), value))
        return;
    bool ok = false;
    int number = value.trimmed().toInt(&ok);
    if (!ok)
        number = 1;
    Memo->setFocus();
    // A number beyond the script goes to its last line.
    Memo->setActiveLine(number - 1);
    // Asks the editor which line it settled on, since the typed number may lie beyond the script.
    Memo->setTopLine(Memo->ActiveLine());
}

void TForm1::ToolBarButton_searchClick()
{
    m_find->run(Memo->GetSelText());
}

void TForm1::AdvToolBarButton2Click()
{
    m_replace->run(Memo->GetSelText());
}

// The button's menu doubles as the folding state. setCodeFolderButton attaches it when folding
// goes on and takes it off when folding goes off. There is no separate flag here, so changing the
// menu elsewhere would falsify this answer.
bool TForm1::codeFolderOn() const
{
    return ui->ToolBarMenuButton_code_folder->menu() != nullptr;
}

void TForm1::setCodeFolderButton(bool on)
{
    ui->ToolBarMenuButton_code_folder->setMenu(on ? ui->PopupMenu_code_folder : nullptr);
    // widgetForAction gives the button the toolbar made for the action, or null if there is none,
    // and qobject_cast passes the null on. MenuButtonPopup gives the button a separate arrow for
    // the menu, so a click on the button itself still triggers the action.
    if (auto *button = qobject_cast<QToolButton *>(ui->AdvToolBar3->widgetForAction(ui->ToolBarMenuButton_code_folder)))
        button->setPopupMode(on ? QToolButton::MenuButtonPopup : QToolButton::DelayedPopup);
    ui->ToolBarMenuButton_code_folder->setToolTip(on ? QStringLiteral("Code Foldering\nClick to Disable")
                                                     : QStringLiteral("Code Foldering\nClick to Enable"));
}

void TForm1::ToolBarMenuButton_code_folderClick()
{
    if (codeFolderOn()) {
        Memo->setCodeFolding(false);
        Memo->viewport()->update();
        setCodeFolderButton(false);
        ShowAlert(QStringLiteral("Code Foldering Disabled !"));
        return;
    }
    ShowAlert(QStringLiteral("Code Foldering Enabled !"));
    setCodeFolderButton(true);
    Memo->setCodeFolding(true);
    // An enabled ExpandAll1 means the folds were last collapsed, as AllColapse1Click enables it
    // and ExpandAll1Click disables it. Such a script is collapsed again when folding comes back.
    if (ui->ExpandAll1->isEnabled())
        AllColapse1Click();
}

void TForm1::ExpandAll1Click()
{
    Memo->expandAll();
    ui->AllColapse1->setEnabled(true);
    ui->ExpandAll1->setEnabled(false);
}

void TForm1::AllColapse1Click()
{
    Memo->collapseAll();
    ui->AllColapse1->setEnabled(false);
    ui->ExpandAll1->setEnabled(true);
}

void TForm1::Undo1Click()
{
    Memo->undo();
    Memo->viewport()->update();
}

void TForm1::ReUndo1Click()
{
    Memo->redo();
    Memo->viewport()->update();
}

// Brings the enabled state of the edit items in line with the editor. The marker methods and
// DeriveFileNames call it as well, so a changed marker or path shows at once.
void TForm1::Edit1Click()
{
    ui->Undo1->setEnabled(Memo->CanUndo());
    ui->ReUndo1->setEnabled(Memo->CanRedo());
    bool errorMarker = false;
    for (int i = 0; i < Memo->markerCount(); ++i)
        errorMarker = errorMarker || Memo->marker(i).name == ErrorMarkerName;
    ui->DeleteErrorMarker1->setEnabled(errorMarker);
    ui->DelAllMarker1->setEnabled(Memo->markerCount() > 0);
    ui->oDoList1->setEnabled(!FScriptPath.isEmpty());
}

void TForm1::DeleteErrorMarker1Click()
{
    // Runs from the last marker down, because removing one shifts those behind it. With error
    // markers at 1 and 2, going up would remove 1, find the other moved to 1 and look at 2 next,
    // missing it.
    for (int i = Memo->markerCount() - 1; i >= 0; --i)
        if (Memo->marker(i).name == ErrorMarkerName)
            Memo->removeMarker(i);
    rebuildMarkerList(false);
}

void TForm1::KeyCommands1Click()
{
    ShowAlert(QStringLiteral("CTRL+Space  ->  Word-Completion\r\n\r\nCTRL+/  ->  REM Lines\r\n\r\n"
                             "CTRL+SHIFT+I  ->  TAB insert\r\n\r\nCTRL+SHIFT+U  ->  TAB remove\r\n\r\n"
                             "Umsch = Shift\r\nStrg = Ctrl"));
}

// wrapSelection changes nothing itself but returns what to do. Either its text goes in through
// SetSelText, or its block replaces the lines from first to last. In the second case the cursor
// goes to the end of the block's first line, so the block must hold at least one line.
void TForm1::WrapSelectionInSnippet(const QString &snippet)
{
    const LineRange range{Memo->selStartLine(), Memo->selEndLine()};
    const Wrap wrap = wrapSelection(Memo->lines(), range.first, range.last, Memo->selEndColumn(), snippet);
    if (wrap.atCursor) {
        Memo->SetSelText(wrap.text);
    } else {
        Memo->replaceLines(wrap.first, wrap.last, wrap.block);
        Memo->setCursor(wrap.first, int(wrap.block.first().size()));
    }
    Memo->viewport()->update();
}

// The row serves directly as an index into ConditionTemplates, so the list box and that table must
// keep the same order. Nothing happens while no row is selected.
void TForm1::ListBox_conditionClick()
{
    const int row = ui->ListBox_condition->currentRow();
    if (row < 0 || !ui->ListBox_condition->currentItem()->isSelected())
        return;
    WrapSelectionInSnippet(QString::fromLatin1(ConditionTemplates[row].text));
    ui->AdvToolPanelTab1->RollIn(ui->ToolPanel_condition);
    Memo->setFocus();
}

// Row 19 here, 20 in GLOOP1Click and 0 in ifneverthen1Click are fixed places in the condition
// list. If ConditionTemplates is reordered, these numbers must follow.
void TForm1::PLOOP1Click()
{
    ui->ListBox_condition->setCurrentRow(19);
    ListBox_conditionClick();
}

void TForm1::GLOOP1Click()
{
    ui->ListBox_condition->setCurrentRow(20);
    ListBox_conditionClick();
}

void TForm1::ifneverthen1Click()
{
    ui->ListBox_condition->setCurrentRow(0);
    ListBox_conditionClick();
}

// Removes the marker on the line, or adds one if there is none. The cursor goes to the start of
// the line in either case, even when the limit blocks a new marker.
void TForm1::toggleMarker(int line)
{
    Memo->setCursor(line, 0);
    const int index = Memo->markerIndexOnLine(line);
    if (index >= 0) {
        Memo->removeMarker(index);
        rebuildMarkerList(false);
        return;
    }
    if (Memo->markerCount() >= MaxMarkers)
        return;
    auto used = [this](int number) {
        for (int i = 0; i < Memo->markerCount(); ++i)
            if (Memo->marker(i).number == number)
                return true;
        return false;
    };
    // Takes the lowest free number: with 1, 2 and 4 in use the loop stops at 3. A number freed by
    // a deletion is thus given out again.
    int number = 1;
    while (used(number))
        ++number;
    Memo->addMarker(line, number, MarkerName);
    rebuildMarkerList(false);
}

// Fills the list in marker order, so that row i stands for marker i; the click and rename handlers
// rely on this. With positions set, the first column shows places instead of marker numbers:
// markers numbered 2 and 5 appear as 1 and 2.
void TForm1::rebuildMarkerList(bool positions)
{
    QTreeWidget *list = ui->ColumnListBox_marker;
    list->clear();
    for (int i = 0; i < Memo->markerCount(); ++i) {
        const quillet::Memo::Marker m = Memo->marker(i);
        auto *row = new QTreeWidgetItem(list, {QString::number(positions ? i + 1 : m.number), m.name});
        row->setTextAlignment(0, Qt::AlignCenter);
        row->setTextAlignment(1, Qt::AlignCenter);
    }
    setMarkerCountPanel();
}

void TForm1::setMarkerCountPanel()
{
    const int count = Memo->markerCount();
    setStatusPanel(2, QString::number(count));
    m_panels.at(2)->setEnabled(count > 0);
    Edit1Click();
}

void TForm1::MemoGutterDblClick(int line)
{
    toggleMarker(line);
}

void TForm1::SetMarkeratcurrentLine1Click()
{
    toggleMarker(Memo->ActiveLine());
}

QMenu *TForm1::gutterMenu() const
{
    return ui->PopupMenu_gutter;
}

// Makes the clicked line the active one before the menu opens, because SetBookmark1Click and
// SetBreakpoint1Click act on the active line.
void TForm1::MemoGutterRightClick(int line, const QPoint &globalPos)
{
    Memo->setActiveLine(line);
    const QString n = QString::number(line + 1);
    struct {
        QAction *item;
        bool has;
        const char *what;
        QStyle::StandardPixmap icon;
    } const items[] = {
        {ui->SetMarker1, Memo->markerIndexOnLine(line) >= 0, "Marker", QStyle::SP_DialogApplyButton},
        {ui->SetBookmark1, Memo->hasBookmark(line), "BookMark", QStyle::SP_FileDialogListView},
        {ui->SetBreakpoint1, Memo->GetBreakPoint(line), "BreakPoint", QStyle::SP_MessageBoxCritical},
    };
    for (const auto &i : items) {
        i.item->setText((i.has ? QStringLiteral("Delete ") : QStringLiteral("Set ")) + QLatin1String(i.what)
                        + QStringLiteral(" (") + n + QLatin1Char(')'));
        i.item->setIcon(style()->standardIcon(i.has ? QStyle::SP_TrashIcon : i.icon));
    }
    ui->PopupMenu_gutter->popup(globalPos);
}

void TForm1::SetBookmark1Click()
{
    const int line = Memo->ActiveLine();
    Memo->setBookmark(line, !Memo->hasBookmark(line));
}

void TForm1::SetBreakpoint1Click()
{
    const int line = Memo->ActiveLine();
    Memo->SetBreakPoint(line, !Memo->GetBreakPoint(line));
}

// Clears the list directly, as no marker is left to show, but the count panel and the menu items
// still have to follow.
void TForm1::DelAllMarker1Click()
{
    Memo->clearMarkers();
    ui->ColumnListBox_marker->clear();
    setMarkerCountPanel();
}

void TForm1::DeleteallBookMark1Click()
{
    Memo->clearBookmarks();
}

void TForm1::ToolBarButton_del_breakClick()
{
    Memo->ClearBreakpoints();
}

void TForm1::DeleteALLcleanup1Click()
{
    DelAllMarker1Click();
    DeleteallBookMark1Click();
    ToolBarButton_del_breakClick();
}

void TForm1::ColumnListBox_markerClick()
{
    QTreeWidget *list = ui->ColumnListBox_marker;
    const int row =
        list->currentItem() && list->currentItem()->isSelected() ? list->indexOfTopLevelItem(list->currentItem()) : -1;
    // A row without a marker behind it (the list may lag) goes nowhere.
    if (row < 0 || row >= Memo->markerCount())
        return;
    const int line = Memo->marker(row).line;
    if (line < 0)
        return;
    Memo->setCursor(line, 0);
    Memo->ensureLineVisible(line);
}

void TForm1::ColumnListBox_markerDblClick()
{
    QTreeWidget *list = ui->ColumnListBox_marker;
    QTreeWidgetItem *item = list->currentItem();
    const int row = item && item->isSelected() ? list->indexOfTopLevelItem(item) : -1;
    if (row < 0 || row >= Memo->markerCount())
        return;
    QString name = item->text(1);
    if (name == ErrorMarkerName)
        return;
    if (!Dialogs::instance().inputQuery(QStringLiteral(" Rename Marker "), QStringLiteral("Marker Name"), name))
        return;
    // Row and marker are renamed together, so the list needs no rebuild and keeps its selection.
    // Edit1Click follows because a marker renamed to ERROR counts as an error marker from then on.
    item->setText(1, name);
    Memo->setMarkerName(row, name);
    Edit1Click();
}

void TForm1::PopupMenu_Go_to_MarkerPopup()
{
    QTreeWidget *list = ui->ColumnListBox_marker;
    QTreeWidgetItem *item = list->currentItem();
    const int row = item && item->isSelected() ? list->indexOfTopLevelItem(item) : -1;
    ui->RenameMarker1->setEnabled(row >= 0 && row < Memo->markerCount());
}

} // namespace quillet
