#pragma once
// The terrain viewer: the picture of every terrain and environment the
// program carries, chosen in two lists, with or without an open map. One
// instance lives for the program's run, so the chosen entries stay chosen
// from one opening to the next. Tools > "Terrain Viewer" shows it modally.

#include "ui_terrain_viewer.h"

#include <QDialog>

class OpenProject;

class TForm_Terrain_Viewer : public QDialog, public Ui::TerrainViewer {
    Q_OBJECT
public:
    explicit TForm_Terrain_Viewer(OpenProject &project, QWidget *parent = nullptr);
    ~TForm_Terrain_Viewer() override;

    void FormCreate();
    // Opens on the chosen terrain.
    void FormShow();
    // The chosen terrain: the heading with its group, and its picture.
    void ComboBox_TerrainClick();
    // The chosen environment: the heading with its name alone, and its picture.
    void ComboBox_EnvironmentClick();
    // The list that takes the focus is cream and shows its entry, the other
    // one black.
    void ComboBox_TerrainEnter();
    void ComboBox_EnvironmentEnter();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showPicture(const QString &heading, const QString &name);

    OpenProject &m_project;
};

extern TForm_Terrain_Viewer *Form_Terrain_Viewer;
