/*
 * Shows the terrain viewer as a modal dialog, and does nothing while no viewer form exists.
 */
#include "mapviews/mapview_commands.h"

#include "core/platform/dialogs.h"
#include "mapviews/tform_terrain_viewer.h"

MapViewCommands::MapViewCommands(QObject *parent) : QObject(parent)
{}

void MapViewCommands::TerrainViewer1Click()
{
    if (Form_Terrain_Viewer)
        Dialogs::instance().showModal(Form_Terrain_Viewer);
}
