#pragma once
// The Events tab (TabSheet_ZRC): PageControl_Events with its seven sub-pages,
// AI's, ZRC working, Weather, Global Settings, Chase a Player, Event Syntax
// and EVENTS, each a page class of its own put into its slot of the form.
// The tab's show fills the AI's table and the chase list in one pass.

#include "core/helpers/projectpage.h"
#include "ui_zrc_page.h"

#include <QWidget>

class AiEventsPage;
class ChasePage;
class EventSyntaxPage;
class EventsPage;
class GlobalSettingsPage;
class OpenProject;
class WeatherPage;
class WorkingEventsPage;

class ZrcPage : public QWidget, public ProjectPage, private Ui::ZrcPage {
    Q_OBJECT
public:
    ZrcPage(OpenProject &project, QWidget *parent = nullptr);

    // Also resets every sub-page.
    void projectReset() override;
    // True while PageControl_Events shows the EVENTS page.
    bool EventsPageShown() const;

    // Every show of the tab: both AI lists from the map (unwritten values
    // there are dropped), then the AI's page.
    void TabSheet_ZRCShow();

    using Ui::ZrcPage::PageControl_Events;
    AiEventsPage *aiEventsPage;
    WorkingEventsPage *workingEventsPage;
    ChasePage *chasePage;
    EventsPage *EVENTS_;
    EventSyntaxPage *eventSyntaxPage;
    WeatherPage *weatherPage;
    GlobalSettingsPage *globalSettingsPage;

private:
    OpenProject &m_project;
};
