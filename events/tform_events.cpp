/*
 * Runs the condition and action dialog: choosing a type fills the entry list, choosing an entry
 * fills the value boxes, and OK turns the choices into a caption, a script text and a row of
 * hidden values. The steps build on each other, so a change in an earlier list resets the later
 * ones. Between choosing and OK, the state lives in the two stored patterns and in the box labels,
 * whose text doubles as the parameter kind. Opening an existing entry replays its stored positions
 * through the same handlers a user's choice would run.
 */
#include "events/tform_events.h"

#include "core/helpers/emplacedweapons.h"
#include "core/helpers/inputfilters.h"
#include "core/helpers/listcolors.h"
#include "core/helpers/listviews.h"
#include "core/helpers/openproject.h"
#include "core/helpers/widgets.h"
#include "core/platform/dialogs.h"
#include "core/platform/resources.h"
#include "core/shared/soundfiles.h"
#include "core/shared/tform_wave.h"
#include "events/eventcatalogue.h"
#include "events/eventrows.h"
#include "events/events_page.h"
#include "events/eventsstore.h"
#include "events/eventvalues.h"

#include <QComboBox>
#include <QFileInfo>
#include <QHash>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>
#include <QStringListModel>
#include <QTreeWidget>

TForm_Events *Form_Events = nullptr;

using events::EntryKind;

namespace {

// The stored positions fill row values 2 to 5, one per box. Another count would shift the
// true/false and AND/OR values, which FormShow reads at 6 and 7.
constexpr int kValueBoxes = 4;

// An edit field without the drop-down, for a message typed while there is
// no message list yet.
const QString kPlainEdit =
    QStringLiteral("QComboBox::drop-down { width: 0px; border: 0px; } QComboBox::down-arrow { image: none; }");

// Gives null after telling the user when the catalogue cannot be read, so callers test the result
// and go on with empty lists.
const events::EventCatalogue *eventCatalogue()
{
    try {
        return events::builtInCatalogue(QStringLiteral("N_EVENT"));
    } catch (const events::CatalogueError &e) {
        Dialogs::instance().messageBox(e.message(), QStringLiteral("  Events"), dlg::Buttons::Ok, dlg::Icon::Error);
        return nullptr;
    }
}

// The carried lists, read once.
const QStringList &resourceList(const char *name)
{
    // A list is kept under its name even when it came back empty, so the resource is not tried
    // again. The returned reference points into the hash, where a later insert may move the
    // entries: copy the list before asking for another name.
    static QHash<QByteArray, QStringList> lists;
    auto found = lists.find(name);
    if (found == lists.end()) {
        QStringList list;
        LoadResourceList(QLatin1String(name), list);
        found = lists.insert(name, list);
    }
    return *found;
}

// Sets both roles because, depending on the style and on whether the box is editable, its face is
// painted with Base or with Button.
void setBoxColor(QComboBox *box, const QColor &color)
{
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, color);
    palette.setColor(QPalette::Button, color);
    box->setPalette(palette);
}

// The box's items as a list model of its own; a fixed list's strings are
// shared with every other box that shows it.
void setItems(QComboBox *box, const QStringList &items)
{
    // The new model goes in before the old one is deleted. QComboBox may itself delete a model it
    // owns in setModel; the QPointer is then null and a second delete is avoided.
    const QPointer<QAbstractItemModel> old = box->model();
    box->setModel(new QStringListModel(items, box));
    if (old && old->parent() == box)
        delete old;
}

// Text that is not a number, the empty one included, gives -1, which a combo box takes as "nothing
// selected": "3" gives 3, "" gives -1.
int number(const QString &text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? value : -1;
}

} // namespace

