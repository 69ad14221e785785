#include "maintenance/tform_backupfiles.h"

#include "mainwindow/tform1.h"

TForm_BackupFiles *Form_BackupFiles = nullptr;

TForm_BackupFiles::TForm_BackupFiles(QWidget *parent) : QDialog(parent)
{
    Form_BackupFiles = this;
    setObjectName(QStringLiteral("Form_BackupFiles"));
    setWindowTitle(QStringLiteral("Backup Files"));
    FormCreate();
}

TForm_BackupFiles::~TForm_BackupFiles()
{
    if (Form_BackupFiles == this)
        Form_BackupFiles = nullptr;
}

void TForm_BackupFiles::FormCreate()
{
    SetFormColor(this, Form1->Color);
}
