#pragma once
#include "core/helpers/projectpage.h"

#include <QWidget>

class QComboBox;
class QTreeWidget;

// The EVENTS sub-page of the Events tab. Only the event list and the reset
// time are built yet; the event, trigger and action editors are not.
class EventsPage : public QWidget, public ProjectPage {
    Q_OBJECT
public:
    explicit EventsPage(QWidget *parent = nullptr);

    void projectReset() override;

    // Leaving the page; Save and Save As call it while the page is shown.
    void EVENTS_Exit();

    QTreeWidget *ListView_events;
    QComboBox *ComboBox_events_reset;
};
