#include "events/events_page.h"

#include <QComboBox>
#include <QTreeWidget>
#include <QVBoxLayout>

EventsPage::EventsPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("EVENTS_"));
    ListView_events = new QTreeWidget(this);
    ListView_events->setObjectName(QStringLiteral("ListView_events"));
    ListView_events->setRootIsDecorated(false);
    ComboBox_events_reset = new QComboBox(this);
    ComboBox_events_reset->setObjectName(QStringLiteral("ComboBox_events_reset"));
    ComboBox_events_reset->setToolTip(QStringLiteral(" Reset Time as Second "));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ListView_events);
    layout->addWidget(ComboBox_events_reset);
}

void EventsPage::EVENTS_Exit()
{
}
