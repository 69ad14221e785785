/*
 * Shows AIs with their chase distances in a list and carries edits from there into the ZRC script
 * and the map. The list is the working copy: showing the page merges the script's distances into
 * the rows, the set and Button13 handlers change selected rows by way of ChaseRow, and execute
 * sends the rows first to the file and then to the project document. Edits unlock execute and
 * undo; a fill, a reset or a finished write locks them again.
 */
#include "scripts/chase_page.h"

#include "core/document/elementnames.h"
#include "core/helpers/inputfilters.h"
#include "core/helpers/itemcommands.h"
#include "core/helpers/listviews.h"
#include "core/helpers/openproject.h"
#include "core/helpers/widgets.h"
#include "core/platform/dialogs.h"
#include "scripts/filledrow.h"
#include "scripts/generators/zrcfile.h"
#include "scripts/scriptfiles.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>

#include <array>

using generators::ChaseRow;

namespace {

// The list's columns.
enum Column { Id, Name, TypeId, Detection, ShootAt, ChaseDistance, Active, Shoot, Change, kColumns };
// kColumns stands last, so it counts the names before it, here 9. The order of the names is also
// the order of the texts in cells.
static_assert(kColumns == FilledRow::kColumns);

// rowOf takes any non-empty cell as set, so the empty string for false is what lets a flag survive
// the way into the list and back.
QString mark(bool set)
{
    return set ? QStringLiteral("X") : QString();
}

// The row's texts in the list's columns.
std::array<QString, kColumns> cells(const ChaseRow &row)
{
    return {row.id,           row.name,        row.typeId,      row.detection, row.shootAt, row.chaseDistance,
            mark(row.active), mark(row.shoot), mark(row.change)};
}

const QString ExecuteQuestion = QStringLiteral(
    "this will change your zrc-file !       \r\n\r\nIMPORTANT:\r\n- make sure you save your map !!              ");
const QString ExecuteCaption = QStringLiteral("  Execute  ?  ");

void showError(const QString &text, const QString &caption)
{
    Dialogs::instance().messageBox(text, caption, dlg::Buttons::Ok, dlg::Icon::Error);
}

} // namespace

