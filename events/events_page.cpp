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
    QStringList resetItems{QStringLiteral("OFF")};
    for (int i = 1; i <= 900; ++i)
        resetItems << QString::number(i);
    ComboBox_events_reset->addItems(resetItems);
    ComboBox_events_reset->setCurrentIndex(0);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ListView_events);
    layout->addWidget(ComboBox_events_reset);
}

void EventsPage::projectReset()
{
    ListView_events->clear();
}

void EventsPage::EVENTS_Exit()
{
}
