// The main menu's maintenance commands, connected to their handlers in one
// table. Each handler is a menu command of the main window in the file of
// its name beside this one; the rules they run are widget-free.
#include "mainwindow/tform1.h"

#include <QAction>

void TForm1::ConnectMaintenanceCommands()
{
    const struct {
        QAction *item;
        void (TForm1::*handler)();
    } commands[] = {
        {GameSetting1, &TForm1::GameSetting1Click},
        {SaveyourGameConfiguration1, &TForm1::SaveyourGameConfiguration1Click},
        {RestoreyourGameConfiguration1, &TForm1::RestoreyourGameConfiguration1Click},
        {ClearyourGameTempFolder1, &TForm1::ClearyourGameTempFolder1Click},
        {ImprovetheMissionsEditor1, &TForm1::ImprovetheMissionsEditor1Click},
        {MapFileCheck1, &TForm1::MapFileCheck1Click},
        {BackupFiles1, &TForm1::BackupFiles1Click},
        {Update1, &TForm1::Update1Click},
        {DownloadSoundPack1, &TForm1::DownloadSoundPack1Click},
        {MODCheck1, &TForm1::MODCheck1Click},
        {CleanMOD1, &TForm1::CleanMOD1Click},
        {Publishyourcurrentmap1, &TForm1::Publishyourcurrentmap1Click},
    };
    for (const auto &command : commands)
        connect(command.item, &QAction::triggered, this, [this, handler = command.handler] { (this->*handler)(); });
}
