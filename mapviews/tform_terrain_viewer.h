#pragma once
#include <QDialog>

class OpenProject;

class TForm_Terrain_Viewer : public QDialog {
    Q_OBJECT
public:
    explicit TForm_Terrain_Viewer(OpenProject &project, QWidget *parent = nullptr);
    ~TForm_Terrain_Viewer() override;

    void FormCreate();

private:
    OpenProject &m_project;
};

extern TForm_Terrain_Viewer *Form_Terrain_Viewer;
