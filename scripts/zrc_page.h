#pragma once
#include "core/helpers/projectpage.h"

#include <QWidget>

class EventsPage;
class QLabel;
class QTabWidget;
class QTreeWidget;

// The Events tab: the script generators' pages and the EVENTS page in
// PageControl_Events. Only what the frame reaches is built yet (the weather
// picture, the chase list, the EVENTS page); the generators' editors are not.
class ZrcPage : public QWidget, public ProjectPage {
    Q_OBJECT
public:
    explicit ZrcPage(QWidget *parent = nullptr);

    // Also resets the EVENTS page.
    void projectReset() override;
    // True while PageControl_Events shows the EVENTS page.
    bool EventsPageShown() const;

    QTabWidget *PageControl_Events;
    QWidget *TabSheet_events_AI;
    QWidget *TabSheet_ZRC_events_working;
    QWidget *TabSheet_events_Weather;
    QWidget *TabSheet_events_global_Settings;
    QWidget *TabSheet_events_chase_a_player;
    QWidget *TabSheet_events_count_down;
    EventsPage *EVENTS_;
    QWidget *TabSheet_events_syntax;

    QLabel *Image8;                               // weather page
    QTreeWidget *ListView_Events_Chase_a_Player;  // chase page
};
