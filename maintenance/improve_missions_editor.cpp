// Option > Improve the Missions Editor: checks the level editor the user
// picks and writes the files Brask_6 carries into its folder
// (maintenance/leveleditor.h). The level editor's folder is the frame's own.
#include "core/platform/paths.h"
#include "core/platform/registry.h"
#include "maintenance/commandmessages.h"
#include "maintenance/leveleditor.h"
#include "mainwindow/tform1.h"

#include <QFileInfo>

using namespace maintenancemessages;

// Runs the level editor's installation from the main form: it asks for consent, lets the user pick
// the program, has checkPickedProgram() judge the pick and then writes the entries of
// editorFiles() in list order into the folder of the picked file. A cancel or a refused pick
// returns before anything is written or remembered, apart from the dialog's own settings.
// FMorlPath is both the folder the open dialog starts in and the target of the writes, so it has
// to be set after the check and before the loop.
void TForm1::ImprovetheMissionsEditor1Click()
{
    Dialogs &dialogs = Dialogs::instance();
    if (ask(QStringLiteral("do you want update Morl to Version 1.4 ?        \n\nIMPORTANT:\nMake sure Morl is not "
                           "runnig and Morls current Version is 0.86 or (0.85 OZK CD)!        "),
            QStringLiteral("  Morl Update !"))
        != dlg::Ok)
        return;
    OpenDialog_Morl_Up.InitialDir = FMorlPath;
    const QString picked =
        dialogs.openFileName(QStringLiteral("Pick your 'Morl.exe' File"), OpenDialog_Morl_Up.InitialDir,
                             QStringLiteral("Morl Program File (Morl.exe) (*.exe)"));
    if (picked.isEmpty())
        return;
    OpenDialog_Morl_Up.FileName = picked;
    switch (leveleditor::checkPickedProgram(picked)) {
    case leveleditor::Pick::WrongFile:
        error(QStringLiteral("you got the wrong file !!        \r\n\r\nPlease pick 'Morl.exe' !!"),
              QStringLiteral("Morl.exe"));
        return;
    case leveleditor::Pick::WrongVersion:
        error(QStringLiteral("Please update Morl to Version 0.86 before you try again !!        \r\n\r\nstart in your "
                             "Morl Folder   '.....\\Morl\\update.exe' !!      "),
              QStringLiteral("Wrong Version"));
        return;
    case leveleditor::Pick::Ok: break;
    }
    // The folder is remembered before the first file is written.
    FMorlPath = QFileInfo(picked).absolutePath();
    WriteMachineString(BraskRegistryKey, QStringLiteral("MorlPath"), FMorlPath);
    for (const leveleditor::EditorFile &file : leveleditor::editorFiles()) {
        QString reason;
        // False has two meanings here. With an empty reason there is no resource of that name and
        // the loop goes on with the next file; with a filled one the read or write failed, the run
        // ends and the files written before it stay.
        if (!leveleditor::WriteResourceToFile(file.resource, paths::join(FMorlPath, file.fileName), &reason)
            && !reason.isEmpty()) {
            error(reason, QStringLiteral("  Morl Update !"));
            return;
        }
    }
    information(QStringLiteral("Done !!          \r\n\r\nupdated to version 1.4                  "),
                QStringLiteral("  Morl Version 1.4"));
}