ChasePage::ChasePage(OpenProject &project, std::function<void()> tabShow, QWidget *parent)
    : QWidget(parent), m_project(project), m_tabShow(std::move(tabShow))
{
    setupUi(this);
    setReportStyle(ListView_Events_Chase_a_Player, QAbstractItemView::ExtendedSelection);
    // ID, name, type, the three distances, Active, Shoot, change.
    const int widths[] = {40, 100, 50, 60, 55, 60, 45, 45, 50};
    for (int c = 0; c < int(std::size(widths)); ++c)
        ListView_Events_Chase_a_Player->header()->resizeSection(c, widths[c]);

    // "  10" ... "1000": the distances in steps of 10, four characters wide.
    QStringList distances;
    for (int d = 10; d <= 1000; d += 10)
        distances << QStringLiteral("%1").arg(d, 4);
    const struct {
        QComboBox *combo;
        bool distances;
        const char *text;
    } combos[] = {
        {ComboBox_Events_Chase_a_Player_VR, true, "180"},
        {ComboBox_Events_Chase_a_Player_Att, true, "80"},
        {ComboBox_Events_Chase_a_Player_Min, false, "2"},
    };
    // The entries go in before the start text, because adding to an empty combo makes its first
    // entry current and would replace that text.
    for (const auto &entry : combos) {
        if (entry.distances)
            entry.combo->addItems(distances);
        entry.combo->setCurrentText(QLatin1String(entry.text));
        installNumberFilter(entry.combo);
        installEmptyToZero(entry.combo);
        keepTypedLetterCase(entry.combo);
    }

    PopupMenu_chase_a_player = new QMenu(this);
    PopupMenu_chase_a_player->setObjectName(QStringLiteral("PopupMenu_chase_a_player"));
    INFO3 = menuItem(PopupMenu_chase_a_player, "INFO3", QStringLiteral("AI Information (DblClick)"));
    menuSeparator(PopupMenu_chase_a_player, "N_Chase_1");
    SeachbyIDorNAME1 = menuItem(PopupMenu_chase_a_player, "SeachbyIDorNAME1", QStringLiteral("Seach by ID or NAME"));
    menuSeparator(PopupMenu_chase_a_player, "N_Chase_2");
    SelectAll2 = menuItem(PopupMenu_chase_a_player, "SelectAll2", QStringLiteral("Select All"));
    DeselectAll1 = menuItem(PopupMenu_chase_a_player, "DeselectAll1", QStringLiteral("Deselect All"));

    QTreeWidget *list = ListView_Events_Chase_a_Player;
    installListClick(list, [this] { ListView_Events_Chase_a_PlayerClick(); });
    installSelectAll(list, [this] { ListView_Events_Chase_a_PlayerClick(); });
    installColumnSort(list);
    connect(list, &QTreeWidget::itemDoubleClicked, this, [this] { ListView_Events_Chase_a_PlayerDblClick(); });
    connect(list, &QWidget::customContextMenuRequested, this, [this, list](const QPoint &pos) {
        PopupMenu_chase_a_playerPopup();
        PopupMenu_chase_a_player->popup(list->viewport()->mapToGlobal(pos));
    });

    const struct {
        QAction *item;
        void (ChasePage::*handler)();
    } menuCommands[] = {
        {INFO3, &ChasePage::ListView_Events_Chase_a_PlayerDblClick},
        {SelectAll2, &ChasePage::SelectAll2Click},
        {DeselectAll1, &ChasePage::DeselectAll1Click},
    };
    for (const auto &command : menuCommands)
        connect(command.item, &QAction::triggered, this, [this, handler = command.handler] { (this->*handler)(); });
    connect(SeachbyIDorNAME1, &QAction::triggered, this,
            [this, list] { SearchbyID1Click(list, [this] { ListView_Events_Chase_a_PlayerClick(); }); });

    const struct {
        QPushButton *button;
        void (ChasePage::*handler)();
    } buttons[] = {
        {Button_Events_Chase_a_Player_set, &ChasePage::Button_Events_Chase_a_Player_setClick},
        {Button13, &ChasePage::Button13Click},
        {Button_Events_Chase_a_Player_execute, &ChasePage::Button_Events_Chase_a_Player_executeClick},
        {Button_Events_Chase_a_Player_undo, &ChasePage::Button_Events_Chase_a_Player_undoClick},
    };
    for (const auto &entry : buttons)
        connect(entry.button, &QPushButton::clicked, this, [this, handler = entry.handler] { (this->*handler)(); });
    connect(CheckBox_Events_Chase_a_Player_Min, &QCheckBox::toggled, this,
            [this] { CheckBox_Events_Chase_a_Player_MinClick(); });
    connectPageShow(this, parent, [this] { TabSheet_events_chase_a_playerShow(); });
}

void ChasePage::projectReset()
{
    ListView_Events_Chase_a_Player->clear();
    GroupBox_Events_Chase_a_Player->setEnabled(false);
    enableWrite(false);
}

// Deletes the old items, so edits not yet executed are lost with them. That is why execute and
// undo are locked at the end. Without rows the group box stays disabled.
void ChasePage::fillList(const QList<ChaseRow> &rows)
{
    {
        ListUpdate update(ListView_Events_Chase_a_Player);
        ListView_Events_Chase_a_Player->clear();
        QList<QTreeWidgetItem *> items;
        items.reserve(rows.size());
        for (const ChaseRow &row : rows) {
            auto *item = new FilledRow;
            std::array<QString, kColumns> texts = cells(row);
            for (int c = 0; c < kColumns; ++c)
                item->presetText(c, std::move(texts[size_t(c)]));
            items.append(item);
        }
        ListView_Events_Chase_a_Player->addTopLevelItems(items);
    }
    GroupBox_Events_Chase_a_Player->setEnabled(!rows.isEmpty());
    enableWrite(false);
}

void ChasePage::writeRow(QTreeWidgetItem *item, const ChaseRow &row)
{
    const std::array<QString, kColumns> texts = cells(row);
    for (int c = 0; c < kColumns; ++c)
        item->setText(c, texts[size_t(c)]);
}

// The inverse of cells. A new column needs a place in both, or its value is lost when a changed
// row is written back.
ChaseRow ChasePage::rowOf(const QTreeWidgetItem *item) const
{
    ChaseRow row;
    row.id = item->text(Id);
    row.name = item->text(Name);
    row.typeId = item->text(TypeId);
    row.detection = item->text(Detection);
    row.shootAt = item->text(ShootAt);
    row.chaseDistance = item->text(ChaseDistance);
    row.active = !item->text(Active).isEmpty();
    row.shoot = !item->text(Shoot).isEmpty();
    row.change = !item->text(Change).isEmpty();
    return row;
}

