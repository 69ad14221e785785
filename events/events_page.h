#pragma once
#include <QWidget>

class QComboBox;
class QTreeWidget;

// The EVENTS sub-page of the Events tab. Its editors come with its issue.
class EventsPage : public QWidget {
    Q_OBJECT
public:
    explicit EventsPage(QWidget *parent = nullptr);

    // Leaving the page; Save and Save As call it while the page is shown.
    void EVENTS_Exit();

    QTreeWidget *ListView_events;
    QComboBox *ComboBox_events_reset;
};