TForm_Events::TForm_Events(OpenProject &project, QWidget *parent) : QDialog(parent), m_project(project)
{
    Form_Events = this;
    setupUi(this);
    setWindowFlag(Qt::Tool);
    Button_Sound->hide();
    fixWindowSize(this);
    for (int k = 0; k < kValueBoxes; ++k) {
        QComboBox *box = valueBox(k);
        // A box sized by its longest item would measure every unit of the map.
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        // With the size policy above, the width follows this character count and not the items.
        box->setMinimumContentsLength(24);
        box->installEventFilter(this);
    }
    // QComboBox emits activated only for a choice by the user. Code that sets an index must call
    // the handler itself, as FormShow does.
    connect(ComboBox_trigger, &QComboBox::activated, this, [this] { ComboBox_triggerChange(); });
    connect(ComboBox_condition, &QComboBox::activated, this, [this] { ComboBox_conditionChange(); });
    connect(RadioGroup_true, &RadioGroup::clicked, this, [this] { RadioGroup_trueClick(); });
    connect(RadioGroup_logic, &RadioGroup::clicked, this, [this] { RadioGroup_logicClick(); });
    connect(Button_Sound, &QPushButton::clicked, this, [this] { Button_SoundClick(); });
    // The row must be written before accept() hides the dialog: hiding runs FormHide, which
    // deletes a selected row whose caption is still empty.
    connect(Button_OK, &QPushButton::clicked, this, [this] {
        Button_OKClick();
        accept();
    });
    connect(Button_cancel, &QPushButton::clicked, this, &QDialog::reject);
    FormCreate();
}

TForm_Events::~TForm_Events()
{
    // Clears the global only if it still points here, so a dialog created later keeps its
    // registration.
    if (Form_Events == this)
        Form_Events = nullptr;
}

// k must be 0 to 3; it is not checked.
QComboBox *TForm_Events::valueBox(int k) const
{
    QComboBox *const boxes[kValueBoxes] = {ComboBox_Var1, ComboBox_Var2, ComboBox_Var3, ComboBox_Var4};
    return boxes[k];
}

QLabel *TForm_Events::valueLabel(int k) const
{
    QLabel *const labels[kValueBoxes] = {Label_Var1, Label_Var2, Label_Var3, Label_Var4};
    return labels[k];
}

bool TForm_Events::isCondition() const
{
    // Whatever is not "ACTION" counts as a condition, an empty kind too.
    return FEntryKind != QLatin1String("ACTION");
}

void TForm_Events::FormCreate()
{
    SetFormColor(this, m_project.pageSettings().formColor);
}

void TForm_Events::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A spontaneous event comes from the window system, for example when a minimised window is
    // restored. Filling the form again then would throw away the user's choices.
    if (!event->spontaneous())
        FormShow();
}

void TForm_Events::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    // Minimising must not count as leaving the dialog, or the blank row of a new entry would be
    // deleted while it is still being edited.
    if (!event->spontaneous())
        FormHide();
}

bool TForm_Events::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress)
        for (int k = 0; k < kValueBoxes; ++k) {
            QComboBox *box = valueBox(k);
            // In an editable box the click lands on the inner line edit and not on the box, so
            // both are compared. The event is passed on, so the click still opens the list or
            // places the cursor.
            if (watched == box || (box->lineEdit() && watched == box->lineEdit()))
                ComboBox_Var1Click(box);
        }
    return QDialog::eventFilter(watched, event);
}

void TForm_Events::ResetVariables()
{
    const QColor formColor = m_project.pageSettings().formColor;
    for (int k = 0; k < kValueBoxes; ++k) {
        QComboBox *box = valueBox(k);
        setBoxColor(box, formColor);
        box->setEnabled(false);
        box->setEditable(false);
        box->setStyleSheet(QString());
        setItems(box, {});
        box->setToolTip(QString());
        // The label must be emptied with the box: Button_OKClick takes its text as the parameter
        // kind, and a leftover "EVENT" or "TEXT" would be acted on.
        valueLabel(k)->setText(QString());
    }
}

