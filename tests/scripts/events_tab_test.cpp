// The Events tab in the real main window: its sub-pages in their order.
#include "events/events_page.h"
#include "scripts/zrc_page.h"
#include "tests/support/mainwindowfixture.h"

#include <QTabWidget>

namespace {

class EventsTab : public MainWindowTest {};

TEST_F(EventsTab, SevenSubPagesInTheirOrder)
{
    const QList<QPair<QString, QString>> pages{
        {"TabSheet_events_AI", "AI's"},
        {"TabSheet_ZRC_events_working", "ZRC working"},
        {"TabSheet_events_Weather", "Weather"},
        {"TabSheet_events_global_Settings", "Global Settings"},
        {"TabSheet_events_chase_a_player", "Chase a Player"},
        {"Events", "Event Syntax"},
        {"EVENTS_", "EVENTS"},
    };
    QTabWidget *tabs = Form1->zrcPage->PageControl_Events;
    ASSERT_EQ(tabs->count(), pages.size());
    for (int i = 0; i < pages.size(); ++i) {
        EXPECT_EQ(tabs->widget(i)->objectName(), pages[i].first) << i;
        EXPECT_EQ(tabs->tabText(i), pages[i].second) << i;
    }
    EXPECT_EQ(tabs->widget(6), Form1->zrcPage->EVENTS_);
}

} // namespace
