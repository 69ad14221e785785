#include "mapviews/terrain_page.h"

TerrainPage::TerrainPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TabSheet_Terrain"));
}
