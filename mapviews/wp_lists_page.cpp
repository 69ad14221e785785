#include "mapviews/wp_lists_page.h"

#include <QPushButton>
#include <QVBoxLayout>

WpListsPage::WpListsPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TabSheet_WP_Lists"));
    Button_WPList_ReNumber_AW = new QPushButton(this);
    Button_WPList_ReNumber_AW->setObjectName(QStringLiteral("Button_WPList_ReNumber_AW"));
    Button_WPList_ReNumber_AW->setEnabled(false);
    Button_WPList_Rename_AW = new QPushButton(this);
    Button_WPList_Rename_AW->setObjectName(QStringLiteral("Button_WPList_Rename_AW"));
    Button_WPList_Rename_AW->setEnabled(false);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Button_WPList_ReNumber_AW);
    layout->addWidget(Button_WPList_Rename_AW);
    layout->addStretch();
}

void WpListsPage::projectReset()
{
    Button_WPList_ReNumber_AW->setEnabled(false);
    Button_WPList_Rename_AW->setEnabled(false);
}
