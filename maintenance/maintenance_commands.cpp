// The main window's maintenance commands: the game's configuration file,
// configuration sets and cache, the level editor's files, the update and
// download programs, the map's files and backups, the MOD check and
// clean-up, and publishing. The rules they run are widget-free (configsets.h,
// gameconfig.h, leveleditor.h, mapfiles.h, modcheck.h, publish.h); these
// menu commands of the main window ask, run them and report. They reach the
// project through the window's OpenProject side; the menu items, the pages
// to show again and the level editor's folder are the frame's own.
#include "ai/ais_page.h"
#include "core/document/xmldocument.h"
#include "core/helpers/widgets.h"
#include "core/platform/dialogs.h"
#include "core/platform/paths.h"
#include "core/platform/registry.h"
#include "core/platform/shell.h"
#include "maintenance/configsets.h"
#include "maintenance/gameconfig.h"
#include "maintenance/leveleditor.h"
#include "maintenance/modcheck.h"
#include "maintenance/publish.h"
#include "maintenance/tform_backupfiles.h"
#include "maintenance/tform_file_check.h"
#include "maintenance/tform_game_setting.h"
#include "maintenance/tform_mod_clean_up.h"
#include "mainwindow/tform1.h"
#include "scripts/zrc_page.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QTabWidget>

namespace {

const QString kError = QStringLiteral("  Error");
const QString kSuccessful = QStringLiteral("  Successful");

int ask(const QString &text, const QString &caption)
{
    return Dialogs::instance().messageBox(text, caption, dlg::Buttons::OkCancel, dlg::Icon::Question);
}

void error(const QString &text, const QString &caption)
{
    Dialogs::instance().messageBox(text, caption, dlg::Buttons::Ok, dlg::Icon::Error);
}

void information(const QString &text, const QString &caption)
{
    Dialogs::instance().messageBox(text, caption, dlg::Buttons::Ok, dlg::Icon::Information);
}

QString setting(const QString &name)
{
    return ReadMachineString(BraskRegistryKey, name);
}

// A program the user adds to the data folder's bin; "" when it is not there.
QString binProgram(const QString &name)
{
    const QString program = paths::findCaseInsensitive(paths::binFolder(), name);
    return QFileInfo(program).isFile() ? program : QString();
}

void startBinProgram(const QString &program, const QString &caption)
{
    QString reason;
    if (!Shell::instance().startProgram(program, {}, paths::binFolder(), &reason))
        error(reason, caption);
}

const QString kNoGameConfig = QStringLiteral("No Game Configuration File exist.      ");

} // namespace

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

// ---------------------------------------------------------------------------
// The game's configuration

void TForm1::GameSetting1Click()
{
    if (gameFolder().isEmpty() || !QFileInfo(gamecfg::gameConfigPath(gameFolder())).isFile()) {
        Dialogs::instance().showMessage(QStringLiteral("NO Config File exist !!   "));
        return;
    }
    Dialogs::instance().showModal(Form_Game_setting);
}

void TForm1::SaveyourGameConfiguration1Click()
{
    const configsets::ConfigSetSource source = configsets::readConfigSetSource(gameFolder());
    switch (source.outcome) {
    case configsets::Outcome::NoGameConfig:
        error(kNoGameConfig, kError);
        return;
    case configsets::Outcome::NoResolutionLine:
        error(configsets::noResolutionLineMessage(), kError);
        return;
    case configsets::Outcome::Done:
        break;
    default:
        error(source.error, kError);
        return;
    }
    const QString bin = paths::binFolder();
    // Only the configuration file of the set is asked about; the game's
    // .sav copies are always refreshed.
    const bool writeConfig = !QFileInfo::exists(configsets::configSetPath(bin, gameFolder()))
                             || ask(QStringLiteral("Want you to overwrite the existing file ?        "),
                                    QStringLiteral("  File already exist !"))
                                    == dlg::Ok;
    const configsets::Result result = configsets::saveConfigSet(gameFolder(), bin, source.lines, writeConfig);
    if (result.configSetWritten)
        RestoreyourGameConfiguration1->setEnabled(true);
    if (!result.errors.isEmpty()) {
        error(QStringLiteral("Your game configuration was not saved completely:\n") + result.errors.join(QLatin1Char('\n')),
              kError);
        return;
    }
    information(QStringLiteral("Your ") + configsets::gameFolderName(gameFolder())
                    + QStringLiteral(" Configuration was saved successfully.      "),
                kSuccessful);
}

void TForm1::RestoreyourGameConfiguration1Click()
{
    if (ask(QStringLiteral("Want you RESTORE your Game Configuration ?    "),
            QStringLiteral("  Restore Game Configuration ?"))
        != dlg::Ok)
        return;
    const configsets::Result result = configsets::restoreConfigSet(gameFolder(), paths::binFolder());
    switch (result.outcome) {
    case configsets::Outcome::Done:
        information(QStringLiteral("Your Game Configuration was restored successfully.      "), kSuccessful);
        return;
    case configsets::Outcome::NoGameConfig:
        error(kNoGameConfig, kError);
        return;
    case configsets::Outcome::NoConfigSet:
        error(configsets::noConfigSetMessage(), kError);
        return;
    default:
        error(QStringLiteral("Your game configuration was not restored completely:\n")
                  + result.errors.join(QLatin1Char('\n')),
              kError);
        return;
    }
}

