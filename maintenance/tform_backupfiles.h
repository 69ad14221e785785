#pragma once
#include <QDialog>

class TForm_BackupFiles : public QDialog {
    Q_OBJECT
public:
    explicit TForm_BackupFiles(QWidget *parent = nullptr);
    ~TForm_BackupFiles() override;

    void FormCreate();
};

extern TForm_BackupFiles *Form_BackupFiles;
