#pragma once
// The AI Overview tab: every AI of the map in one table, with the jump to the
// AIs tab and the renumbering of all AI IDs.

#include "core/helpers/projectpage.h"
#include "ui_ai_overview_page.h"

#include <QWidget>

class AisPage;
class OpenProject;

class AiOverviewPage : public QWidget, public ProjectPage, public Ui::AiOverviewPage {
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

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    OpenProject &m_project;
    AisPage &m_ais;
};
