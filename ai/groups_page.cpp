#include "ai/groups_page.h"

GroupsPage::GroupsPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Groups"));
}
