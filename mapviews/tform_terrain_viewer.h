#pragma once
#include <QDialog>

class TForm_Terrain_Viewer : public QDialog {
    Q_OBJECT
public:
    explicit TForm_Terrain_Viewer(QWidget *parent = nullptr);
    ~TForm_Terrain_Viewer() override;

    void FormCreate();
};

extern TForm_Terrain_Viewer *Form_Terrain_Viewer;
