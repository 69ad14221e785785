#include "maintenance/tform_backupfiles.h"

#include "core/helpers/openproject.h"
#include "core/helpers/widgets.h"

TForm_BackupFiles *Form_BackupFiles = nullptr;

TForm_BackupFiles::TForm_BackupFiles(OpenProject &project, QWidget *parent) : QDialog(parent), m_project(project)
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
    SetFormColor(this, m_project.pageSettings().formColor);
}