void TForm1::ClearyourGameTempFolder1Click()
{
    if (ask(QStringLiteral("You want clear your cache folder ?   "), QStringLiteral("  Clear Cache Folder ?? "))
        != dlg::Ok)
        return;
    Dialogs::instance().showMessage(configsets::cacheMessage(configsets::clearCache(gameFolder())));
    if (setting(QStringLiteral("Cache")) == QLatin1String("1"))
        ClearyourGameTempFolder1->setEnabled(false);
}

// ---------------------------------------------------------------------------
// The level editor's files

void TForm1::ImprovetheMissionsEditor1Click()
{
    Dialogs &dialogs = Dialogs::instance();
    if (ask(QStringLiteral("do you want update Morl to Version 1.4 ?        \n\nIMPORTANT:\nMake sure Morl is not "
                           "runnig and Morls current Version is 0.86 or (0.85 OZK CD)!        "),
            QStringLiteral("  Morl Update !"))
        != dlg::Ok)
        return;
    OpenDialog_Morl_Up.InitialDir = FMorlPath;
    const QString picked = dialogs.openFileName(QStringLiteral("Pick your 'Morl.exe' File"),
                                                OpenDialog_Morl_Up.InitialDir,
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
    case leveleditor::Pick::Ok:
        break;
    }
    // The folder is remembered before the first file is written.
    FMorlPath = QFileInfo(picked).absolutePath();
    WriteMachineString(BraskRegistryKey, QStringLiteral("MorlPath"), FMorlPath);
    for (const leveleditor::EditorFile &file : leveleditor::editorFiles()) {
        QString reason;
        if (!leveleditor::WriteResourceToFile(file.resource, paths::join(FMorlPath, file.fileName), &reason)
            && !reason.isEmpty()) {
            error(reason, QStringLiteral("  Morl Update !"));
            return;
        }
    }
    information(QStringLiteral("Done !!          \r\n\r\nupdated to version 1.4                  "),
                QStringLiteral("  Morl Version 1.4"));
}

// ---------------------------------------------------------------------------
// The update and download programs

void TForm1::Update1Click()
{
    const QString program = binProgram(QStringLiteral("Check.exe"));
    if (program.isEmpty()) {
        // The program's home page instead; its address is a setting.
        Link11Click();
        return;
    }
    startBinProgram(program, QStringLiteral("  Check for new update"));
}

void TForm1::DownloadSoundPack1Click()
{
    const QString program = binProgram(QStringLiteral("Download.exe"));
    if (program.isEmpty()) {
        Dialogs::instance().showMessage(QStringLiteral(" No File exist! Please install Brask new !"));
        return;
    }
    startBinProgram(program, QStringLiteral("  Download SoundPack"));
}

// ---------------------------------------------------------------------------
// The map's files and backups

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

// ---------------------------------------------------------------------------
// MOD check and clean-up

void TForm1::MODCheck1Click()
{
    QString verdict;
    {
        WaitCursor wait;
        verdict = modcheck::modCheckVerdict(projectRoot());
    }
    Dialogs::instance().showMessage(modcheck::modCheckMessage(verdict));
}

void TForm1::CleanMOD1Click()
{
    if (Dialogs::instance().showModal(Form_MOD_Clean_Up) != QDialog::Accepted)
        return;
    int count = 0;
    {
        WaitCursor wait;
        UndoAction();
        const modcheck::Keep keep = Form_MOD_Clean_Up->ItemIndex() == 0 ? modcheck::Keep::Tsr : modcheck::Keep::Vrh;
        count = modcheck::cleanUpItems(projectRoot(), keep);

        // Showing the page again lets its show handler rebuild its views.
        const int page = PageControl1->currentIndex();
        const int eventsPage = zrcPage->PageControl_Events->currentIndex();
        PageControl1->setCurrentIndex(0);
        PageControl1->setCurrentIndex(page);
        if (page == 1)
            aisPage->AI_STATE();
        if (page == 9)
            zrcPage->PageControl_Events->setCurrentIndex(eventsPage);
    }
    Dialogs::instance().showMessage(modcheck::cleanUpMessage(count));
}

// ---------------------------------------------------------------------------
// Publishing

void TForm1::Publishyourcurrentmap1Click()
{
    if (ask(QStringLiteral("that will clean all space line in your zrc File !             \n"
                           "that will ZIP all your needful Files to publish !\n(ktv, zrc, bin, pcx, jpg, txt, doc, rtf)"
                           "\n\nthat will not touch your original Files !!\n\nkeep your original Files, if you want "
                           "edit later again !!\n\n                 Want you continue ?\n"),
            QStringLiteral("  Publish your current Map ?"))
        != dlg::Ok)
        return;
    publish::Project project;
    project.path = projectPath();
    project.fileName = projectFileName();
    project.baseName = projectBaseName();
    project.xml = projectDocument().xml();
    project.joinScript = setting(QStringLiteral("temp")) == QLatin1String("1");
    QString reason;
    bool published = false;
    {
        WaitCursor wait;
        published = publish::publishMap(project, &reason);
    }
    if (published)
        Dialogs::instance().showMessage(publish::publishedMessage(project));
    else
        error(QStringLiteral("Your map was not published !\n") + reason, QStringLiteral("  Publish your current Map ?"));
}
