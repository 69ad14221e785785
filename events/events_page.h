#pragma once
// The EVENTS sub-page of the Events tab: the map's mission events in the
// order they run, the flags of the selected event, and its conditions
// (triggers) and actions, composed in the condition and action dialog
// (TForm_Events). Every edit goes at once into the events store and into the
// lists, which mirror it.
//
// The store is read each time the page is shown and saved when the user
// leaves the page, changes the main page or closes the main window. A
// changed store is saved to the file it was read from before the page reads
// it again or another map replaces the open one.

#include "core/helpers/projectpage.h"
#include "events/eventcatalogue.h"
#include "events/eventsstore.h"
#include "ui_events_page.h"

#include <QWidget>

class OpenProject;
class QMenu;
class QTreeWidget;
class QTreeWidgetItem;

class EventsPage : public QWidget, public ProjectPage, public Ui::EventsPage {
    Q_OBJECT
public:
    explicit EventsPage(OpenProject &project, QWidget *parent = nullptr);

    // Saves a changed store to its own file, then shows no events.
    void projectReset() override;

    // --- The store ---
    // Reads the map's store (or starts an empty one) and lists its events.
    void EVENTS_Show();
    // Saves a changed store, or deletes its file when no event is left.
    void SaveEventsFile();
    // Leaving the page for another sub-page.
    void PageControl_EventsChanging();
    // Save and Save As call it while the page is shown; the map's save does
    // not save the events.
    void EVENTS_Exit();
    events::EventsStore &store() { return m_store; }

    // --- Events ---
    void ListView_eventsClick();
    void ListView_eventsDblClick();
    void Rename2Click();
    void Button_events_CopyClick();
    void Delete4Click();
    void DeleteAllClick();
    void Button_upClick();
    void ButtonDownClick();
    void PopupMenu_EVENTSPopup();
    void ListView_eventsKeyDown(int key);
    // "Show Events Script": every event as ZRC text in the built-in editor,
    // its Save writing the map's ZRC file.
    void Button_events_showClick();

    // --- Flags of the selected event ---
    void CheckBox_events_onceClick();
    void ComboBox_events_resetClick();
    void CheckBox_events_constandClick();

    // --- Conditions and actions ---
    void ListView_triggersDblClick();
    void ListView_actionDblClick();
    void Button_events_tr_copyClick();
    void Button_events_ac_copyClick();
    void Button_events_tr_delClick();
    void Button_events_ac_delClick();
    void Button_events_tr_delAllClick();
    void Button_events_ac_delAllClick();
    void ListView_triggersKeyDown(int key);
    void ListView_actionKeyDown(int key);

    // "Message Edit": the message list in the desktop's text editor.
    void Button17Click();

    // The selected row of the events list when it is an event; null without
    // one or on "<< New Event >>".
    QTreeWidgetItem *selectedEventRow() const;
    // The event rows, without the last row.
    QList<events::EventRow> eventRows() const;
    // The list of conditions or of actions.
    QTreeWidget *entryList(events::EntryKind kind) const;

    QMenu *PopupMenu_EVENTS;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The dialog on the selected row of the list; its result.
    int openEntryDialog(events::EntryKind kind);
    void copyEntry(events::EntryKind kind);
    void deleteEntry(events::EntryKind kind);
    void deleteAllEntries(events::EntryKind kind);
    // The selected event's element; null without one.
    XmlNode selectedEvent();
    // Stores a flag of the selected event in the store and its row.
    void storeFlag(const QString &name, int value, const QString &text);

    OpenProject &m_project;
    events::EventsStore m_store;
};
