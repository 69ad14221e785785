/*
 * Edits script values for a table of AIs and turns the table into script lines. fillTable puts in
 * ID and name, and from then on the list's cells are the one store of the values: the edit
 * handlers read them, change them and write them back, and tableRows collects them for the
 * generator. The value check boxes and combos are a template, copied into the selected rows on
 * request. projectReset empties the table again.
 */
#include "scripts/ai_events_page.h"

#include "core/helpers/inputfilters.h"
#include "core/helpers/itemcommands.h"
#include "core/helpers/listcolors.h"
#include "core/helpers/listviews.h"
#include "core/helpers/openproject.h"
#include "core/helpers/random.h"
#include "core/helpers/widgets.h"
#include "core/shared/editoroutput.h"
#include "scripts/filledrow.h"
#include "scripts/scriptfiles.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>

using generators::AiValue;

namespace {

const QColor clYellow(0xFF, 0xFF, 0x00);

// The table's first value column; value v stands in column kFirstValue + v.
constexpr int kFirstValue = 2;
// Two text columns and the values must fill a FilledRow exactly, here 2 + 7 = 9. A further value
// also needs a place in the widths and in both lookup arrays below.
static_assert(kFirstValue + generators::kAiValueCount == FilledRow::kColumns);

} // namespace

AiEventsPage::AiEventsPage(OpenProject &project, QWidget *parent) : QWidget(parent), m_project(project)
{
    setupUi(this);
    setReportStyle(ListView_Events_AI, QAbstractItemView::ExtendedSelection);
    // The selection stays in view while the value controls have the focus.
    QPalette palette = ListView_Events_AI->palette();
    palette.setColor(QPalette::Inactive, QPalette::Highlight, palette.color(QPalette::Active, QPalette::Highlight));
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     palette.color(QPalette::Active, QPalette::HighlightedText));
    ListView_Events_AI->setPalette(palette);
    // ID, name, then the seven value columns, all in view.
    const int widths[] = {45, 100, 40, 40, 40, 40, 40, 40, 40};
    for (int c = 0; c < int(std::size(widths)); ++c)
        ListView_Events_AI->header()->resizeSection(c, widths[c]);

    const struct {
        QComboBox *combo;
        const char *text;
    } defaults[] = {
        {ComboBox_event_AI_MAX, "180"}, {ComboBox_event_AI_MIN, "2"},  {ComboBox_event_AI_ATT, "80"},
        {ComboBox_event_AI_Spawn, "1"}, {ComboBox_event_AI_HP, "200"},
    };
    for (const auto &entry : defaults) {
        entry.combo->setCurrentText(QLatin1String(entry.text));
        installNumberFilter(entry.combo);
        installEmptyToZero(entry.combo);
        keepTypedLetterCase(entry.combo);
    }
    // The bounds' position is their number.
    ComboBox_Ev_Random1->addItems(numbers(0, 99));
    ComboBox_Ev_Random1->setCurrentIndex(2);
    // This list runs one further than the lower one, 0 to 100 against 0 to 99, so even a lower
    // bound of 99 leaves a larger upper bound to pick.
    ComboBox_Ev_Random2->addItems(numbers(0, 100));
    ComboBox_Ev_Random2->setCurrentIndex(30);

    PopupMenu_Event_AI = new QMenu(this);
    PopupMenu_Event_AI->setObjectName(QStringLiteral("PopupMenu_Event_AI"));
    AIInformationDbp1 = menuItem(PopupMenu_Event_AI, "AIInformationDbp1", QStringLiteral("AI Information (DblClick)"));
    menuSeparator(PopupMenu_Event_AI, "N_AI_1");
    SearchbyIDorNAME1 = menuItem(PopupMenu_Event_AI, "SearchbyIDorNAME1", QStringLiteral("Search by ID or NAME"));
    menuSeparator(PopupMenu_Event_AI, "N_AI_2");
    selectAll3 = menuItem(PopupMenu_Event_AI, "selectAll3", QStringLiteral("Select All"));
    DeselectAll2 = menuItem(PopupMenu_Event_AI, "DeselectAll2", QStringLiteral("Deselect All"));

    installListClick(ListView_Events_AI, [this] { ListView_Events_AIClick(); });
    installSelectAll(ListView_Events_AI, [this] { ListView_Events_AIClick(); });
    installColumnSort(ListView_Events_AI);
    connect(ListView_Events_AI, &QTreeWidget::itemDoubleClicked, this, [this] { ListView_Events_AIDblClick(); });
    // The position is in viewport coordinates, so the viewport maps it to the screen. The item
    // states depend on the selection and are worked out just before the menu opens.
    connect(ListView_Events_AI, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        PopupMenu_Event_AIPopup();
        PopupMenu_Event_AI->popup(ListView_Events_AI->viewport()->mapToGlobal(pos));
    });

    const struct {
        QAction *item;
        void (AiEventsPage::*handler)();
    } menuCommands[] = {
        {AIInformationDbp1, &AiEventsPage::ListView_Events_AIDblClick},
        {selectAll3, &AiEventsPage::Button_event_AI_select_allClick},
        {DeselectAll2, &AiEventsPage::Button_event_AI_deselect_allClick},
    };
    // The handler is copied into the lambda, because the table it comes from is a local array that
    // is gone once the constructor returns.
    for (const auto &command : menuCommands)
        connect(command.item, &QAction::triggered, this, [this, handler = command.handler] { (this->*handler)(); });
    connect(SearchbyIDorNAME1, &QAction::triggered, this,
            [this] { SearchbyID1Click(ListView_Events_AI, [this] { ListView_Events_AIClick(); }); });

    const struct {
        QPushButton *button;
        void (AiEventsPage::*handler)();
    } buttons[] = {
        {Button_event_AI_make_selected, &AiEventsPage::Button_event_AI_make_selectedClick},
        {Button_event_AI_clear_all_selected, &AiEventsPage::Button_event_AI_clear_all_selectedClick},
        {Button_event_AI_clear_all, &AiEventsPage::Button_event_AI_clear_allClick},
        {Button_event_AI_select_all, &AiEventsPage::Button_event_AI_select_allClick},
        {Button_event_AI_deselect_all, &AiEventsPage::Button_event_AI_deselect_allClick},
    };
    for (const auto &entry : buttons)
        connect(entry.button, &QPushButton::clicked, this, [this, handler = entry.handler] { (this->*handler)(); });
    for (QPushButton *button : {Button_event_AI_Generate, Button_event_AI_Preview})
        connect(button, &QPushButton::clicked, this, [this, button] { Button_event_AI_GenerateClick(button); });

    for (int v = 0; v < generators::kAiValueCount; ++v)
        connect(valueBox(AiValue(v)), &QCheckBox::toggled, this,
                [this, v] { CheckBox_event_AI_ValueClick(AiValue(v)); });
    connect(CheckBox_Ev_Random_Min, &QCheckBox::toggled, this, [this] { CheckBox_Ev_Random_MinClick(); });
    // activated reports a choice by the user, not a setCurrentIndex from code. The two handlers
    // set both combos themselves and would otherwise set each other off.
    connect(ComboBox_Ev_Random1, &QComboBox::activated, this, [this] { ComboBox_Ev_Random1Click(); });
    connect(ComboBox_Ev_Random2, &QComboBox::activated, this, [this] { ComboBox_Ev_Random2Click(); });
    connect(CheckBox_event_AI_Keep_selection, &QCheckBox::toggled, this,
            [this] { CheckBox_event_AI_Keep_selectionClick(); });
    connect(CheckBox_event_AI_Keep_Value, &QCheckBox::toggled, this, [this] { CheckBox_event_AI_Keep_ValueClick(); });
    connectPageShow(this, parent, [this] { TabSheet_events_AIShow(); });

    // The form holds the start states; only the yellow of "keep selection"
    // is painted here. The boxes that start off keep the window's colour,
    // which the frame sets only after it has built its pages.
    CheckBox_event_AI_Keep_selectionClick();
}

