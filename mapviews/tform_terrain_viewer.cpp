#include "mapviews/tform_terrain_viewer.h"

#include "mainwindow/tform1.h"

TForm_Terrain_Viewer *Form_Terrain_Viewer = nullptr;

TForm_Terrain_Viewer::TForm_Terrain_Viewer(QWidget *parent) : QDialog(parent)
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
    SetFormColor(this, ColorFromText(Form1->FFormColor));
}
