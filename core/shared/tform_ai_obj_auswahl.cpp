/*
 * Shows a modal picker that lists project items by category and hands the chosen row back to the
 * caller. Pick() opens the dialog, the show event empties it, a category button fills it through
 * fill(), and Button_OKClick() stores the selected row before accepting. The OK button follows the
 * list's selection throughout. The sort column and direction live outside the dialog, so they
 * carry over from one opening to the next.
 */
#include "core/shared/tform_ai_obj_auswahl.h"

#include "core/helpers/listviews.h"
#include "core/helpers/openproject.h"
#include "core/helpers/widgets.h"
#include "core/platform/dialogs.h"
#include "ui_item_picker.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShowEvent>
#include <QTreeWidget>

// Refers to the dialog constructed last, and is null again once that one is destroyed.
TForm_AI_Obj_Auswahl *Form_AI_Obj_Auswahl = nullptr;
int PickerSortColumn = 0;
bool PickerSortInverted = false;

QString pickedNameHint(const scripts::PickerRow &row)
{
    return QStringLiteral(" ") + row.name + QStringLiteral(" ");
}

// The list's index selects the condition: with id "10000", index 1 gives "if ssndead(10000) enter"
// and index 2 gives "if ssnride(10000) enter". Other indexes, including -1 for no selection, give
// an empty string, as does a null list.
QString pickedCondition(const QComboBox *list, const QString &id)
{
    if (!list)
        return {};
    switch (list->currentIndex()) {
    case 1: return QStringLiteral("if ssndead(") + id + QStringLiteral(") enter");
    case 2: return QStringLiteral("if ssnride(") + id + QStringLiteral(") enter");
    default: return {};
    }
}

void setPickedEdit(QLineEdit *edit, const scripts::PickerRow &row)
{
    // The hint is set first because setText() emits textChanged when the text differs, and a slot
    // running then already finds the matching tooltip.
    edit->setToolTip(pickedNameHint(row));
    edit->setText(row.id);
}

TForm_AI_Obj_Auswahl::TForm_AI_Obj_Auswahl(OpenProject &project, QWidget *parent)
    : QDialog(parent), m_project(project), ui(std::make_unique<Ui::ItemPicker>())
{
    Form_AI_Obj_Auswahl = this;
    ui->setupUi(this);
    setWindowFlag(Qt::Tool);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    ListView_Auswahl = ui->ListView_Auswahl;
    GroupBox1 = ui->GroupBox1;
    Button_AI = ui->Button_AI;
    Button4 = ui->Button4;
    Button5 = ui->Button5;
    Button6 = ui->Button6;
    Button_OK = ui->Button_OK;
    Button2 = ui->Button2;
    ListView_Auswahl->header()->resizeSection(1, 290);
    ListView_Auswahl->header()->setSectionsClickable(true);
    ListView_Auswahl->header()->setSortIndicatorShown(false);
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Searchby1 = menuItem(PopupMenu1, "Searchby1", QStringLiteral("Seach by ID or NAME"));

    connect(Button_AI, &QPushButton::clicked, this, [this] { Button_AIClick(); });
    connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
    connect(Button5, &QPushButton::clicked, this, [this] { Button5Click(); });
    connect(Button6, &QPushButton::clicked, this, [this] { Button6Click(); });
    connect(Button_OK, &QPushButton::clicked, this, [this] { Button_OKClick(); });
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    // Listening to the selection rather than to clicks keeps the OK button right for keyboard
    // moves too.
    connect(ListView_Auswahl, &QTreeWidget::itemSelectionChanged, this, [this] { ListView_AuswahlClick(); });
    // A double click takes the same path as OK, including its test for a selected row.
    connect(ListView_Auswahl, &QTreeWidget::itemDoubleClicked, this, [this] { Button_OKClick(); });
    connect(ListView_Auswahl->header(), &QHeaderView::sectionClicked, this,
            [this](int column) { ListView_AuswahlColumnClick(column); });
    // The search entry's enabled state is refreshed before the menu appears. The position arrives
    // in viewport coordinates, hence the mapping through the viewport.
    connect(ListView_Auswahl, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        PopupMenu1Popup();
        PopupMenu1->popup(ListView_Auswahl->viewport()->mapToGlobal(pos));
    });
    connect(Searchby1, &QAction::triggered, this, [this] { Searchby1Click(); });
    FormCreate();
    fixWindowSize(this);
}

TForm_AI_Obj_Auswahl::~TForm_AI_Obj_Auswahl()
{
    // Another dialog may have taken over the global pointer since; only the registered one clears
    // it.
    if (Form_AI_Obj_Auswahl == this)
        Form_AI_Obj_Auswahl = nullptr;
}

void TForm_AI_Obj_Auswahl::FormCreate()
{
    SetFormColor(this, m_project.pageSettings().formColor);
}

void TForm_AI_Obj_Auswahl::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored. Resetting on those would discard the rows and the selection while the user is
    // still choosing.
    if (!event->spontaneous())
        FormShow();
}

// Blocks until the dialog closes. Any result other than Accepted yields nullopt, so callers must
// test the value before using it. With aisAllowed false the AI button is disabled for this
// opening.
std::optional<scripts::PickerRow> TForm_AI_Obj_Auswahl::Pick(const QString &caption, bool aisAllowed)
{
    setWindowTitle(caption);
    Button_AI->setEnabled(aisAllowed);
    m_picked.reset();
    if (Dialogs::instance().showModal(this) != QDialog::Accepted)
        return std::nullopt;
    return m_picked;
}

