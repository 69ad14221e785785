// Tools > "Terrain Viewer": the pictures of the terrains and environments.
#include "core/platform/dialogs.h"
#include "mainwindow/tform1.h"
#include "mapviews/tform_terrain_viewer.h"

void TForm1::TerrainViewer1Click()
{
    if (Form_Terrain_Viewer)
        Dialogs::instance().showModal(Form_Terrain_Viewer);
}
