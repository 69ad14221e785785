#pragma once
// The game configuration backup ("configuration sets") in the data folder's
// bin, and the clearing of the game's cache folder. No widget in here: the
// menu handlers ask their questions, call these and show what they report.
//
// The set of a game installation whose root folder is named X:
//   X_config.set          game.cfg from the first "game_res" line below line 1 on
//   X_player.set          a byte copy of player.sav
//   X_weapon.set          a byte copy of the root's weapon.sav
//   X_<mod>_weapon.set    a byte copy of expansion/<mod>/weapon.sav, per mod
// Every file is written through a temporary file and a rename.
//
// Save:    readConfigSetSource(FGameDir): NoGameConfig, NoResolutionLine and
//          Failed end with their message; ask before replacing an existing
//          configSetPath() only; saveConfigSet(..., source.lines, answer);
//          configSetWritten enables the restore command; errors, else success.
// Restore: ask; restoreConfigSet(FGameDir, paths::binFolder()); the outcome's
//          message or the errors, else success.
// Cache:   ask; showMessage(cacheMessage(clearCache(FGameDir))).

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace configsets {

// The game folder name: the last component of gameDir, at most 50 characters.
QString gameFolderName(const QString &gameDir);

// <binFolder>/<game folder name>_config.set, _player.set, _weapon.set,
// _<mod>_weapon.set.
QString configSetPath(const QString &binFolder, const QString &gameDir);
QString playerSetPath(const QString &binFolder, const QString &gameDir);
QString weaponSetPath(const QString &binFolder, const QString &gameDir);
QString modWeaponSetPath(const QString &binFolder, const QString &gameDir, const QString &mod);

// Whether the line begins with "game_res" after its leading blanks.
bool isResolutionLine(const QByteArray &line);

// The lines a set keeps of game.cfg: from the first line below the first one
// that begins with "game_res" to the end. Nothing when there is none.
std::optional<QList<QByteArray>> configSetLines(const QList<QByteArray> &gameConfigLines);

// The restored game.cfg: the current lines above the first "game_res" line
// (all of them when there is none), then the set's lines; CR LF after each.
QByteArray restoredGameConfig(const QList<QByteArray> &currentLines, const QByteArray &configSetText);

// The direct sub-folders of <gameDir>/expansion, sorted by name.
QStringList modFolders(const QString &gameDir);

enum class Outcome {
    Done,
    NoGameConfig,     // game.cfg is missing: nothing touched
    NoResolutionLine, // game.cfg has no "game_res" line below line 1: nothing written
    NoConfigSet,      // restoring without a _config.set: nothing touched
    Failed,           // a file could not be read or written: see errors
};

// The texts for the outcomes the original program has no message of its own for.
QString noResolutionLineMessage();
QString noConfigSetMessage();

struct Result {
    Outcome outcome = Outcome::Done;
    bool configSetWritten = false; // enable the restore command when true
    QStringList errors;            // one line per file: which and why
};

// Saving a set, in two steps so the handler can ask before replacing the
// set's config file: first what would be written (NoGameConfig,
// NoResolutionLine, Failed or Done with the lines), then the writing.
struct ConfigSetSource {
    Outcome outcome = Outcome::Done;
    QList<QByteArray> lines;
    QString error;
};
ConfigSetSource readConfigSetSource(const QString &gameDir);

// Creates binFolder when missing; writes the set's config file when
// writeConfigFile (the lines of readConfigSetSource), then copies the
// mods' weapon.sav, player.sav and weapon.sav, replacing older copies.
// Missing sources are passed over; failures are listed in errors.
Result saveConfigSet(const QString &gameDir, const QString &binFolder, const QList<QByteArray> &configLines,
                     bool writeConfigFile);

// Restores game.cfg from the set (spliced) and copies the set's .sav files
// back, each mod's only when its folder exists.
Result restoreConfigSet(const QString &gameDir, const QString &binFolder);

// Clearing <gameDir>/cache: every file and link directly in it is deleted (a
// link as a link, never what it points to); folders, hidden entries and
// special files stay. Nothing happens when gameDir is empty or there is no
// cache folder. The start-up's clearing calls this too.
struct CacheResult {
    int deleted = 0;
    QStringList failed; // "name: reason" for each file that could not be deleted
};
CacheResult clearCache(const QString &gameDir);

// "Cache Folder already clean  " or "Cache Folder clean. \n\n<n> File(s)
// deleted.   "; when some files stayed, the count deleted and those files.
QString cacheMessage(const CacheResult &result);

} // namespace configsets
