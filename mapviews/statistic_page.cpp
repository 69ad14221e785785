#include "mapviews/statistic_page.h"

StatisticPage::StatisticPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TabSheet_Statistic"));
}
