#pragma once
// The Events tab's "ZRC working" page: the map's AIs, vehicles, objects,
// emplaced weapons and waypoint lists in five lists, dragged into an action
// panel (the units to act on, the unit or waypoint list they act towards, a
// release target), one of nine actions and a start condition, previewed or
// written as a block of ZRC script.

#include "core/helpers/projectpage.h"
#include "scripts/generators/workingevents.h"
#include "ui_working_events_page.h"

#include <QList>
#include <QWidget>

class OpenProject;
class QAction;
class QMenu;
class QMimeData;
class QTreeWidget;

class WorkingEventsPage : public QWidget, public ProjectPage, public Ui::WorkingEventsPage {
    Q_OBJECT
public:
    WorkingEventsPage(OpenProject &project, QWidget *parent = nullptr);

    // No map: the lists and the panel empty.
    void projectReset() override;

    // Refills the five lists and sets the action back to the first.
    void TabSheet_ZRC_events_workingShow();
    // Resets the panel and sets it up for the chosen action.
    void ComboBox_Events_ZRC_working_actionChange();
    void ListBox_Events_ZRC_working_AIKeyDown(int key);
    void CheckBox_Events_ZRC_working_AIReleaseClick();
    void RadioGroup_Events_ZRC_working_ReleaseClick();
    void ComboBox_StConChange();
    void ButtonStConClick();
    void PopupMenu_Events_ZRC_working_ObjectsPopup();
    void PopupMenuItemsClick(int tag);
    void PopupMenu_events_w_w_aiPopup(QTreeWidget *list);
    void Button_Events_ZRC_working_ClearAllClick();
    // "Preview" and "Create Script", told apart by the sender.
    void Button1_Events_ZRC_working_previewClick(const QObject *sender);
    void ListView_Events_ZRC_working_AIDblClick();
    // The VEHICLE, OBJECT, WEAPON and WPL lists' double click.
    void ListView_Events_ZRC_working_ObjectDblClick(QTreeWidget *list);

    // What the unit list, the target and the release target take, decided
    // while dragging, and what a drop there does.
    bool unitListTakes(const QMimeData &data) const;
    bool targetTakes(const QMimeData &data) const;
    bool releaseTargetTakes(const QMimeData &data) const;

    generators::WorkingAction action() const;

    // The AI, VEHICLE, WEAPON and WPL lists' menu, and the OBJECT list's
    // while the action is no teleport.
    QMenu *PopupMenu_events_w_w_ai;
    QAction *SeachbyIDorNAME2;
    // The OBJECT list's menu of usable objects while the action is "AI
    // teleport to Unit".
    QMenu *PopupMenu_Events_ZRC_working_Objects;

private:
    QList<WorkingSourceList *> sourceLists() const;
    void updateDraggable();
    QString panelCaption(const QString &condition, const QString &tail) const;
    void copyIds(QTreeWidget *list);

    OpenProject &m_project;
    // The list the shared menu was opened on.
    QTreeWidget *m_menuList = nullptr;
    bool m_usableObjectsMenu = false;
};
