#pragma once
// The Event Syntax sub-page of the Events tab: the level editor's own event
// catalogue (EVENT_DATA) to browse, and a condition and an action of it
// filled with values, shown as the three ZRC lines they make ("if ... then",
// the action, "endif") to copy to the clipboard. Units come from the map
// through the item picker. The page stores nothing and writes no file; its
// "Show ZRC" opens the map's ZRC file (connected by the frame).

#include "ui_event_syntax_page.h"

#include <QString>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

// The FORMAT of the condition and of the action last chosen; every re-render
// starts from them.
extern QString EventsConFormat;
extern QString EventsActFormat;

class EventSyntaxPage : public QWidget, public Ui::EventSyntaxPage {
    Q_OBJECT
public:
    explicit EventSyntaxPage(QWidget *parent = nullptr);

    // Every show of the page: the catalogue read, both type lists filled.
    void EventsShow();
    void ComboBox_Events_events_conChange();
    void ComboBox_Events_events_actionChange();
    void ListBox_Events_events_conClick();
    void ListBox_Events_events_actionClick();
    // The six edits' changes: that parameter put into its line.
    void Edit_events_con_1Change() { parameterChange(Condition, 1); }
    void Edit_events_con_2Change() { parameterChange(Condition, 2); }
    void Edit_events_con_3Change() { parameterChange(Condition, 3); }
    void Edit_events_act_1Change() { parameterChange(Action, 1); }
    void Edit_events_act_2Change() { parameterChange(Action, 2); }
    void Edit_events_act_3Change() { parameterChange(Action, 3); }
    void CheckBox_Events_events_execute_onceClick();
    // All six " ... " buttons: the item picker for that parameter.
    void Button_events_con_1Click(QPushButton *sender);
    void Button_events_ClipboardClick();
    void ResetEventsCon();
    void ResetEventsAct();

    // Parameter k (1 to 3) of a side.
    enum Side { Condition, Action };
    QLabel *parameterLabel(Side side, int k) const;
    QLineEdit *parameterEdit(Side side, int k) const;
    QPushButton *parameterButton(Side side, int k) const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void typeChange(Side side);
    void entryClick(Side side);
    void parameterChange(Side side, int k);
    void resetSide(Side side);
};
