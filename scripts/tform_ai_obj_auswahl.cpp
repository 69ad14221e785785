/*
 * Lets the user pick one row of an ID and name list and writes the choice into controls of the
 * parent window. A category button fills the list through fill(), a header click re-sorts it, and
 * OK or a double click looks FCallerName up in kCallers to learn which controls get the ID, the
 * name hint or a condition. FCallerName must therefore be set before OK is pressed. Every way of
 * finishing the dialog passes through done(), which runs FormClose() before the dialog goes away.
 * The sort column and direction live in globals and so outlast a single picker.
 */
#include "scripts/tform_ai_obj_auswahl.h"

#include "core/helpers/listviews.h"
#include "core/helpers/openproject.h"
#include "core/helpers/widgets.h"
#include "scripts/itempicker.h"
#include "ui_item_picker.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShowEvent>
#include <QTreeWidget>

TForm_AI_Obj_Auswahl *Form_AI_Obj_Auswahl = nullptr;
int PickerSortColumn = 0;
bool PickerSortInverted = false;

namespace {

// What OK writes for a caller. A name hint is the edit's or button's tooltip;
// a condition is a condition list's state hint (core/helpers/widgets.h).
enum class Write {
    Edit,       // edit: text = ID, hint = name hint
    StCon,      // the working event's start condition
    Condition,  // combo on item 1 or 2: hint = condition; edit = ID; label = name hint
    TimeChange, // edit: text = ID, hint = name hint; combo on item 1 or 2: hint = condition
};

struct CallerEntry {
    const char *caller;
    Write write;
    const char *edit;
    const char *combo = nullptr;
    const char *label = nullptr;
};

// Button_OKClick searches this table from the top and uses the first entry whose caller equals
// FCallerName. A control name left out is null, which target() answers with null, so an entry
// names just the controls its Write kind uses.
const CallerEntry kCallers[] = {
    {"Button_Events_Global_CountDown_StartCond", Write::Edit, "Edit_Events_Global_CountDown_StartCond"},
    {"Button_Events_Global_CountDown_StopCond", Write::Edit, "Edit_Events_Global_CountDown_StopCond"},
    {"Button_Events_Global_CountDown_Action", Write::Edit, "Edit_Events_Global_CountDown_Action"},
    {"ButtonStCon", Write::StCon, nullptr, "ComboBox_StCon"},
    {"Button_weather_Start_C", Write::Condition, "Edit_weather_Start_C", "ComboBox_weather_Start_C",
     "Label_weater_ST_SSN_NAME"},
    {"Button_weather_End_C", Write::Condition, "Edit_weather_End_C", "ComboBox_weather_End_C",
     "Label_weater_End_SSN_NAME"},
    {"Button_events_con_1", Write::Edit, "Edit_events_con_1"},
    {"Button_events_con_2", Write::Edit, "Edit_events_con_2"},
    {"Button_events_con_3", Write::Edit, "Edit_events_con_3"},
    {"Button_events_act_1", Write::Edit, "Edit_events_act_1"},
    {"Button_events_act_2", Write::Edit, "Edit_events_act_2"},
    {"Button_events_act_3", Write::Edit, "Edit_events_act_3"},
    {"Button_TimeChange", Write::TimeChange, "Edit_TimeChange", "ComboBox1"},
};

// "if ssndead(<ID>) enter" for item 1 ("SSN DEAD"), "if ssnride(<ID>) enter"
// for item 2 ("SSN RIDE"); "" for any other item.
QString condition(const QComboBox *combo, const QString &id)
{
    // A null combo gives the same empty result as an item without a condition, so callers can pass
    // a failed lookup straight in and test one thing. With item 1 and ID "12" the result is "if
    // ssndead(12) enter".
    if (!combo)
        return {};
    switch (combo->currentIndex()) {
    case 1: return QStringLiteral("if ssndead(") + id + QStringLiteral(") enter");
    case 2: return QStringLiteral("if ssnride(") + id + QStringLiteral(") enter");
    default: return {};
    }
}

// Text set as code sets it: an edit's change handler runs.
void setText(QWidget *control, const QString &text)
{
    // Going through the "text" property lets one helper serve line edits and labels alike. A
    // control that was not found is skipped.
    if (control)
        control->setProperty("text", text);
}

void setHint(QWidget *control, const QString &hint)
{
    if (control)
        control->setToolTip(hint);
}

} // namespace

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
    // Following the selection rather than the mouse keeps OK's state right when the row is changed
    // with the keyboard too.
    connect(ListView_Auswahl, &QTreeWidget::itemSelectionChanged, this, [this] { ListView_AuswahlClick(); });
    connect(ListView_Auswahl, &QTreeWidget::itemDoubleClicked, this, [this] { Button_OKClick(); });
    connect(ListView_Auswahl->header(), &QHeaderView::sectionClicked, this,
            [this](int column) { ListView_AuswahlColumnClick(column); });
    connect(ListView_Auswahl, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        // The menu entry is enabled or disabled before the menu opens. The position arrives in
        // viewport coordinates, so it is the viewport, not the tree with its header, that maps it
        // to the screen.
        PopupMenu1Popup();
        PopupMenu1->popup(ListView_Auswahl->viewport()->mapToGlobal(pos));
    });
    connect(Searchby1, &QAction::triggered, this, [this] { Searchby1Click(); });
    // FormCreate reads m_project, which the initializer list has already bound.
    FormCreate();
    fixWindowSize(this);
}

