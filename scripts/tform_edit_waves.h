#pragma once
#include <QDialog>

class OpenProject;

class TForm_Edit_waves : public QDialog {
    Q_OBJECT
public:
    explicit TForm_Edit_waves(OpenProject &project, QWidget *parent = nullptr);
    ~TForm_Edit_waves() override;

    void FormCreate();

private:
    OpenProject &m_project;
};

extern TForm_Edit_waves *Form_Edit_waves;
