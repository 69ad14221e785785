#pragma once
// The AI Overview tab: every AI of the map in one table, with the jump to the
// AIs tab and the renumbering of all AI IDs.

#include "core/helpers/projectpage.h"

#include <QWidget>

class AisPage;
class OpenProject;
class QAction;
class QGroupBox;
class QMenu;
class QTreeWidget;

class AiOverviewPage : public QWidget, public ProjectPage {
    Q_OBJECT
public:
    // The jump to edit and the renumbering work on the AIs tab ais.
    AiOverviewPage(OpenProject &project, AisPage &ais, QWidget *parent = nullptr);

    // Fills the table; runs whenever the tab becomes the current one.
    void TabSheet_AI_OverViewShow();
    void ListView_AI_OverviewClick();
    void ListView_AI_OverviewDblClick();
    void PopupMenu_AI_OverviewPopup();
    void RenumberAIIDs1Click();
    void Info2Click();

    QGroupBox *GroupBox_AI_Overview;
    QTreeWidget *ListView_AI_Overview;
    QMenu *PopupMenu_AI_Overview;
    QAction *Info2;
    QAction *SeachbyID1;
    QAction *JumptoEdit1;
    QAction *RenumberAIIDs1;
    QAction *DeleteAIs1;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    OpenProject &m_project;
    AisPage &m_ais;
};
