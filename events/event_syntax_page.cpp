/*
 * Turns a catalogue condition and action into script lines that the user can fill in and copy.
 * Both sides run through the same code: a table of member pointers maps a side to its widgets, so
 * choosing a type, choosing an entry, changing a value and resetting are each written once. A type
 * fills the entry list, an entry resets its side and writes the template line, and each later edit
 * replaces one parameter in that line as it stands. The line labels are therefore working state,
 * read back by the checkbox, the picker button and the clipboard. The readable sentence works the
 * other way: it is rebuilt from the stored format with all values.
 */
#include "events/event_syntax_page.h"

#include "core/helpers/widgets.h"
#include "core/platform/dialogs.h"
#include "core/shared/tform_ai_obj_auswahl.h"
#include "events/eventcatalogue.h"
#include "events/eventsyntax.h"
#include "events/eventvalues.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>

// entryClick writes them and parameterChange reads them. resetSide empties the labels but leaves
// these two as they are.
QString EventsConFormat;
QString EventsActFormat;

using events::EntryKind;

namespace {

const QString kCatalogueBroken = QStringLiteral("your Morl-Event-File isn't correct (Quendra-Bug)\nupdate Morl !! ");

// The widgets of one side of the page.
struct SideWidgets {
    // Selects the catalogue elements (types and entries) that this side reads.
    EntryKind kind;
    QComboBox *Ui::EventSyntaxPage::*types;
    QListWidget *Ui::EventSyntaxPage::*entries;
    QLabel *Ui::EventSyntaxPage::*format;
    QLabel *Ui::EventSyntaxPage::*line;
    // Points at the global that holds this side's FORMAT, so the shared methods need no branch to
    // find it.
    QString *storedFormat;
    // These arrays count from 0 while the page's accessors take k from 1 to 3: k = 1 reads
    // labels[0]. The accessors do not check k.
    QLabel *Ui::EventSyntaxPage::*labels[3];
    QLineEdit *Ui::EventSyntaxPage::*edits[3];
    QPushButton *Ui::EventSyntaxPage::*buttons[3];
};

using Page = Ui::EventSyntaxPage;
// The order matters: widgets() takes index 0 for the condition and index 1 for the action.
const SideWidgets kSides[] = {
    {EntryKind::Condition,
     &Page::ComboBox_Events_events_con,
     &Page::ListBox_Events_events_con,
     &Page::Label_events_Format,
     &Page::Label_events_con_Anzeige,
     &EventsConFormat,
     {&Page::Label_events_con_1, &Page::Label_events_con_2, &Page::Label_events_con_3},
     {&Page::Edit_events_con_1, &Page::Edit_events_con_2, &Page::Edit_events_con_3},
     {&Page::Button_events_con_1, &Page::Button_events_con_2, &Page::Button_events_con_3}},
    {EntryKind::Action,
     &Page::ComboBox_Events_events_action,
     &Page::ListBox_Events_events_action,
     &Page::Label_events_Format_Action,
     &Page::Label_events_act_Anzeige,
     &EventsActFormat,
     {&Page::Label_events_act_1, &Page::Label_events_act_2, &Page::Label_events_act_3},
     {&Page::Edit_events_act_1, &Page::Edit_events_act_2, &Page::Edit_events_act_3},
     {&Page::Button_events_act_1, &Page::Button_events_act_2, &Page::Button_events_act_3}},
};

const SideWidgets &widgets(EventSyntaxPage::Side side)
{
    return kSides[side == EventSyntaxPage::Condition ? 0 : 1];
}

// The catalogue of this page; null without it. A catalogue that does not
// parse throws.
const events::EventCatalogue *catalogue()
{
    // A parsed catalogue is kept, so asking for it again at each click costs a lookup, not another
    // parse.
    return events::builtInCatalogue(QStringLiteral("EVENT_DATA"));
}

// For failures while the page is in use; EventsShow reports a catalogue that fails at opening with
// its own text.
void showCatalogueError(const events::CatalogueError &e)
{
    Dialogs::instance().messageBox(e.message(), QStringLiteral("  Event Syntax"), dlg::Buttons::Ok, dlg::Icon::Error);
}

} // namespace

