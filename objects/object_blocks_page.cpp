#include "objects/object_blocks_page.h"

ObjectBlocksPage::ObjectBlocksPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TabSheet_Block_Objects"));
}