TForm_AI_Obj_Auswahl::~TForm_AI_Obj_Auswahl()
{
    // The pointer is cleared only if it still refers to this picker; a newer one may have replaced
    // it in the meantime.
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
    // Spontaneous show events come from the window system, for example when a minimized window is
    // restored. Skipping them keeps the filled list from being emptied.
    if (!event->spontaneous())
        FormShow();
}

void TForm_AI_Obj_Auswahl::FormShow()
{
    // Each showing starts with an empty list and OK disabled; rows appear once a category button
    // is pressed.
    ListView_Auswahl->clear();
    ListView_Auswahl->headerItem()->setText(1, QStringLiteral(" NAME"));
    Button_OK->setEnabled(false);
}

void TForm_AI_Obj_Auswahl::done(int result)
{
    // Accept, reject and the close box all arrive here. FormClose goes first, and because
    // Button_OKClick writes its state hint before calling accept(), a condition just picked is
    // already visible to it.
    FormClose();
    QDialog::done(result);
}

void TForm_AI_Obj_Auswahl::FormClose()
{
    // The other callers need nothing undone when the picker closes.
    if (FCallerName != QLatin1String("ButtonStCon"))
        return;
    auto *combo = qobject_cast<QComboBox *>(target("ComboBox_StCon"));
    // A state hint left from an earlier pick counts as well, so cancelling then keeps the existing
    // condition.
    if (!combo || !stateHint(combo).isEmpty())
        return;
    // No condition was picked: the working event starts with the game again.
    combo->setCurrentIndex(0);
    // Qt emits activated for user choices, not for setCurrentIndex, so it is emitted by hand to
    // run the drop-down's handler.
    emit combo->activated(0);
}

void TForm_AI_Obj_Auswahl::fill(scripts::PickerCategory category)
{
    {
        WaitCursor wait;
        ListView_Auswahl->clear();
        ListUpdate update(ListView_Auswahl);
        const QList<scripts::PickerRow> rows = scripts::pickerRows(m_project.projectRoot(), category);
        // The items are collected first and added in one call, which spares the tree an insertion
        // step per row. The tree takes ownership of them.
        QList<QTreeWidgetItem *> items;
        items.reserve(rows.size());
        for (const scripts::PickerRow &row : rows)
            items.append(new QTreeWidgetItem(QStringList{row.id, row.name}));
        ListView_Auswahl->addTopLevelItems(items);
    }
    ListView_Auswahl->headerItem()->setText(1, scripts::pickerNameCaption(category));
    // After a refill no row is selected, so this direct call leaves OK disabled whether or not the
    // tree reported a selection change.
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
    // Rows have just two columns, 0 for the ID and 1 for the name; a click anywhere else is
    // ignored.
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
    // The chosen texts are copied now because the loop below overwrites the items' texts. The
    // selected pointer stays valid, but its item may then show another row.
    const scripts::PickerRow chosen =
        selected ? scripts::PickerRow{selected->text(0), selected->text(1)} : scripts::PickerRow{};
    scripts::PickerSort sort{PickerSortColumn, PickerSortInverted};
    // The sort state goes in by reference together with the clicked column, and what comes back is
    // stored in the globals for the next click.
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
        // Testing selected keeps an empty default row from matching when nothing was chosen. If
        // several rows have equal texts, the first one is taken.
        if (selected && !reselect && rows[i] == chosen)
            reselect = item;
    }
    // The old selection belongs to a position, not to a text. If the chosen row "7" moved from
    // position 0 to 3, position 0 must be deselected before position 3 is selected.
    ListView_Auswahl->clearSelection();
    if (reselect) {
        reselect->setSelected(true);
        ListView_Auswahl->setCurrentItem(reselect);
        ListView_Auswahl->scrollToItem(reselect);
    }
}

