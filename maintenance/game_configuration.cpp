// Option > TSR/V Game Setting, Save / Restore your Game Configuration and
// Clear your Game Cache Folder: the game's game.cfg, its configuration sets
// in the data folder's bin and its cache folder (maintenance/gameconfig.h,
// configsets.h). The game folder comes through the window's OpenProject
// side; the restore and cache items are the frame's own.
#include "core/platform/paths.h"
#include "core/platform/registry.h"
#include "maintenance/commandmessages.h"
#include "maintenance/configsets.h"
#include "maintenance/gameconfig.h"
#include "maintenance/tform_game_setting.h"
#include "mainwindow/tform1.h"

#include <QAction>
#include <QFileInfo>

using namespace maintenancemessages;

namespace {

const QString kError = QStringLiteral("  Error");
const QString kSuccessful = QStringLiteral("  Successful");
const QString kNoGameConfig = QStringLiteral("No Game Configuration File exist.      ");

} // namespace

void TForm1::GameSetting1Click()
{
    // The empty folder is tested first, so no path is looked up for it.
    if (gameFolder().isEmpty() || !QFileInfo(gamecfg::gameConfigPath(gameFolder())).isFile()) {
        Dialogs::instance().showMessage(QStringLiteral("NO Config File exist !!   "));
        return;
    }
    Dialogs::instance().showModal(Form_Game_setting);
}

// Reads what would be saved, asks only if a set file exists already, then writes. The lines
// written are those read at the start, even if game.cfg changes while the question is open.
void TForm1::SaveyourGameConfiguration1Click()
{
    const configsets::ConfigSetSource source = configsets::readConfigSetSource(gameFolder());
    switch (source.outcome) {
    case configsets::Outcome::NoGameConfig: error(kNoGameConfig, kError); return;
    case configsets::Outcome::NoResolutionLine: error(configsets::noResolutionLineMessage(), kError); return;
    case configsets::Outcome::Done: break;
    // Takes in Failed, the one outcome for which readConfigSetSource fills error.
    default: error(source.error, kError); return;
    }
    // The || asks only when the set file exists; without one it is written straight away.
    const QString bin = paths::binFolder();
    // Only the configuration file of the set is asked about; the game's
    // .sav copies are always refreshed.
    const bool writeConfig = !QFileInfo::exists(configsets::configSetPath(bin, gameFolder()))
                             || ask(QStringLiteral("Want you to overwrite the existing file ?        "),
                                    QStringLiteral("  File already exist !"))
                                    == dlg::Ok;
    const configsets::Result result = configsets::saveConfigSet(gameFolder(), bin, source.lines, writeConfig);
    // Done before the error check, because a set file that was written can be restored even if a
    // .sav copy failed.
    if (result.configSetWritten)
        RestoreyourGameConfiguration1->setEnabled(true);
    if (!result.errors.isEmpty()) {
        error(QStringLiteral("Your game configuration was not saved completely:\n")
                  + result.errors.join(QLatin1Char('\n')),
              kError);
        return;
    }
    information(QStringLiteral("Your ") + configsets::gameFolderName(gameFolder())
                    + QStringLiteral(" Configuration was saved successfully.      "),
                kSuccessful);
}

// Nothing is read or changed before the user agrees. Success is shown for Done alone, which
// restoreConfigSet returns only with an empty error list.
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
    case configsets::Outcome::NoGameConfig: error(kNoGameConfig, kError); return;
    case configsets::Outcome::NoConfigSet: error(configsets::noConfigSetMessage(), kError); return;
    // Failed covers two cases: game.cfg could not be read or written and nothing else was tried,
    // or game.cfg was restored and some .sav copies failed. The listed errors tell them apart.
    default:
        error(QStringLiteral("Your game configuration was not restored completely:\n")
                  + result.errors.join(QLatin1Char('\n')),
              kError);
        return;
    }
}

// Clears after a confirmation and reports the count, or the files that stayed with their reasons.
void TForm1::ClearyourGameTempFolder1Click()
{
    if (ask(QStringLiteral("You want clear your cache folder ?   "), QStringLiteral("  Clear Cache Folder ?? "))
        != dlg::Ok)
        return;
    Dialogs::instance().showMessage(configsets::cacheMessage(configsets::clearCache(gameFolder())));
    // The registry value is read after the clearing, and "1" greys the command out whatever the
    // clearing achieved.
    if (ReadMachineString(BraskRegistryKey, QStringLiteral("Cache")) == QLatin1String("1"))
        ClearyourGameTempFolder1->setEnabled(false);
}