void TForm_AI_Obj_Auswahl::FormShow()
{
    // Each opening starts without rows; the user has to press a category button before anything
    // can be selected.
    m_picked.reset();
    ListView_Auswahl->clear();
    ListView_Auswahl->headerItem()->setText(1, QStringLiteral(" NAME"));
    Button_OK->setEnabled(false);
}

void TForm_AI_Obj_Auswahl::fill(scripts::PickerCategory category)
{
    {
        // The inner block ends the wait cursor and the list update before the caption and the OK
        // button are changed.
        WaitCursor wait;
        ListView_Auswahl->clear();
        ListUpdate update(ListView_Auswahl);
        const QList<scripts::PickerRow> rows = scripts::pickerRows(m_project.projectRoot(), category);
        QList<QTreeWidgetItem *> items;
        items.reserve(rows.size());
        // The items are made without a parent and inserted in one call, after which the tree owns
        // them.
        for (const scripts::PickerRow &row : rows)
            items.append(new QTreeWidgetItem(QStringList{row.id, row.name}));
        ListView_Auswahl->addTopLevelItems(items);
    }
    ListView_Auswahl->headerItem()->setText(1, scripts::pickerNameCaption(category));
    // Called directly so that the OK button matches the new rows whether or not refilling emitted
    // a selection signal.
    ListView_AuswahlClick();
}

void TForm_AI_Obj_Auswahl::Button_AIClick()
{
    fill(scripts::PickerCategory::AI);
}

void TForm_AI_Obj_Auswahl::Button4Click()
{
    fill(scripts::PickerCategory::Object);
}

void TForm_AI_Obj_Auswahl::Button5Click()
{
    fill(scripts::PickerCategory::Vehicle);
}

void TForm_AI_Obj_Auswahl::Button6Click()
{
    fill(scripts::PickerCategory::Weapon);
}

void TForm_AI_Obj_Auswahl::ListView_AuswahlClick()
{
    Button_OK->setEnabled(selectedRow(ListView_Auswahl) != nullptr);
}

void TForm_AI_Obj_Auswahl::ListView_AuswahlColumnClick(int column)
{
    // A row holds just an id and a name, so other columns have nothing to sort by.
    if (column < 0 || column > 1)
        return;
    const int count = ListView_Auswahl->topLevelItemCount();
    QList<scripts::PickerRow> rows;
    rows.reserve(count);
    for (int i = 0; i < count; ++i) {
        const QTreeWidgetItem *item = ListView_Auswahl->topLevelItem(i);
        rows.append({item->text(0), item->text(1)});
    }
    const QTreeWidgetItem *selected = selectedRow(ListView_Auswahl);
    // Copied before the texts are moved around, since the selected item will afterwards show
    // whichever row landed at its position.
    const scripts::PickerRow chosen =
        selected ? scripts::PickerRow{selected->text(0), selected->text(1)} : scripts::PickerRow{};
    // The sort works on a local state built from the two globals, and both are written back so the
    // next click sees the flipped direction.
    scripts::PickerSort sort{PickerSortColumn, PickerSortInverted};
    scripts::sortPickerRows(rows, sort, column);
    PickerSortColumn = sort.column;
    PickerSortInverted = sort.inverted;

    // Rows carry nothing but their two texts, so the sorted texts go back
    // into the rows, and the chosen row stays chosen.
    ListUpdate update(ListView_Auswahl);
    QTreeWidgetItem *reselect = nullptr;
    for (int i = 0; i < count; ++i) {
        QTreeWidgetItem *item = ListView_Auswahl->topLevelItem(i);
        item->setText(0, rows[i].id);
        item->setText(1, rows[i].name);
        // Rows are matched by both texts. If several are identical, the first in the new order is
        // taken, which looks the same to the user.
        if (selected && !reselect && rows[i] == chosen)
            reselect = item;
    }
    // The selection is still on the old position, now holding a different row, so it is dropped
    // before the chosen row is selected again.
    ListView_Auswahl->clearSelection();
    if (reselect) {
        reselect->setSelected(true);
        ListView_Auswahl->setCurrentItem(reselect);
        ListView_Auswahl->scrollToItem(reselect);
    }
}

void TForm_AI_Obj_Auswahl::PopupMenu1Popup()
{
    Searchby1->setEnabled(ListView_Auswahl->topLevelItemCount() > 0);
}

void TForm_AI_Obj_Auswahl::Searchby1Click()
{
    // The callback lets the search bring the OK button in line with the selection.
    SearchbyID1Click(ListView_Auswahl, [this] { ListView_AuswahlClick(); });
}

void TForm_AI_Obj_Auswahl::Button_OKClick()
{
    const QTreeWidgetItem *row = selectedRow(ListView_Auswahl);
    // Without a selected row the dialog stays open and nothing is stored.
    if (!row)
        return;
    // Must be stored before accept(), because Pick() returns m_picked as soon as the modal run
    // ends with Accepted.
    m_picked = scripts::PickerRow{row->text(0), row->text(1)};
    accept();
}
