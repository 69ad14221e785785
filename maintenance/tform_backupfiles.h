#pragma once
#include <QDialog>

class OpenProject;

class TForm_BackupFiles : public QDialog {
    Q_OBJECT
public:
    explicit TForm_BackupFiles(OpenProject &project, QWidget *parent = nullptr);
    ~TForm_BackupFiles() override;

    void FormCreate();

private:
    OpenProject &m_project;
};

extern TForm_BackupFiles *Form_BackupFiles;