// The value's number is the array index, so the order here must follow AiValue. A swapped pair
// would still compile and arm the wrong column. The index is not range checked.
QCheckBox *AiEventsPage::valueBox(AiValue value) const
{
    const std::array<QCheckBox *, generators::kAiValueCount> boxes{
        CheckBox_event_AI_Max, CheckBox_event_AI_Min,  CheckBox_event_AI_Att,    CheckBox_event_AI_Spawn,
        CheckBox_event_AI_HP,  CheckBox_event_AI_Hide, CheckBox_event_AI_Unhide,
    };
    return boxes[size_t(value)];
}

// Same order as valueBox. The last two entries are null, so a caller has to test the result before
// using it.
QComboBox *AiEventsPage::valueCombo(AiValue value) const
{
    const std::array<QComboBox *, generators::kAiValueCount> combos{
        ComboBox_event_AI_MAX,
        ComboBox_event_AI_MIN,
        ComboBox_event_AI_ATT,
        ComboBox_event_AI_Spawn,
        ComboBox_event_AI_HP,
        nullptr,
        nullptr,
    };
    return combos[size_t(value)];
}

void AiEventsPage::projectReset()
{
    ListView_Events_AI->clear();
    GroupBox_events_AIs->setEnabled(false);
}

// Rebuilds the table from one UTF-8 buffer, in which from and to mark the stretch that holds the
// text of row k, column c. Only columns 0 and 1 are preset, so values entered earlier are lost
// with the old rows.
void AiEventsPage::fillTable(const generators::AiTableTexts &texts)
{
    {
        ListUpdate update(ListView_Events_AI);
        ListView_Events_AI->clear();
        QList<QTreeWidgetItem *> items;
        items.reserve(texts.rows());
        for (qsizetype k = 0; k < texts.rows(); ++k) {
            auto *item = new FilledRow;
            for (int c = 0; c < 2; ++c)
                item->presetUtf8(c, texts.utf8, texts.from(k, c), texts.to(k, c));
            items.append(item);
        }
        ListView_Events_AI->addTopLevelItems(items);
    }
    GroupBox_events_AIs->setEnabled(ListView_Events_AI->topLevelItemCount() > 0);
}