// Starts from a blank form, then, for an existing entry, sets type, entry and values in that
// order, because each step rebuilds the lists the next one selects from.
void TForm_Events::FormShow()
{
    WaitCursor wait;
    ResetVariables();
    ComboBox_condition->setEnabled(false);
    ComboBox_trigger->clear();
    ComboBox_condition->clear();
    const EntryKind kind = isCondition() ? EntryKind::Condition : EntryKind::Action;
    if (const events::EventCatalogue *catalogue = eventCatalogue())
        ComboBox_trigger->addItems(catalogue->typeNames(kind));
    // Adding items to an empty combo box selects the first one; this takes the selection back so
    // that the user has to choose.
    ComboBox_trigger->setCurrentIndex(-1);
    GroupBox1->setEnabled(true);
    RadioGroup_true->setItemIndex(0);
    RadioGroup_logic->setItemIndex(0);
    Button_OK->setEnabled(false);

    QTreeWidgetItem *row = FPage ? selectedRow(FPage->entryList(kind)) : nullptr;
    if (row && FEntryMode == (isCondition() ? QLatin1String("condition") : QLatin1String("action"))) {
        // Row values are type, entry, four positions, true/false and AND/OR. For a condition, 2,
        // 5, 0, -1, -1, -1, 0, 1 means type 2, entry 5, the first item in box one, no selection in
        // the others, must be true, joined by OR.
        ComboBox_trigger->setCurrentIndex(number(events::rowValue(row, 0)));
        ComboBox_triggerChange();
        ComboBox_condition->setCurrentIndex(number(events::rowValue(row, 1)));
        ComboBox_conditionChange();
        for (int k = 0; k < kValueBoxes; ++k) {
            QComboBox *box = valueBox(k);
            // With 7 stored and five items left in the list, setCurrentIndex(7) leaves the index
            // at -1, which differs from 7 and gives red. An unused box has -1 stored and matches.
            const int stored = number(events::rowValue(row, k + 2));
            box->setCurrentIndex(stored);
            // The list was rebuilt from the map as it is now: a choice it no
            // longer holds shows red.
            setBoxColor(box, box->currentIndex() != stored ? clRed : clCream);
        }
        if (isCondition()) {
            RadioGroup_true->setItemIndex(number(events::rowValue(row, 6)));
            RadioGroup_logic->setItemIndex(number(events::rowValue(row, 7)));
        }
    }
    // Called for new entries too, so that a red text from an earlier showing does not stay.
    RadioGroup_trueClick();
    RadioGroup_logicClick();
}

// An entry index has meaning only within its type, so a new type drops the entry and its values,
// and OK stays off until an entry is chosen.
void TForm_Events::ComboBox_triggerChange()
{
    ResetVariables();
    Button_Sound->hide();
    ComboBox_condition->setEnabled(true);
    ComboBox_condition->clear();
    const int type = ComboBox_trigger->currentIndex();
    const events::EventCatalogue *catalogue = type >= 0 ? eventCatalogue() : nullptr;
    if (catalogue)
        ComboBox_condition->addItems(
            catalogue->entryNames(isCondition() ? EntryKind::Condition : EntryKind::Action, type));
    ComboBox_condition->setCurrentIndex(-1);
    Button_OK->setEnabled(false);
}

void TForm_Events::ComboBox_conditionChange()
{
    ResetVariables();
    Button_Sound->hide();
    const int type = ComboBox_trigger->currentIndex();
    const int entryIndex = ComboBox_condition->currentIndex();
    const events::EventCatalogue *catalogue = type >= 0 && entryIndex >= 0 ? eventCatalogue() : nullptr;
    if (!catalogue) {
        Button_OK->setEnabled(false);
        return;
    }
    events::CatalogueEntry entry;
    try {
        entry = catalogue->entryAt(isCondition() ? EntryKind::Condition : EntryKind::Action, type, entryIndex);
    } catch (const events::CatalogueError &e) {
        Button_OK->setEnabled(false);
        Dialogs::instance().messageBox(e.message(), QStringLiteral("  Events"), dlg::Buttons::Ok, dlg::Icon::Error);
        return;
    }
    FDisplayPattern = entry.format;
    // Button_OKClick asks usesVarsRule again with the same two texts. Both places must use the
    // same rule, or the pattern kept here would be filled with the wrong kind of values.
    FScriptPattern = events::usesVarsRule(ComboBox_trigger->currentText(), ComboBox_condition->currentText())
                         ? entry.format
                         : entry.zrc;
    const QStringList kinds = events::parameterKinds(entry.zrc);
    // A template with more than four parameters gets no boxes at all; fillTemplate leaves such a
    // template unchanged as well.
    if (kinds.size() <= kValueBoxes)
        for (int k = 0; k < kinds.size(); ++k) {
            QComboBox *box = valueBox(k);
            box->setEnabled(true);
            // Set before filling, since the label is also where Button_OKClick finds the kind.
            valueLabel(k)->setText(kinds[k]);
            BoxFill(valueLabel(k)->text(), box);
        }
    // A type and an entry are chosen: there is something to write.
    Button_OK->setEnabled(true);
}

