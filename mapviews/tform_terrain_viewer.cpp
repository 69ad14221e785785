#include "mapviews/tform_terrain_viewer.h"

#include "core/helpers/openproject.h"
#include "core/helpers/widgets.h"

TForm_Terrain_Viewer *Form_Terrain_Viewer = nullptr;

TForm_Terrain_Viewer::TForm_Terrain_Viewer(OpenProject &project, QWidget *parent) : QDialog(parent), m_project(project)
{
    Form_Terrain_Viewer = this;
    setObjectName(QStringLiteral("Form_Terrain_Viewer"));
    setWindowTitle(QStringLiteral("Terrain Viewer"));
    FormCreate();
}

TForm_Terrain_Viewer::~TForm_Terrain_Viewer()
{
    if (Form_Terrain_Viewer == this)
        Form_Terrain_Viewer = nullptr;
}

void TForm_Terrain_Viewer::FormCreate()
{
    SetFormColor(this, m_project.pageSettings().formColor);
}