// Reads the rows top to bottom as the list stands now, so sorting the list also changes the order
// the generator gets. Value v comes from column 2 + v: value 0 from column 2, value 6 from column
// 8.
QList<generators::AiEventRow> AiEventsPage::tableRows() const
{
    QList<generators::AiEventRow> rows;
    const int count = ListView_Events_AI->topLevelItemCount();
    rows.reserve(count);
    for (int i = 0; i < count; ++i) {
        const QTreeWidgetItem *item = ListView_Events_AI->topLevelItem(i);
        generators::AiEventRow row{item->text(0), item->text(1), {}};
        for (int v = 0; v < generators::kAiValueCount; ++v)
            row.values[size_t(v)] = item->text(kFirstValue + v);
        rows.append(row);
    }
    return rows;
}

void AiEventsPage::TabSheet_events_AIShow()
{
    window()->update();
}

void AiEventsPage::ListView_Events_AIClick()
{
    ListView_Events_ZRC_working_OBJECTClick(ListView_Events_AI, m_project.pageSettings().copyIdsToClipboard);
}

void AiEventsPage::ListView_Events_AIDblClick()
{
    AI_Info(m_project, ListView_Events_AI);
}

// Hide and Unhide have no combo and give multiSwitch an empty list. The extra steps for Min come
// after multiSwitch, so that they have the last word on the Min combo.
void AiEventsPage::CheckBox_event_AI_ValueClick(AiValue value)
{
    QCheckBox *box = valueBox(value);
    const QColor off = m_project.pageSettings().formColor;
    if (QComboBox *combo = valueCombo(value))
        multiSwitch(box, {combo}, off);
    else
        multiSwitch(box, {}, off);
    if (value != generators::Min)
        return;
    // "Random" draws the stop distance only while Min is armed.
    CheckBox_Ev_Random_Min->setEnabled(box->isChecked());
    // Unchecking a set random box fires toggled, so CheckBox_Ev_Random_MinClick runs and locks
    // both bounds too. If random is set while Min is switched on, the typed distance is locked,
    // since a drawn one takes its place.
    if (!box->isChecked())
        CheckBox_Ev_Random_Min->setChecked(false);
    else if (CheckBox_Ev_Random_Min->isChecked())
        ComboBox_event_AI_MIN->setEnabled(false);
}