QList<ChaseRow> ChasePage::listRows() const
{
    QList<ChaseRow> rows;
    const int count = ListView_Events_Chase_a_Player->topLevelItemCount();
    rows.reserve(count);
    for (int i = 0; i < count; ++i)
        rows.append(rowOf(ListView_Events_Chase_a_Player->topLevelItem(i)));
    return rows;
}

// Entry i goes to the row at position i, with no check by ID. The rows must come from listRows
// with no sorting, adding or removing in between; past the end topLevelItem returns null.
void ChasePage::writeRows(const QList<ChaseRow> &rows)
{
    ListUpdate update(ListView_Events_Chase_a_Player);
    for (int i = 0; i < rows.size(); ++i)
        writeRow(ListView_Events_Chase_a_Player->topLevelItem(i), rows[i]);
}

void ChasePage::enableWrite(bool enabled)
{
    Button_Events_Chase_a_Player_undo->setEnabled(enabled);
    Button_Events_Chase_a_Player_execute->setEnabled(enabled);
}

// With an empty list the script is not read at all. On a read error the cells keep their old
// texts. Otherwise the distances are merged into a copy of the rows, which is then written back;
// execute and undo keep their state.
void ChasePage::TabSheet_events_chase_a_playerShow()
{
    if (ListView_Events_Chase_a_Player->topLevelItemCount() == 0)
        return;
    {
        WaitCursor wait;
        std::optional<QStringList> lines;
        QString error;
        if (!generators::readZrcLines(scripts::zrcFile(m_project.projectPath()), lines, &error)) {
            showError(error, QStringLiteral("  ZRC-File not read !!"));
            return;
        }
        QList<ChaseRow> rows = listRows();
        generators::readChaseDistances(rows, lines);
        writeRows(rows);
    }
    // The cells have just been rewritten and Button13 depends on two of them, so its state is
    // worked out again.
    ListView_Events_Chase_a_PlayerClick();
}

// One row decides the buttons even when several are selected. Button13 needs a chase distance and
// no Active mark: with "40" and an empty Active cell it is on, with "X" in Active or no distance
// it is off. Without a selection the clipboard setting is not used.
void ChasePage::ListView_Events_Chase_a_PlayerClick()
{
    const QTreeWidgetItem *first = selectedRow(ListView_Events_Chase_a_Player);
    if (!first) {
        Button13->setEnabled(false);
        Button_Events_Chase_a_Player_set->setEnabled(false);
        return;
    }
    Button_Events_Chase_a_Player_set->setEnabled(true);
    Button13->setEnabled(first->text(Active).isEmpty() && !first->text(ChaseDistance).isEmpty());
    ListView_Events_ZRC_working_OBJECTClick(ListView_Events_Chase_a_Player,
                                            m_project.pageSettings().copyIdsToClipboard);
}

void ChasePage::ListView_Events_Chase_a_PlayerDblClick()
{
    AI_Info(m_project, ListView_Events_Chase_a_Player);
}

// Checks the three combo texts once and applies the result to each selected row. The change stays
// in the list, and no file is written, until execute.
void ChasePage::Button_Events_Chase_a_Player_setClick()
{
    const QList<QTreeWidgetItem *> selected = selectedRows(ListView_Events_Chase_a_Player);
    if (selected.isEmpty())
        return;
    const generators::ChaseSetting setting = generators::checkChaseSetting(
        ComboBox_Events_Chase_a_Player_VR->currentText(), ComboBox_Events_Chase_a_Player_Att->currentText(),
        ComboBox_Events_Chase_a_Player_Min->currentText());
    // A message does not end the command by itself. It can come with a result other than Stop, and
    // then the rows are still changed.
    if (!setting.message.isEmpty())
        Dialogs::instance().showMessage(setting.message);
    if (setting.check == generators::ChaseCheck::Stop)
        return;
    {
        ListUpdate update(ListView_Events_Chase_a_Player);
        for (QTreeWidgetItem *item : selected) {
            ChaseRow row = rowOf(item);
            generators::applyChaseSetting(row, setting);
            writeRow(item, row);
        }
    }
    enableWrite(true);
}