EventSyntaxPage::EventSyntaxPage(QWidget *parent) : QWidget(parent)
{
    setupUi(this);
    // activated comes only from the user. Code that sets an index must call the handler itself, as
    // EventsShow does.
    connect(ComboBox_Events_events_con, &QComboBox::activated, this, [this] { ComboBox_Events_events_conChange(); });
    connect(ComboBox_Events_events_action, &QComboBox::activated, this,
            [this] { ComboBox_Events_events_actionChange(); });
    // A click, also on the entry already chosen, and a choice by keyboard.
    for (const Side side : {Condition, Action}) {
        QListWidget *list = this->*widgets(side).entries;
        connect(list, &QListWidget::itemClicked, this, [this, side] { entryClick(side); });
        connect(list, &QListWidget::currentRowChanged, this, [this, side, list] {
            if (list->hasFocus())
                entryClick(side);
        });
        for (int k = 1; k <= 3; ++k) {
            // Both sides keep their rows in place while parameters come and go.
            for (QWidget *control :
                 {static_cast<QWidget *>(parameterEdit(side, k)), static_cast<QWidget *>(parameterButton(side, k))}) {
                QSizePolicy policy = control->sizePolicy();
                policy.setRetainSizeWhenHidden(true);
                control->setSizePolicy(policy);
            }
            // Also a change made by code: the item picker sets the edit.
            connect(parameterEdit(side, k), &QLineEdit::textChanged, this,
                    [this, side, k] { parameterChange(side, k); });
            // One handler serves all six buttons, so the button is passed along; the handler finds
            // the matching edit by comparing pointers.
            QPushButton *button = parameterButton(side, k);
            connect(button, &QPushButton::clicked, this, [this, button] { Button_events_con_1Click(button); });
        }
    }
    connect(CheckBox_Events_events_execute_once, &QCheckBox::clicked, this,
            [this] { CheckBox_Events_events_execute_onceClick(); });
    connect(Button_events_Clipboard, &QPushButton::clicked, this, [this] { Button_events_ClipboardClick(); });
}

QLabel *EventSyntaxPage::parameterLabel(Side side, int k) const
{
    return this->*widgets(side).labels[k - 1];
}

QLineEdit *EventSyntaxPage::parameterEdit(Side side, int k) const
{
    return this->*widgets(side).edits[k - 1];
}

QPushButton *EventSyntaxPage::parameterButton(Side side, int k) const
{
    return this->*widgets(side).buttons[k - 1];
}

void EventSyntaxPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Spontaneous shows come from the window system, for example when a minimised window returns.
    // Refilling the page then would lose the values typed so far.
    if (!event->spontaneous())
        EventsShow();
}

void EventSyntaxPage::EventsShow()
{
    const events::EventCatalogue *data = nullptr;
    // The failure is only noted here, so that the old contents are cleared before the message
    // appears.
    bool broken = false;
    try {
        data = catalogue();
        if (!data)
            return;
    } catch (const events::CatalogueError &) {
        broken = true;
    }
    // setChecked raises no clicked signal, so no line is rewritten here.
    CheckBox_Events_events_execute_once->setChecked(true);
    ResetEventsCon();
    ResetEventsAct();
    for (const SideWidgets &w : kSides) {
        (this->*w.types)->clear();
        (this->*w.entries)->clear();
    }
    if (broken) {
        Dialogs::instance().showMessage(kCatalogueBroken);
        GroupBox_Event_event->setEnabled(false);
        return;
    }
    // Undoes the disabling of an earlier show whose catalogue was broken.
    GroupBox_Event_event->setEnabled(true);
    for (const SideWidgets &w : kSides)
        (this->*w.types)->addItems(data->typeNames(w.kind));
    if (data->documentElement().childCount() > 0) {
        ComboBox_Events_events_con->setCurrentIndex(0);
        ComboBox_Events_events_conChange();
        // There is no condition line to change yet; entryClick enables the box once an entry is
        // chosen.
        CheckBox_Events_events_execute_once->setEnabled(false);
    }
    // The second action type, as the level editor's users know the page.
    if (ComboBox_Events_events_action->count() > 0)
        ComboBox_Events_events_action->setCurrentIndex(ComboBox_Events_events_action->count() > 1 ? 1 : -1);
    // Also called when there is no action type: the index is then -1, the entry list stays empty
    // and the line still gets its caption.
    ComboBox_Events_events_actionChange();
}

