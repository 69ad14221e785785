#pragma once
// The Events tab (TabSheet_ZRC): PageControl_Events with its seven sub-pages,
// AI's, ZRC working, Weather, Global Settings, Chase a Player, Event Syntax
// and EVENTS, each a page class of its own put into its slot of the form.

#include "core/helpers/projectpage.h"
#include "ui_zrc_page.h"

#include <QWidget>

class EventsPage;
class OpenProject;

class ZrcPage : public QWidget, public ProjectPage, private Ui::ZrcPage {
    Q_OBJECT
public:
    ZrcPage(OpenProject &project, QWidget *parent = nullptr);

    // Also resets every sub-page.
    void projectReset() override;
    // True while PageControl_Events shows the EVENTS page.
    bool EventsPageShown() const;

    using Ui::ZrcPage::PageControl_Events;
    EventsPage *EVENTS_;

private:
    OpenProject &m_project;
};