// Needs the Min combo's text alone. Unlike in the set command, a message is shown here only when
// the check says Stop, and then no row is changed.
void ChasePage::Button13Click()
{
    const QList<QTreeWidgetItem *> selected = selectedRows(ListView_Events_Chase_a_Player);
    if (selected.isEmpty())
        return;
    const generators::ChaseStop stop = generators::checkChaseStop(ComboBox_Events_Chase_a_Player_Min->currentText());
    if (stop.check == generators::ChaseCheck::Stop) {
        Dialogs::instance().showMessage(stop.message);
        return;
    }
    {
        ListUpdate update(ListView_Events_Chase_a_Player);
        for (QTreeWidgetItem *item : selected) {
            ChaseRow row = rowOf(item);
            generators::applyChaseActive(row, stop);
            writeRow(item, row);
        }
    }
    enableWrite(true);
}

// Sends the whole list, not just the selection. Cancelling or a failed script write leaves before
// the project document is changed, and the buttons stay enabled, so the command can be tried
// again.
void ChasePage::Button_Events_Chase_a_Player_executeClick()
{
    if (Dialogs::instance().messageBox(ExecuteQuestion, ExecuteCaption, dlg::Buttons::OkCancel, dlg::Icon::Question)
        != dlg::Ok)
        return;
    {
        WaitCursor wait;
        const QList<ChaseRow> rows = listRows();
        XmlDocument &project = m_project.projectDocument();
        // The ZRC file first: the map changes only when its script did, so the
        // two stay in step.
        QString error;
        // Tells the writer whether the project has an AI with this ID. The document is captured by
        // reference, so the lambda must not be kept beyond this block.
        const auto aiExists = [&project](const QString &id) { return !project.findItem(element::AI, id).isNull(); };
        if (!generators::writeChaseRewrite(scripts::zrcFile(m_project.projectPath()), rows,
                                           ComboBox_Events_Chase_a_Player_Min->currentText(), aiExists, &error)) {
            showError(error, QStringLiteral("  ZRC-File not written !!"));
            return;
        }
        // Runs while the document still holds the old values, and after the file write, so that a
        // failed write does not reach it.
        m_project.UndoAction();
        generators::writeChaseValues(project, rows);
        enableWrite(false);
    }
    Dialogs::instance().beep(600, 40);
}

// Restores no cells itself but relies on the callback given to the constructor, then makes this
// page the current one again. The test is needed because calling an empty std::function throws.
void ChasePage::Button_Events_Chase_a_Player_undoClick()
{
    if (m_tabShow)
        m_tabShow();
    makeCurrentPage(this);
}

// Switching off locks the field and its label but leaves the text in place, and the set, Button13
// and execute handlers still read it.
void ChasePage::CheckBox_Events_Chase_a_Player_MinClick()
{
    const bool on = CheckBox_Events_Chase_a_Player_Min->isChecked();
    ComboBox_Events_Chase_a_Player_Min->setEnabled(on);
    Label10->setEnabled(on);
}

// Everything goes off first, then what fits the list goes on. With 12 rows and none selected,
// search and Select All are on. With all 12 selected, 12 < 12 is false, so Select All stays off
// while the other three commands are on.
void ChasePage::PopupMenu_chase_a_playerPopup()
{
    for (QAction *item : PopupMenu_chase_a_player->actions())
        item->setEnabled(false);
    const int count = ListView_Events_Chase_a_Player->topLevelItemCount();
    if (count == 0)
        return;
    SeachbyIDorNAME1->setEnabled(true);
    const int selected = int(ListView_Events_Chase_a_Player->selectionModel()->selectedRows().size());
    SelectAll2->setEnabled(selected < count);
    if (selected > 0) {
        DeselectAll1->setEnabled(true);
        INFO3->setEnabled(true);
    }
}

// The click handler is called directly afterwards, because the set button and Button13 depend on
// the selection.
void ChasePage::SelectAll2Click()
{
    ListView_Events_Chase_a_Player->selectAll();
    ListView_Events_Chase_a_PlayerClick();
}

// With the selection gone, the click handler finds no first row and turns both buttons off.
void ChasePage::DeselectAll1Click()
{
    ListView_Events_Chase_a_Player->clearSelection();
    ListView_Events_Chase_a_PlayerClick();
}
