#pragma once
// The Events tab's "Chase a Player" page: every enemy AI with its player
// detection, shoot and chase distances as the map and the ZRC file's never
// blocks give them; the map maker assigns new distances to selected AIs and
// "Execute All" writes them into the ZRC file and the map.

#include "core/helpers/projectpage.h"
#include "scripts/generators/chase.h"
#include "ui_chase_page.h"

#include <QList>
#include <QWidget>

#include <functional>

class OpenProject;
class QAction;
class QMenu;

class ChasePage : public QWidget, public ProjectPage, public Ui::ChasePage {
    Q_OBJECT
public:
    // tabShow is the Events tab's show, which "Undo All" runs.
    ChasePage(OpenProject &project, std::function<void()> tabShow, QWidget *parent = nullptr);

    // No map: an empty list.
    void projectReset() override;
    // The Events tab's show: the enemy rows, the group box enabled exactly
    // when there is one, "Undo All" and "Execute All" disabled.
    void fillList(const QList<generators::ChaseRow> &rows);

    // Reads the distances of the ZRC file into the rows.
    void TabSheet_events_chase_a_playerShow();
    void ListView_Events_Chase_a_PlayerClick();
    void ListView_Events_Chase_a_PlayerDblClick();
    void Button_Events_Chase_a_Player_setClick();
    void Button13Click();
    void Button_Events_Chase_a_Player_executeClick();
    void Button_Events_Chase_a_Player_undoClick();
    void CheckBox_Events_Chase_a_Player_MinClick();
    void PopupMenu_chase_a_playerPopup();
    void SelectAll2Click();
    void DeselectAll1Click();

    // The list's rows in its order.
    QList<generators::ChaseRow> listRows() const;

    QMenu *PopupMenu_chase_a_player;
    QAction *INFO3;
    QAction *SeachbyIDorNAME1;
    QAction *SelectAll2;
    QAction *DeselectAll1;

private:
    // Writes the rows back into the list, row k into the list's row k.
    void writeRows(const QList<generators::ChaseRow> &rows);
    void writeRow(QTreeWidgetItem *item, const generators::ChaseRow &row);
    generators::ChaseRow rowOf(const QTreeWidgetItem *item) const;
    void enableWrite(bool enabled);

    OpenProject &m_project;
    std::function<void()> m_tabShow;
};
