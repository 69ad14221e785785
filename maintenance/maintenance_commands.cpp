/*
 * Carries out maintenance commands chosen in the main window. The handlers take folders and map
 * data from m_project, leave the file work to configsets, leveleditor, modcheck and publish, and
 * turn the outcomes, counts and reason strings that come back into message boxes. m_frame is the
 * way back to the window: it enables menu items, holds the level editor's folder and shows the
 * current page again. Questions come before the work they guard, and menu items are updated after
 * it.
 */
#include "maintenance/maintenance_commands.h"

#include "ai/ais_page.h"
#include "core/helpers/filedialogsettings.h"
#include "core/helpers/frameservices.h"
#include "core/helpers/openproject.h"
#include "core/helpers/program.h"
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

#include <QFileInfo>

namespace {

// The message boxes the commands show.
int ask(const QString &text, const QString &caption)
{
    // The callers compare the result with dlg::Ok, so any other answer counts as no.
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

const QString kError = QStringLiteral("  Error");
const QString kSuccessful = QStringLiteral("  Successful");
const QString kNoGameConfig = QStringLiteral("No Game Configuration File exist.      ");

// A program the user adds to the data folder's bin; "" when it is not there.
QString binProgram(const QString &name)
{
    // isFile() also turns down a folder that bears the program's name, so a result that is not
    // empty is a file that existed at this moment.
    const QString program = paths::findCaseInsensitive(paths::binFolder(), name);
    return QFileInfo(program).isFile() ? program : QString();
}

// Reports only a failed start, under the caller's caption. The callers check for an empty program
// path first, because they answer a missing program in their own way.
void startBinProgram(const QString &program, const QString &caption)
{
    QString reason;
    if (!Shell::instance().startProgram(program, {}, paths::binFolder(), &reason))
        error(reason, caption);
}

} // namespace

// Nothing is called on the three objects here, but the handlers use them at each command, so they
// have to outlive this one.
MaintenanceCommands::MaintenanceCommands(OpenProject &project, FrameServices &frame, AisPage &aisPage, QObject *parent)
    : QObject(parent), m_project(project), m_frame(frame), m_aisPage(aisPage)
{}

// --- The game's configuration and cache ---

void MaintenanceCommands::GameSetting1Click()
{
    // The empty folder is tested first, so gameConfigPath() is not asked for a path without a game
    // folder. The setting window opens only when there is a file for it to load.
    if (m_project.gameFolder().isEmpty() || !QFileInfo(gamecfg::gameConfigPath(m_project.gameFolder())).isFile()) {
        Dialogs::instance().showMessage(QStringLiteral("NO Config File exist !!   "));
        return;
    }
    Dialogs::instance().showModal(Form_Game_setting);
}

void MaintenanceCommands::SaveyourGameConfiguration1Click()
{
    // The source is read before the overwrite question, so a missing game.cfg or resolution line
    // ends the command before the user is asked and before saveConfigSet() runs. The lines read
    // here are the ones passed on to it.
    const configsets::ConfigSetSource source = configsets::readConfigSetSource(m_project.gameFolder());
    switch (source.outcome) {
    case configsets::Outcome::NoGameConfig: error(kNoGameConfig, kError); return;
    case configsets::Outcome::NoResolutionLine: error(configsets::noResolutionLineMessage(), kError); return;
    case configsets::Outcome::Done: break;
    // The outcomes without a fixed message bring their own text in source.error.
    default: error(source.error, kError); return;
    }
    const QString bin = paths::binFolder();
    // Only the configuration file of the set is asked about; the game's
    // .sav copies are always refreshed.
    const bool writeConfig = !QFileInfo::exists(configsets::configSetPath(bin, m_project.gameFolder()))
                             || ask(QStringLiteral("Want you to overwrite the existing file ?        "),
                                    QStringLiteral("  File already exist !"))
                                    == dlg::Ok;
    // writeConfig is true when the set does not exist yet, in which case the || skips the
    // question, or when the user agrees to overwrite it. A refusal does not cancel the command:
    // this call still runs, with false.
    const configsets::Result result = configsets::saveConfigSet(m_project.gameFolder(), bin, source.lines, writeConfig);
    // Done before the errors are looked at, so a set that was written can be restored even if
    // another part of the run failed.
    if (result.configSetWritten)
        m_frame.enableMenuItem(FrameServices::MenuItem::RestoreyourGameConfiguration1, true);
    // The errors can be several, since the run gathers them in a list; they are shown together,
    // one to a line.
    if (!result.errors.isEmpty()) {
        error(QStringLiteral("Your game configuration was not saved completely:\n")
                  + result.errors.join(QLatin1Char('\n')),
              kError);
        return;
    }
    information(QStringLiteral("Your ") + configsets::gameFolderName(m_project.gameFolder())
                    + QStringLiteral(" Configuration was saved successfully.      "),
                kSuccessful);
}

void MaintenanceCommands::RestoreyourGameConfiguration1Click()
{
    if (ask(QStringLiteral("Want you RESTORE your Game Configuration ?    "),
            QStringLiteral("  Restore Game Configuration ?"))
        != dlg::Ok)
        return;
    const configsets::Result result = configsets::restoreConfigSet(m_project.gameFolder(), paths::binFolder());
    switch (result.outcome) {
    case configsets::Outcome::Done:
        information(QStringLiteral("Your Game Configuration was restored successfully.      "), kSuccessful);
        return;
    case configsets::Outcome::NoGameConfig: error(kNoGameConfig, kError); return;
    case configsets::Outcome::NoConfigSet: error(configsets::noConfigSetMessage(), kError); return;
    // The outcomes left over are the partly failed ones, so the text speaks of an incomplete
    // restore and lists the collected errors.
    default:
        error(QStringLiteral("Your game configuration was not restored completely:\n")
                  + result.errors.join(QLatin1Char('\n')),
              kError);
        return;
    }
}

void MaintenanceCommands::ClearyourGameTempFolder1Click()
{
    if (ask(QStringLiteral("You want clear your cache folder ?   "), QStringLiteral("  Clear Cache Folder ?? "))
        != dlg::Ok)
        return;
    // The clearing happens inside this expression: clearCache() runs first and cacheMessage()
    // words its result.
    Dialogs::instance().showMessage(configsets::cacheMessage(configsets::clearCache(m_project.gameFolder())));
    // The item is switched off only if the registry value is exactly "1"; with another value it
    // stays as it is and the command can be chosen again.
    if (ReadMachineString(BraskRegistryKey, QStringLiteral("Cache")) == QLatin1String("1"))
        m_frame.enableMenuItem(FrameServices::MenuItem::ClearyourGameTempFolder1, false);
}

// --- The level editor ---

void MaintenanceCommands::ImprovetheMissionsEditor1Click()
{
    Dialogs &dialogs = Dialogs::instance();
    if (ask(QStringLiteral("do you want update Morl to Version 1.4 ?        \n\nIMPORTANT:\nMake sure Morl is not "
                           "runnig and Morls current Version is 0.86 or (0.85 OZK CD)!        "),
            QStringLiteral("  Morl Update !"))
        != dlg::Ok)
        return;
    // A reference, so the folder and file name set below land in the settings object the frame
    // hands out and not in a local copy.
    FileDialogSettings &pickDialog = m_frame.levelEditorDialog();
    pickDialog.InitialDir = m_frame.levelEditorFolder();
    const QString picked = dialogs.openFileName(QStringLiteral("Pick your 'Morl.exe' File"), pickDialog.InitialDir,
                                                QStringLiteral("Morl Program File (Morl.exe) (*.exe)"));
    // An empty path means that no file was picked; the remembered folder stays as it was.
    if (picked.isEmpty())
        return;
    pickDialog.FileName = picked;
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
    const QString folder = QFileInfo(picked).absolutePath();
    // The folder goes to the frame, where the next run of this command reads it as the dialog's
    // starting folder, and to the registry under "MorlPath". A write that fails further down does
    // not take this back.
    m_frame.setLevelEditorFolder(folder);
    WriteMachineString(BraskRegistryKey, QStringLiteral("MorlPath"), folder);
    // Both lists keep the order of editorFiles(). With the two resources of kCarried built in, a
    // run without failures ends with event_data.xml and Brennik.vlk in installed and the other
    // four files in passedOver.
    std::vector<leveleditor::EditorFile> installed, passedOver;
    for (const leveleditor::EditorFile &file : leveleditor::editorFiles()) {
        QString reason;
        if (leveleditor::WriteResourceToFile(file.resource, paths::join(folder, file.fileName), &reason)) {
            installed.push_back(file);
        } else if (reason.isEmpty()) {
            // False without a reason is no failure: the resource is not carried, so the user's own
            // file stays and the run goes on.
            passedOver.push_back(file);
        } else {
            // The first real failure ends the run without the closing message. Files installed
            // before it are not put back.
            error(reason, QStringLiteral("  Morl Update !"));
            return;
        }
    }
    // The level editor itself is not carried: the message says what the run
    // did instead of an update to a version it did not install.
    information(leveleditor::installedMessage(folder, installed, passedOver), QStringLiteral("  Morl Version 1.4"));
}

// --- The update and download programs ---

void MaintenanceCommands::Update1Click()
{
    const QString program = binProgram(QStringLiteral("Check.exe"));
    if (program.isEmpty()) {
        // The program's home page instead; its address is a setting.
        m_frame.openHomePage();
        return;
    }
    startBinProgram(program, QStringLiteral("  Check for new update"));
}

void MaintenanceCommands::DownloadSoundPack1Click()
{
    const QString program = binProgram(QStringLiteral("Download.exe"));
    if (program.isEmpty()) {
        // There is no substitute for this program, whereas Update1Click() opens the home page when
        // its own is absent.
        Dialogs::instance().showMessage(QStringLiteral(" No File exist! Please install Brask new !"));
        return;
    }
    startBinProgram(program, QStringLiteral("  Download SoundPack"));
}

// --- The map's files and backups ---

void MaintenanceCommands::MapFileCheck1Click()
{
    Dialogs::instance().showModal(Form_File_Check);
}

// The command can run many times on the same window object. Qt::UniqueConnection keeps a single
// connection, so one closing refills the menu once and not once for each earlier run. It works
// only with a member function as the slot; a lambda here would be connected again each time.
void MaintenanceCommands::BackupFiles1Click()
{
    // Closing the window lists what is left in "Open (Backup)".
    connect(Form_BackupFiles, &TForm_BackupFiles::FormHide, this, &MaintenanceCommands::backupFilesHidden,
            Qt::UniqueConnection);
    // Filled on each run and before the window shows, so the list does not date from an earlier
    // opening.
    Form_BackupFiles->FillList();
    Dialogs::instance().showModal(Form_BackupFiles);
}

void MaintenanceCommands::backupFilesHidden()
{
    m_frame.fillBackupMenu();
}

// --- The MOD check and clean-up ---

void MaintenanceCommands::MODCheck1Click()
{
    QString verdict;
    {
        // The inner block limits the wait cursor to the check; it ends before the message box
        // opens, and verdict is declared outside to survive it.
        WaitCursor wait;
        verdict = modcheck::modCheckVerdict(m_project.projectRoot());
    }
    Dialogs::instance().showMessage(modcheck::modCheckMessage(verdict));
}

// The clean-up has to finish before the page is shown again, or the rebuilt views would still
// reflect the state before it. The call to showCurrentPageAgain() in the condition does the
// refresh itself; its result only decides whether AI_STATE() follows, which happens when the page
// on show is the AIS page. Dropping the condition would therefore drop the refresh too.
void MaintenanceCommands::CleanMOD1Click()
{
    // Any result but Accepted leaves the MOD untouched, since the clean-up starts only after this
    // test.
    if (Dialogs::instance().showModal(Form_MOD_Clean_Up) != QDialog::Accepted)
        return;
    int count = 0;
    {
        WaitCursor wait;
        m_project.UndoAction();
        // Index 0 keeps Tsr, any other index keeps Vrh. The choice is read after the window has
        // closed, so the form must still exist here.
        const modcheck::Keep keep = Form_MOD_Clean_Up->ItemIndex() == 0 ? modcheck::Keep::Tsr : modcheck::Keep::Vrh;
        count = modcheck::cleanUpItems(m_project.projectRoot(), keep);

        // Showing the page again lets its show handler rebuild its views.
        if (m_frame.showCurrentPageAgain() == &m_aisPage)
            m_aisPage.AI_STATE();
    }
    Dialogs::instance().showMessage(modcheck::cleanUpMessage(count));
}

// --- Publishing ---

void MaintenanceCommands::Publishyourcurrentmap1Click()
{
    if (ask(QStringLiteral("that will clean all space line in your zrc File !             \n"
                           "that will ZIP all your needful Files to publish !\n(ktv, zrc, bin, pcx, jpg, txt, doc, rtf)"
                           "\n\nthat will not touch your original Files !!\n\nkeep your original Files, if you want "
                           "edit later again !!\n\n                 Want you continue ?\n"),
            QStringLiteral("  Publish your current Map ?"))
        != dlg::Ok)
        return;
    // publishMap() gets its input through this struct alone, so the fields are filled before the
    // call; publishedMessage() later words its text from the same values.
    publish::Project project;
    project.path = m_project.projectPath();
    project.fileName = m_project.projectFileName();
    project.baseName = m_project.projectBaseName();
    project.xml = m_project.projectDocument().xml();
    // The script is joined only when the registry value reads exactly "1"; any other text gives
    // false.
    project.joinScript = ReadMachineString(BraskRegistryKey, QStringLiteral("temp")) == QLatin1String("1");
    QString reason;
    bool published = false;
    {
        WaitCursor wait;
        // reason is used only when this returns false; it then follows the fixed first line of the
        // error box.
        published = publish::publishMap(project, &reason);
    }
    if (published)
        Dialogs::instance().showMessage(publish::publishedMessage(project));
    else
        error(QStringLiteral("Your map was not published !\n") + reason,
              QStringLiteral("  Publish your current Map ?"));
}