// Typed distance and random bounds exclude each other. With Min on and random off, the Min combo
// is open and the bounds are locked; with random on it is the other way round; with both off, all
// three are locked.
void AiEventsPage::CheckBox_Ev_Random_MinClick()
{
    const bool random = CheckBox_Ev_Random_Min->isChecked();
    ComboBox_Ev_Random1->setEnabled(random);
    ComboBox_Ev_Random2->setEnabled(random);
    ComboBox_event_AI_MIN->setEnabled(!random && CheckBox_event_AI_Min->isChecked());
}

void AiEventsPage::ComboBox_Ev_Random1Click()
{
    const generators::RandomBounds bounds =
        generators::lowerBoundPicked({ComboBox_Ev_Random1->currentIndex(), ComboBox_Ev_Random2->currentIndex()});
    ComboBox_Ev_Random1->setCurrentIndex(bounds.lower);
    // Held to the last entry, index 100, because setCurrentIndex with a larger index would leave
    // the combo with no entry chosen.
    ComboBox_Ev_Random2->setCurrentIndex(qMin(bounds.upper, ComboBox_Ev_Random2->count() - 1));
}

void AiEventsPage::ComboBox_Ev_Random2Click()
{
    const generators::RandomBounds bounds =
        generators::upperBoundPicked({ComboBox_Ev_Random1->currentIndex(), ComboBox_Ev_Random2->currentIndex()});
    ComboBox_Ev_Random1->setCurrentIndex(bounds.lower);
    ComboBox_Ev_Random2->setCurrentIndex(bounds.upper);
}

// The controls are read once, so the same settings go to each selected row. A row's seven cells
// are then loaded, passed through setAiValues and written back. With no row selected the table
// stays as it is.
void AiEventsPage::Button_event_AI_make_selectedClick()
{
    generators::AiValueControls controls;
    for (int v = 0; v < generators::kAiValueCount; ++v) {
        controls.armed[size_t(v)] = valueBox(AiValue(v))->isChecked();
        if (const QComboBox *combo = valueCombo(AiValue(v)))
            controls.texts[size_t(v)] = combo->currentText();
    }
    controls.randomMin = CheckBox_Ev_Random_Min->isChecked();
    controls.randomLower = ComboBox_Ev_Random1->currentIndex();
    controls.randomUpper = ComboBox_Ev_Random2->currentIndex();
    controls.keepValue = CheckBox_event_AI_Keep_Value->isChecked();
    rng::Randomize();
    {
        ListUpdate update(ListView_Events_AI);
        for (QTreeWidgetItem *row : selectedRows(ListView_Events_AI)) {
            // setAiValues edits the cells in place, so the old texts have to be loaded first.
            // Starting from blank cells would lose the values that keepValue is meant to merge.
            generators::AiValues cells;
            for (int v = 0; v < generators::kAiValueCount; ++v)
                cells[size_t(v)] = row->text(kFirstValue + v);
            generators::setAiValues(cells, controls);
            for (int v = 0; v < generators::kAiValueCount; ++v)
                row->setText(kFirstValue + v, cells[size_t(v)]);
        }
    }
    // Comes last, because the loop finds its rows by the selection.
    deselectUnlessKept();
}