void TForm_AI_Obj_Auswahl::PopupMenu1Popup()
{
    // There is nothing to search before a category has been loaded.
    Searchby1->setEnabled(ListView_Auswahl->topLevelItemCount() > 0);
}

void TForm_AI_Obj_Auswahl::Searchby1Click()
{
    // The callback brings OK's state up to date with the row the search arrives at.
    SearchbyID1Click(ListView_Auswahl, [this] { ListView_AuswahlClick(); });
}

QWidget *TForm_AI_Obj_Auswahl::target(const char *name) const
{
    QWidget *window = parentWidget();
    if (!window || !name)
        return nullptr;
    // findChildren descends into child dialogs too, so a control of the same name there could come
    // first. Comparing window() skips those. This requires the parent itself to be a top-level
    // window, since otherwise no control would match.
    const QList<QWidget *> found = window->findChildren<QWidget *>(QLatin1String(name));
    for (QWidget *control : found)
        if (control->window() == window)
            return control;
    return nullptr;
}

void TForm_AI_Obj_Auswahl::Button_OKClick()
{
    const QTreeWidgetItem *row = selectedRow(ListView_Auswahl);
    // With no row selected the picker stays open and writes nothing.
    if (!row)
        return;
    const QString id = row->text(0);
    // The blanks are part of the hint: the name "Truck" becomes " Truck ", which also separates it
    // from the text before it in the frame title below.
    const QString nameHint = QStringLiteral(" ") + row->text(1) + QStringLiteral(" ");

    for (const CallerEntry &entry : kCallers) {
        if (FCallerName != QLatin1String(entry.caller))
            continue;
        switch (entry.write) {
        case Write::Edit:
            if (QWidget *edit = target(entry.edit)) {
                // The hint is set before the text, because setting the text runs the edit's change
                // handler, which then finds the hint that belongs to the new ID.
                setHint(edit, nameHint);
                setText(edit, id);
            }
            break;
        case Write::StCon: {
            auto *combo = qobject_cast<QComboBox *>(target(entry.combo));
            const QString cond = condition(combo, id);
            // An empty condition means that the combo is missing or stands on an item other than 1
            // or 2. Leaving here is also what makes the uses of combo below valid without a null
            // test.
            if (cond.isEmpty())
                break;
            setStateHint(combo, cond);
            bool number = false;
            const int tag = id.toInt(&number);
            // An ID that is not a plain integer gives tag 0: "17" becomes 17, "A17" becomes 0.
            combo->setProperty("Tag", number ? tag : 0);
            if (auto *frame = qobject_cast<QGroupBox *>(target("GroupBox_Events_ZRC_working_Action"))) {
                const auto *action = qobject_cast<QComboBox *>(target("ComboBox_Events_ZRC_working_action"));
                // With action text "Act", combo text "SSN DEAD" and name "Truck" the title reads "
                // Act -> IF SSN DEAD Truck ". A missing action combo just leaves its part empty.
                frame->setTitle(QStringLiteral("  ") + (action ? action->currentText() : QString())
                                + QStringLiteral(" -> IF ") + combo->currentText() + nameHint);
            }
            setHint(target("ButtonStCon"), nameHint);
            break;
        }
        case Write::Condition: {
            auto *combo = qobject_cast<QComboBox *>(target(entry.combo));
            const QString cond = condition(combo, id);
            if (cond.isEmpty())
                break;
            // The condition is stored before the edit's text, so a change handler on the edit
            // already sees it. The edit and the label may each be absent, as setText skips null.
            setStateHint(combo, cond);
            setText(target(entry.edit), id);
            setText(target(entry.label), nameHint);
            break;
        }
        case Write::TimeChange: {
            if (QWidget *edit = target(entry.edit)) {
                setHint(edit, nameHint);
                setText(edit, id);
            }
            auto *combo = qobject_cast<QComboBox *>(target(entry.combo));
            const QString cond = condition(combo, id);
            // Here the edit is filled whatever the combo shows; the condition is an addition for
            // items 1 and 2, and otherwise the combo's state hint stays as it was.
            if (!cond.isEmpty())
                setStateHint(combo, cond);
            break;
        }
        }
        // The breaks inside the switch leave just the switch; this one ends the search after the
        // matching entry.
        break;
    }
    // Reached for an unknown caller too, so OK closes the picker even when nothing was written.
    // FormClose runs from within this call.
    accept();
}