void EventSyntaxPage::ComboBox_Events_events_conChange()
{
    typeChange(Condition);
}

void EventSyntaxPage::ComboBox_Events_events_actionChange()
{
    typeChange(Action);
}

void EventSyntaxPage::typeChange(Side side)
{
    const SideWidgets &w = widgets(side);
    // This clears the line and the endif label, so the captions below have to be set after it.
    resetSide(side);
    (this->*w.line)->setText(side == Condition ? QStringLiteral("Condition") : QStringLiteral("Action"));
    if (side == Condition)
        Label_events_endif_Anzeige->setText(QStringLiteral("endif"));
    QListWidget *list = this->*w.entries;
    {
        // Emptying the list is no choice of the user's.
        const QSignalBlocker quiet(list);
        list->clear();
    }
    const int type = (this->*w.types)->currentIndex();
    if (type >= 0) {
        try {
            // The position in the type list is used as the id: index 2 lists the entries of the
            // type with id="2".
            if (const events::EventCatalogue *data = catalogue())
                list->addItems(data->entryNames(w.kind, type));
        } catch (const events::CatalogueError &e) {
            // The names are read completely before any is added, so after an error the list is
            // empty rather than half filled.
            showCatalogueError(e);
        }
    }
    // The chosen action starts again from its template.
    if (side == Condition)
        ListBox_Events_events_actionClick();
}

void EventSyntaxPage::ListBox_Events_events_conClick()
{
    entryClick(Condition);
}

void EventSyntaxPage::ListBox_Events_events_actionClick()
{
    entryClick(Action);
}

// Starts the side again from the entry's template; values typed for the entry before are dropped,
// also when the same entry is clicked again.
void EventSyntaxPage::entryClick(Side side)
{
    const SideWidgets &w = widgets(side);
    QListWidget *list = this->*w.entries;
    const int row = list->currentRow();
    // Qt can make a row current without selecting it, for example when the list gains the focus by
    // Tab. Such a row is not a choice.
    if (row < 0 || !list->item(row)->isSelected())
        return;
    // Done before the entry is read, so an entry that cannot be read leaves an empty side and not
    // the previous entry's fields.
    resetSide(side);
    events::CatalogueEntry entry;
    try {
        const events::EventCatalogue *data = catalogue();
        if (!data)
            return;
        entry = data->entryAt(w.kind, (this->*w.types)->currentIndex(), row);
    } catch (const events::CatalogueError &e) {
        showCatalogueError(e);
        return;
    }
    *w.storedFormat = entry.format;
    (this->*w.format)->setText(events::syntax::formatSentence(entry.format));

    const QStringList names = events::parameterKinds(entry.zrc);
    // The page has three rows for parameters. An entry with more gets no edits at all, but its
    // sentence and template line still appear.
    if (names.size() <= 3)
        for (int k = 1; k <= names.size(); ++k) {
            const QString &name = names[k - 1];
            // More than a caption: parameterChange hands this text to renderLine as the kind of
            // the parameter.
            parameterLabel(side, k)->setText(name);
            parameterEdit(side, k)->setVisible(true);
            if (name.toLower() == QLatin1String("ssn")) {
                // A unit comes from the map through the picker only.
                parameterButton(side, k)->setVisible(true);
                // Read-only stops typing only. Text set by code still goes in and still raises
                // textChanged.
                parameterEdit(side, k)->setReadOnly(true);
            }
        }

    QString zrcTemplate = entry.zrc;
    if (side == Condition) {
        const events::syntax::PlayerValue player = events::syntax::playerValue(
            ComboBox_Events_events_con->currentIndex(), ComboBox_Events_events_con->currentText(), zrcTemplate);
        // An empty value means that the condition type fixes no player; the template and the first
        // edit then stay as they are.
        if (!player.value.isEmpty()) {
            zrcTemplate = player.zrcTemplate;
            // This raises textChanged, and parameterChange puts the value into the sentence from
            // the format stored above. Whatever it makes of the line, which is still empty, is
            // overwritten just below.
            Edit_events_con_1->setText(player.value);
            Edit_events_con_1->setReadOnly(true);
        }
        Label_events_con_Anzeige->setText(
            events::syntax::conditionLine(zrcTemplate, CheckBox_Events_events_execute_once->isChecked()));
        Label_events_endif_Anzeige->setText(QStringLiteral("endif"));
        CheckBox_Events_events_execute_once->setEnabled(true);
    } else {
        Label_events_act_Anzeige->setText(events::syntax::actionLine(zrcTemplate));
    }
}

