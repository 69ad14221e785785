#include "scripts/zrc_page.h"

#include "core/platform/pictures.h"
#include "events/events_page.h"

#include <QLabel>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
QWidget *subPage(QTabWidget *pages, const char *name, const QString &caption)
{
    auto *page = new QWidget(pages);
    page->setObjectName(QLatin1String(name));
    pages->addTab(page, caption);
    return page;
}
} // namespace

ZrcPage::ZrcPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TabSheet_ZRC"));
    PageControl_Events = new QTabWidget(this);
    PageControl_Events->setObjectName(QStringLiteral("PageControl_Events"));

    TabSheet_events_AI = subPage(PageControl_Events, "TabSheet_events_AI", QStringLiteral("AI's"));
    TabSheet_ZRC_events_working = subPage(PageControl_Events, "TabSheet_ZRC_events_working", QStringLiteral("ZRC working"));
    TabSheet_events_Weather = subPage(PageControl_Events, "TabSheet_events_Weather", QStringLiteral("Weather"));
    TabSheet_events_global_Settings = subPage(PageControl_Events, "TabSheet_events_global_Settings", QStringLiteral("Global Settings"));
    TabSheet_events_chase_a_player = subPage(PageControl_Events, "TabSheet_events_chase_a_player", QStringLiteral("Chase a Player"));
    TabSheet_events_count_down = subPage(PageControl_Events, "TabSheet_events_count_down", QStringLiteral("Count Down"));
    EVENTS_ = new EventsPage(PageControl_Events);
    PageControl_Events->addTab(EVENTS_, QStringLiteral("EVENTS"));
    TabSheet_events_syntax = subPage(PageControl_Events, "TabSheet_events_syntax", QStringLiteral("Event Syntax"));

    Image8 = new QLabel(TabSheet_events_Weather);
    Image8->setObjectName(QStringLiteral("Image8"));
    LoadJpegResource(QStringLiteral("RAIN"), Image8);
    auto *weather = new QVBoxLayout(TabSheet_events_Weather);
    weather->addWidget(Image8);

    ListView_Events_Chase_a_Player = new QTreeWidget(TabSheet_events_chase_a_player);
    ListView_Events_Chase_a_Player->setObjectName(QStringLiteral("ListView_Events_Chase_a_Player"));
    ListView_Events_Chase_a_Player->setRootIsDecorated(false);
    auto *chase = new QVBoxLayout(TabSheet_events_chase_a_player);
    chase->addWidget(ListView_Events_Chase_a_Player);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(PageControl_Events);
}

void ZrcPage::projectReset()
{
    ListView_Events_Chase_a_Player->clear();
    EVENTS_->projectReset();
}

bool ZrcPage::EventsPageShown() const
{
    return PageControl_Events->currentWidget() == EVENTS_;
}