void TForm_Events::ComboBox_Var1Click(QComboBox *box)
{
    setBoxColor(box, clCream);
}

void TForm_Events::RadioGroup_trueClick()
{
    setTextColor(RadioGroup_true, RadioGroup_true->itemIndex() == 1 ? clRed : clBlack);
}

void TForm_Events::RadioGroup_logicClick()
{
    setTextColor(RadioGroup_logic, RadioGroup_logic->itemIndex() == 1 ? clRed : clBlack);
}

void TForm_Events::Button_SoundClick()
{
    if (!Form_wave)
        return;
    const QString sound = Form_wave->Pick(QStringLiteral("OK(take)"));
    // An empty name means there is nothing to take over, and the boxes keep their choice.
    if (sound.isEmpty())
        return;
    // Into the value boxes labelled "WAV", by name: a box lists the base
    // game's sounds in their own order, and an own or expansion sound joins
    // it as a new entry does.
    const std::pair<QLabel *, QComboBox *> valueBoxes[] = {{Label_Var1, ComboBox_Var1}, {Label_Var2, ComboBox_Var2}};
    for (const auto &[label, box] : valueBoxes) {
        if (label->text() != QLatin1String("WAV"))
            continue;
        int index = box->findText(sound, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (index < 0) {
            // Changes this box's own model only; the next BoxFill starts from the resource list
            // again.
            box->addItem(sound);
            index = box->count() - 1;
        }
        box->setCurrentIndex(index);
    }
}

// Collects only the lists this kind needs, so the message file is read for TEXT alone and the
// event rows are gathered for EVENT alone.
void TForm_Events::BoxFill(const QString &kind, QComboBox *box)
{
    WaitCursor wait;
    events::ValueSources sources;
    sources.projectRoot = m_project.projectRoot();
    sources.isEmplacedWeaponType = IsEmplacedWeaponType;
    if (kind == QLatin1String("EVENT") && FPage)
        sources.events = FPage->eventRows();
    else if (kind == QLatin1String("TEXT"))
        sources.messages = events::readMessageList();
    else if (kind == QLatin1String("WAV"))
        sources.waves = resourceList("WAVs");
    else if (kind == QLatin1String("AMMO"))
        sources.ammo = resourceList("AMMO");
    const events::BoxValues values = events::boxValues(kind, sources);
    setItems(box, values.items);
    box->setEditable(values.style != events::BoxStyle::List);
    if (QLineEdit *edit = box->lineEdit()) {
        // Otherwise Enter would add the typed text as an item of the list.
        box->setInsertPolicy(QComboBox::NoInsert);
        keepTypedLetterCase(box);
        // Making a box editable creates a new line edit, so the filter cannot be installed once in
        // the constructor as it is for the boxes.
        edit->installEventFilter(this);
    }
    box->setStyleSheet(values.style == events::BoxStyle::Edit ? kPlainEdit : QString());
    if (kind == QLatin1String("WAV") && QFileInfo::exists(scripts::soundPackPath()))
        Button_Sound->show();
    box->setCurrentIndex(box->count() > 0 ? 0 : -1);
    setBoxColor(box, clCream);
}

void TForm_Events::Button_OKClick()
{
    const EntryKind kind = isCondition() ? EntryKind::Condition : EntryKind::Action;
    QTreeWidgetItem *eventRow = FPage ? FPage->selectedEventRow() : nullptr;
    QTreeWidgetItem *row = FPage ? selectedRow(FPage->entryList(kind)) : nullptr;
    // Without a selected event and a selected row there is no place to write to.
    if (!eventRow || !row || !Button_OK->isEnabled())
        return;
    events::EventsStore &store = FPage->store();

    // Each list gets one value per box, unused boxes included, so index k means box k in all four.
    QStringList texts, displayValues, scriptValues, positions;
    for (int k = 0; k < kValueBoxes; ++k) {
        const QString parameter = valueLabel(k)->text();
        QComboBox *box = valueBox(k);
        const QString text = box->currentText();
        if (parameter == QLatin1String("TEXT") && !text.isEmpty()
            && events::addToMessageList(text) != events::MessageAdded::AlreadyListed) {
            // Offered from now on, also when the list could not be written.
            box->addItem(text);
            box->setCurrentIndex(box->count() - 1);
        }
        // A typed text is the choice of the item it equals, if any.
        const int position =
            box->isEditable() ? box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive) : box->currentIndex();
        const events::ChoiceValues values = events::choiceValues(parameter, text, position);
        if (parameter == QLatin1String("EVENT") && !values.script.isEmpty()) {
            // The event named is reset by another one: the script must keep it.
            const QList<events::EventRow> rows = FPage->eventRows();
            // Value 0 is the event's element name and value 5 its need flag. The index found is
            // used on the list widget, so eventRows() must keep the widget's order.
            for (int i = 0; i < rows.size(); ++i)
                if (rows[i].values.value(0) == values.script) {
                    events::setRowValue(FPage->ListView_events->topLevelItem(i), 5, QStringLiteral("1"));
                    break;
                }
            // The row value changes only the list on the page; the event's element in the store
            // needs the same mark.
            if (XmlNode needed = store.root().findChild(values.script))
                needed.child(QStringLiteral("need")).setText(QStringLiteral("1"));
        }
        texts.append(text);
        displayValues.append(values.display);
        scriptValues.append(values.script);
        positions.append(QString::number(position));
    }
    const bool varsRule = events::usesVarsRule(ComboBox_trigger->currentText(), ComboBox_condition->currentText());
    const events::EntryTexts entry =
        events::entryTexts(FDisplayPattern, FScriptPattern, varsRule, texts, displayValues, scriptValues);

    const events::EntryLayout &layout = events::entryLayout(kind);
    // The order here is the one FormShow reads back. With the entry number last, a condition has 2
    // + 4 + 2 + 1 = 9 values and an action 2 + 4 + 1 = 7.
    QStringList values{QString::number(ComboBox_trigger->currentIndex()),
                       QString::number(ComboBox_condition->currentIndex())};
    values.append(positions);
    QString caption = entry.view;
    if (kind == EntryKind::Condition) {
        caption =
            events::conditionCaption(entry.view, RadioGroup_true->itemIndex() == 1, RadioGroup_logic->itemIndex() == 1);
        values.append(QString::number(RadioGroup_true->itemIndex()));
        values.append(QString::number(RadioGroup_logic->itemIndex()));
    }
    QString entryNumber = events::rowValue(row, layout.values - 1);
    const QString eventName = events::rowValue(eventRow, 0);
    // "-1" marks an entry that has no number yet. An edited entry keeps the number it has.
    if (entryNumber == QLatin1String("-1")) {
        const XmlNode container = store.root().findChild(eventName).findChild(QLatin1String(layout.container));
        entryNumber = QString::number(store.takeEntryNumber(kind, container));
    }
    values.append(entryNumber);

    row->setText(0, caption);
    for (int j = 0; j < values.size(); ++j)
        events::setRowValue(row, j, values[j]);
    // The caption carries "NOT" and "AND" or "OR", but the script text does not; for a condition,
    // those two choices go along as values.
    store.writeEntry(eventName, kind, caption, entry.zrc, values);
}

// Runs after OK as well as after Cancel; a row written by OK is kept because it has a caption by
// then.
void TForm_Events::FormHide()
{
    if (!FPage)
        return;
    QTreeWidget *list = FPage->entryList(isCondition() ? EntryKind::Condition : EntryKind::Action);
    // A new entry left without OK leaves nothing behind.
    QTreeWidgetItem *row = selectedRow(list);
    if (row && row->text(0).isEmpty())
        delete row;
}
