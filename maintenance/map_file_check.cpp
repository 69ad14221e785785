// Tools > Project File Check and Edit > Backup Files: the windows of the
// open map's files and backup copies. Closing the backup window lists what
// is left in the frame's "Open (Backup)" submenu.
#include "core/platform/dialogs.h"
#include "maintenance/tform_backupfiles.h"
#include "maintenance/tform_file_check.h"
#include "mainwindow/tform1.h"

void TForm1::MapFileCheck1Click()
{
    Dialogs::instance().showModal(Form_File_Check);
}

void TForm1::BackupFiles1Click()
{
    // Closing the window lists what is left in "Open (Backup)".
    connect(Form_BackupFiles, &TForm_BackupFiles::FormHide, this, &TForm1::FillBackupMenu, Qt::UniqueConnection);
    Form_BackupFiles->FillList();
    Dialogs::instance().showModal(Form_BackupFiles);
}
