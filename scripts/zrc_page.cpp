#include "scripts/zrc_page.h"

#include "core/helpers/openproject.h"
#include "core/helpers/widgets.h"
#include "events/event_syntax_page.h"
#include "events/events_page.h"
#include "scripts/ai_events_page.h"
#include "scripts/chase_page.h"
#include "scripts/generators/chase.h"
#include "scripts/global_settings_page.h"
#include "scripts/weather_page.h"
#include "scripts/working_events_page.h"

ZrcPage::ZrcPage(OpenProject &project, QWidget *parent) : QWidget(parent), m_project(project)
{
    setupUi(this);
    aiEventsPage = new AiEventsPage(project, PageControl_Events);
    workingEventsPage = new WorkingEventsPage(project, PageControl_Events);
    chasePage = new ChasePage(
        project, [this] { TabSheet_ZRCShow(); }, PageControl_Events);
    EVENTS_ = new EventsPage(project, PageControl_Events);
    eventSyntaxPage = new EventSyntaxPage(PageControl_Events);
    weatherPage = new WeatherPage(project, PageControl_Events);
    globalSettingsPage = new GlobalSettingsPage(project, PageControl_Events);

    // Each page takes its slot's place and caption in PageControl_Events; a
    // slot without a page yet stays an empty page. The Weather page goes into
    // TabSheet_events_Weather, the Global Settings page into
    // TabSheet_events_global_Settings and the Event Syntax page into Events,
    // each with a line of this table.
    struct Slot {
        QWidget *&slot;
        QWidget *page;
    };
    const Slot pageSlots[] = {
        {Ui::ZrcPage::TabSheet_events_AI, aiEventsPage},
        {Ui::ZrcPage::TabSheet_ZRC_events_working, workingEventsPage},
        {Ui::ZrcPage::TabSheet_events_chase_a_player, chasePage},
        {Ui::ZrcPage::TabSheet_events_Weather, weatherPage},
        {Ui::ZrcPage::TabSheet_events_global_Settings, globalSettingsPage},
        {Ui::ZrcPage::Events, eventSyntaxPage},
        {Ui::ZrcPage::EVENTS_, EVENTS_},
    };
    for (const Slot &entry : pageSlots) {
        const int index = PageControl_Events->indexOf(entry.slot);
        const QString caption = PageControl_Events->tabText(index);
        PageControl_Events->removeTab(index);
        delete entry.slot;
        PageControl_Events->insertTab(index, entry.page, caption);
        entry.slot = entry.page;
    }
    PageControl_Events->setCurrentIndex(0);
    connectPageShow(this, parent, [this] { TabSheet_ZRCShow(); });
}

void ZrcPage::projectReset()
{
    aiEventsPage->projectReset();
    workingEventsPage->projectReset();
    chasePage->projectReset();
    EVENTS_->projectReset();
}

bool ZrcPage::EventsPageShown() const
{
    return PageControl_Events->currentWidget() == EVENTS_;
}

void ZrcPage::TabSheet_ZRCShow()
{
    WaitCursor wait;
    // One walk of the map for both lists.
    const generators::EventsTabTexts rows = generators::eventsTabTexts(m_project.projectRoot());
    aiEventsPage->fillTable(rows.ai);
    chasePage->fillList(rows.chase);
    window()->update();
    PageControl_Events->setCurrentIndex(0);
}
