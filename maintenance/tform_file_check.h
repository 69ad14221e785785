#pragma once
#include <QDialog>

class OpenProject;

class TForm_File_Check : public QDialog {
    Q_OBJECT
public:
    explicit TForm_File_Check(OpenProject &project, QWidget *parent = nullptr);
    ~TForm_File_Check() override;

    void FormCreate();

private:
    OpenProject &m_project;
};

extern TForm_File_Check *Form_File_Check;