// Blanks columns 2 to 8 and leaves ID and name in place. Without selectedOnly the selection plays
// no part.
void AiEventsPage::blankValues(bool selectedOnly)
{
    ListUpdate update(ListView_Events_AI);
    const int count = ListView_Events_AI->topLevelItemCount();
    for (int i = 0; i < count; ++i) {
        QTreeWidgetItem *row = ListView_Events_AI->topLevelItem(i);
        if (selectedOnly && !row->isSelected())
            continue;
        for (int v = 0; v < generators::kAiValueCount; ++v)
            row->setText(kFirstValue + v, QString());
    }
}

// The order counts: blankValues picks its rows by the selection, which the second call may drop.
void AiEventsPage::Button_event_AI_clear_all_selectedClick()
{
    blankValues(true);
    deselectUnlessKept();
}

void AiEventsPage::Button_event_AI_clear_allClick()
{
    blankValues(false);
    deselectUnlessKept();
}

void AiEventsPage::deselectUnlessKept()
{
    if (!CheckBox_event_AI_Keep_selection->isChecked())
        ListView_Events_AI->clearSelection();
}

void AiEventsPage::Button_event_AI_select_allClick()
{
    ListView_Events_AI->selectAll();
}

void AiEventsPage::Button_event_AI_deselect_allClick()
{
    ListView_Events_AI->clearSelection();
}

// Caption and colour tell what happens to the selection after a command. The constructor calls
// this once by hand, as toggled does not fire for a state the box already has.
void AiEventsPage::CheckBox_event_AI_Keep_selectionClick()
{
    const bool keep = CheckBox_event_AI_Keep_selection->isChecked();
    CheckBox_event_AI_Keep_selection->setText(keep ? QStringLiteral("keep selection")
                                                   : QStringLiteral("clear selection"));
    setBackgroundColor(CheckBox_event_AI_Keep_selection, keep ? clYellow : m_project.pageSettings().formColor);
}

void AiEventsPage::CheckBox_event_AI_Keep_ValueClick()
{
    const bool keep = CheckBox_event_AI_Keep_Value->isChecked();
    CheckBox_event_AI_Keep_Value->setText(keep ? QStringLiteral("keep value (merge)") : QStringLiteral("clear value"));
    setBackgroundColor(CheckBox_event_AI_Keep_Value, keep ? clYellow : m_project.pageSettings().formColor);
}

// Works on the whole table, selected or not. An empty block ends the command before the script
// file or the preview is reached. A null sender, like the generate button, leads to appending to
// the script file.
void AiEventsPage::Button_event_AI_GenerateClick(const QObject *sender)
{
    const QStringList lines = generators::aiAttributeBlock(tableRows(), CheckBox_event_AI_Comment->isChecked());
    if (lines.isEmpty())
        return;
    EditorOutput out;
    if (sender && sender->objectName() == QLatin1String("Button_event_AI_Preview"))
        scripts::previewThroughFile(lines, m_project.projectPath(), out);
    else
        scripts::appendToScriptFile(lines, m_project.projectPath(), out);
}

// Starts with everything off, so an empty table offers nothing. With 5 rows and 2 selected, 2 < 5
// turns Select All on and the other commands are on too. With all 5 selected, Select All stays
// off; with none, Deselect All and AI Information stay off.
void AiEventsPage::PopupMenu_Event_AIPopup()
{
    for (QAction *item : PopupMenu_Event_AI->actions())
        item->setEnabled(false);
    const int count = ListView_Events_AI->topLevelItemCount();
    if (count == 0)
        return;
    SearchbyIDorNAME1->setEnabled(true);
    // selectedRows gives one index per row. Counting selected cells instead would yield one per
    // column and could not be compared with the row count.
    const int selected = int(ListView_Events_AI->selectionModel()->selectedRows().size());
    selectAll3->setEnabled(selected < count);
    if (selected > 0) {
        DeselectAll2->setEnabled(true);
        AIInformationDbp1->setEnabled(true);
    }
}
