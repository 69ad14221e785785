#include "ai/ai_overview_page.h"

AiOverviewPage::AiOverviewPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TabSheet_AI_OverView"));
}
