#pragma once
// The Events tab's "AI's" page: a table of every AI of the map, filled by the
// tab's show, in which the map maker gives AIs script attribute values (spot
// range, stop and shoot distance, spawn count, health points, hide, unhide)
// and generates their never block into the script file or previews it.

#include "core/helpers/projectpage.h"
#include "scripts/generators/aiattributes.h"
#include "scripts/generators/chase.h"
#include "ui_ai_events_page.h"

#include <QList>
#include <QWidget>

#include <array>

class OpenProject;
class QAction;
class QCheckBox;
class QComboBox;
class QMenu;

class AiEventsPage : public QWidget, public ProjectPage, public Ui::AiEventsPage {
    Q_OBJECT
public:
    AiEventsPage(OpenProject &project, QWidget *parent = nullptr);

    // No map: an empty table.
    void projectReset() override;
    // The Events tab's show: one row per AI with blank value cells, and the
    // page's group box enabled exactly when there is one.
    void fillTable(const generators::AiTableTexts &texts);

    void TabSheet_events_AIShow();
    void ListView_Events_AIClick();
    void ListView_Events_AIDblClick();
    // The seven value check boxes (CheckBox_event_AI_MaxClick ... _UnhideClick).
    void CheckBox_event_AI_ValueClick(generators::AiValue value);
    void CheckBox_Ev_Random_MinClick();
    void ComboBox_Ev_Random1Click();
    void ComboBox_Ev_Random2Click();
    void Button_event_AI_make_selectedClick();
    void Button_event_AI_clear_all_selectedClick();
    void Button_event_AI_clear_allClick();
    void Button_event_AI_select_allClick();
    void Button_event_AI_deselect_allClick();
    void CheckBox_event_AI_Keep_selectionClick();
    void CheckBox_event_AI_Keep_ValueClick();
    // "Generate Script" and "Preview Script", told apart by the sender.
    void Button_event_AI_GenerateClick(const QObject *sender);
    void PopupMenu_Event_AIPopup();

    // The table's rows in its order, as the generator reads them.
    QList<generators::AiEventRow> tableRows() const;

    QMenu *PopupMenu_Event_AI;
    QAction *AIInformationDbp1;
    QAction *SearchbyIDorNAME1;
    QAction *selectAll3;
    QAction *DeselectAll2;

private:
    QCheckBox *valueBox(generators::AiValue value) const;
    // The combo of Max, Min, Att, Spawn and HP; none for Hide and Unhide.
    QComboBox *valueCombo(generators::AiValue value) const;
    void deselectUnlessKept();
    void blankValues(bool selectedOnly);

    OpenProject &m_project;
};