// Runs at each change of an edit. The sentence is built anew from all three values, but in the
// line only parameter k is replaced, so the line must already hold the template or its filled
// form.
void EventSyntaxPage::parameterChange(Side side, int k)
{
    const SideWidgets &w = widgets(side);
    QStringList values;
    for (int j = 1; j <= 3; ++j)
        values.append(parameterEdit(side, j)->text());
    (this->*w.format)->setText(events::syntax::formatSentence(*w.storedFormat, values));
    // Stays empty for conditions and when no action is current.
    QString actionName;
    if (side == Action)
        if (const QListWidgetItem *item = ListBox_Events_events_action->currentItem())
            actionName = item->text();
    QLabel *line = this->*w.line;
    line->setText(events::syntax::renderLine(line->text(), k, parameterEdit(side, k)->text(),
                                             parameterLabel(side, k)->text(), actionName));
}

void EventSyntaxPage::CheckBox_Events_events_execute_onceClick()
{
    // Works on the line as displayed, so values already filled in are kept.
    Label_events_con_Anzeige->setText(events::syntax::executeOnceLine(
        Label_events_con_Anzeige->text(), CheckBox_Events_events_execute_once->isChecked()));
}

void EventSyntaxPage::Button_events_con_1Click(QPushButton *sender)
{
    if (!Form_AI_Obj_Auswahl || !sender)
        return;
    // Serves as the picker's title and for the test below. The second argument is false only for a
    // condition button while the line holds "ssnride"; the object names tell the sides apart,
    // Button_events_con_2 against Button_events_act_2.
    const QString conditionLine = Label_events_con_Anzeige->text();
    // A ridden unit is never an AI.
    const auto row = Form_AI_Obj_Auswahl->Pick(
        QStringLiteral("  ") + conditionLine + QStringLiteral("  "),
        !(conditionLine.contains(QLatin1String("ssnride")) && sender->objectName().contains(QLatin1String("con"))));
    // Nothing was picked: the parameter keeps its value.
    if (!row)
        return;
    // The button's own edit.
    for (const Side side : {Condition, Action})
        for (int k = 1; k <= 3; ++k)
            if (parameterButton(side, k) == sender)
                setPickedEdit(parameterEdit(side, k), *row);
}

void EventSyntaxPage::Button_events_ClipboardClick()
{
    QGuiApplication::clipboard()->setText(events::syntax::clipboardText(
        Label_events_con_Anzeige->text(), Label_events_act_Anzeige->text(), Label_events_endif_Anzeige->text()));
}

void EventSyntaxPage::ResetEventsCon()
{
    resetSide(Condition);
}

void EventSyntaxPage::ResetEventsAct()
{
    resetSide(Action);
}

void EventSyntaxPage::resetSide(Side side)
{
    const SideWidgets &w = widgets(side);
    for (int k = 1; k <= 3; ++k) {
        parameterLabel(side, k)->clear();
        QLineEdit *edit = parameterEdit(side, k);
        {
            // Emptied, not changed by the user: nothing to put into the line.
            const QSignalBlocker quiet(edit);
            edit->clear();
        }
        // Label and edit go with the button, so a side without an entry shows no parameters;
        // entryClick shows again what the new entry needs.
        edit->setVisible(false);
        edit->setToolTip(QString());
        edit->setReadOnly(false);
        edit->setEnabled(true);
        parameterButton(side, k)->setVisible(false);
    }
    (this->*w.format)->clear();
    (this->*w.line)->clear();
    // The endif belongs to the condition. Resetting the action must leave it standing, or the
    // copied block would lose its end.
    if (side == Condition)
        Label_events_endif_Anzeige->clear();
}
