/*
 * Saves parts of a game installation into set files and puts them back, and empties the game's
 * cache folder. Set files are named after the last component of the game folder, so saving and
 * restoring find the same files only when given the same folder name and bin folder. The
 * configuration file is spliced at its resolution line, while the .sav files are copied as bytes.
 * File errors are gathered in the result, and a single failed .sav copy does not stop the others.
 */
#include "maintenance/configsets.h"

#include "core/platform/paths.h"
#include "core/platform/textfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace configsets {

namespace {

const QString kResolutionKey = QStringLiteral("game_res");

QString setPath(const QString &binFolder, const QString &gameDir, const QString &suffix)
{
    return paths::join(binFolder, gameFolderName(gameDir) + suffix);
}

// The game wrote its files on a disk that ignores letter case.
QString gameFile(const QString &folder, const QString &name)
{
    return paths::findCaseInsensitive(folder, name);
}

// A byte copy through the checked writer; a missing source is passed over.
void copyFile(const QString &source, const QString &target, QStringList &errors)
{
    // With no source the target stays as it is, including a copy from an earlier run, and no error
    // is noted.
    if (!QFileInfo(source).isFile())
        return;
    QByteArray bytes;
    QString error;
    // The || stops at a failed read, so the target is not replaced by empty bytes.
    if (!textfile::readBytes(source, bytes, &error) || !textfile::writeBytesAtomic(target, bytes, &error))
        errors << error;
}

// The last line gets its CR LF too; an empty list gives no bytes at all.
QByteArray withLineEnds(const QList<QByteArray> &lines)
{
    QByteArray bytes;
    for (const QByteArray &line : lines) {
        bytes += line;
        bytes += "\r\n";
    }
    return bytes;
}

// Turns a run that went through but gathered errors into Failed, so callers can trust Done to mean
// that the error list is empty.
Result finished(Result result)
{
    if (result.outcome == Outcome::Done && !result.errors.isEmpty())
        result.outcome = Outcome::Failed;
    return result;
}

} // namespace

// Trailing separators of either kind go first, otherwise "D:/Games/Alpha/" would give an empty
// name instead of "Alpha". A text without separators is its own name, since cut is then -1. A lone
// "/" keeps its one character in the loop and gives an empty name.
QString gameFolderName(const QString &gameDir)
{
    QString dir = gameDir;
    while (dir.size() > 1 && (dir.endsWith(QLatin1Char('/')) || dir.endsWith(QLatin1Char('\\'))))
        dir.chop(1);
    const qsizetype cut = std::max(dir.lastIndexOf(QLatin1Char('/')), dir.lastIndexOf(QLatin1Char('\\')));
    return dir.mid(cut + 1).left(50);
}

QString configSetPath(const QString &binFolder, const QString &gameDir)
{
    return setPath(binFolder, gameDir, QStringLiteral("_config.set"));
}

QString playerSetPath(const QString &binFolder, const QString &gameDir)
{
    return setPath(binFolder, gameDir, QStringLiteral("_player.set"));
}

QString weaponSetPath(const QString &binFolder, const QString &gameDir)
{
    return setPath(binFolder, gameDir, QStringLiteral("_weapon.set"));
}

QString modWeaponSetPath(const QString &binFolder, const QString &gameDir, const QString &mod)
{
    return setPath(binFolder, gameDir, QLatin1Char('_') + mod + QStringLiteral("_weapon.set"));
}

bool isResolutionLine(const QByteArray &line)
{
    // The cast keeps bytes above 0x7F from counting as blanks where char is signed. For a blank
    // line i reaches the size, which sliced allows, and the empty rest does not match.
    qsizetype i = 0;
    while (i < line.size() && static_cast<unsigned char>(line[i]) <= ' ')
        ++i;
    return QByteArrayView(line).sliced(i).startsWith("game_res");
}

std::optional<QList<QByteArray>> configSetLines(const QList<QByteArray> &gameConfigLines)
{
    // The first line goes in any case, also when it is the resolution line.
    for (qsizetype i = 1; i < gameConfigLines.size(); ++i) {
        if (isResolutionLine(gameConfigLines[i]))
            return gameConfigLines.mid(i);
    }
    // Nothing is returned rather than an empty list; a list that is returned holds at least the
    // resolution line.
    return std::nullopt;
}

// Lines above the resolution line stay as the game has them now, and the rest comes from the set.
// Current lines "a", "game_res = 1", "b = 1" with a set of "game_res = 3", "b = 2" give "a",
// "game_res = 3", "b = 2".
QByteArray restoredGameConfig(const QList<QByteArray> &currentLines, const QByteArray &configSetText)
{
    QList<QByteArray> lines;
    for (const QByteArray &line : currentLines) {
        if (isResolutionLine(line))
            break;
        lines << line;
    }
    lines << textfile::splitLines(configSetText);
    return withLineEnds(lines);
}

QStringList modFolders(const QString &gameDir)
{
    const QString expansion = gameFile(gameDir, QStringLiteral("expansion"));
    // Hidden folders are listed as well, so their weapon.sav is saved and restored like that of
    // other mods.
    return QDir(expansion).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

QString noResolutionLineMessage()
{
    return QStringLiteral("Your game.cfg holds no line beginning with \"game_res\" below its first line.\n"
                          "Nothing was saved.");
}

QString noConfigSetMessage()
{
    return QStringLiteral("There is no saved game configuration to restore.\nNothing was changed.");
}

// Only reads, so the caller can still ask the user before anything is written. The outcome stays
// Done when lines were found; error is filled only by a failed read.
ConfigSetSource readConfigSetSource(const QString &gameDir)
{
    ConfigSetSource source;
    const QString config = gameFile(gameDir, QStringLiteral("game.cfg"));
    if (gameDir.isEmpty() || !QFileInfo(config).isFile()) {
        source.outcome = Outcome::NoGameConfig;
        return source;
    }
    QByteArray bytes;
    if (!textfile::readBytes(config, bytes, &source.error)) {
        source.outcome = Outcome::Failed;
        return source;
    }
    const auto lines = configSetLines(textfile::splitLines(bytes));
    if (!lines) {
        source.outcome = Outcome::NoResolutionLine;
        return source;
    }
    source.lines = *lines;
    return source;
}

Result saveConfigSet(const QString &gameDir, const QString &binFolder, const QList<QByteArray> &configLines,
                     bool writeConfigFile)
{
    Result result;
    // The folder must exist before the first write. mkpath also succeeds when it is there already.
    if (!QDir().mkpath(binFolder)) {
        result.outcome = Outcome::Failed;
        result.errors << QStringLiteral("Cannot create the folder \"%1\".").arg(QDir::toNativeSeparators(binFolder));
        return result;
    }
    // A refusal or a failed write here leaves configSetWritten false, but the .sav copies below
    // are made all the same.
    if (writeConfigFile) {
        QString error;
        if (textfile::writeBytesAtomic(configSetPath(binFolder, gameDir), withLineEnds(configLines), &error))
            result.configSetWritten = true;
        else
            result.errors << error;
    }
    const QString expansion = gameFile(gameDir, QStringLiteral("expansion"));
    for (const QString &mod : modFolders(gameDir))
        copyFile(gameFile(paths::join(expansion, mod), QStringLiteral("weapon.sav")),
                 modWeaponSetPath(binFolder, gameDir, mod), result.errors);
    copyFile(gameFile(gameDir, QStringLiteral("player.sav")), playerSetPath(binFolder, gameDir), result.errors);
    copyFile(gameFile(gameDir, QStringLiteral("weapon.sav")), weaponSetPath(binFolder, gameDir), result.errors);
    return finished(result);
}

Result restoreConfigSet(const QString &gameDir, const QString &binFolder)
{
    Result result;
    const QString config = gameFile(gameDir, QStringLiteral("game.cfg"));
    if (gameDir.isEmpty() || !QFileInfo(config).isFile()) {
        result.outcome = Outcome::NoGameConfig;
        return result;
    }
    const QString set = configSetPath(binFolder, gameDir);
    if (!QFileInfo(set).isFile()) {
        result.outcome = Outcome::NoConfigSet;
        return result;
    }
    QByteArray setText, current;
    QString error;
    // Both reads come before the write, so game.cfg is replaced only when the set and the current
    // text are at hand. Any failure returns before a .sav file is touched.
    if (!textfile::readBytes(set, setText, &error) || !textfile::readBytes(config, current, &error)
        || !textfile::writeBytesAtomic(config, restoredGameConfig(textfile::splitLines(current), setText), &error)) {
        result.outcome = Outcome::Failed;
        result.errors << error;
        return result;
    }
    copyFile(playerSetPath(binFolder, gameDir), gameFile(gameDir, QStringLiteral("player.sav")), result.errors);
    copyFile(weaponSetPath(binFolder, gameDir), gameFile(gameDir, QStringLiteral("weapon.sav")), result.errors);
    // Sets of mods whose folder is gone stay unused.
    const QString expansion = gameFile(gameDir, QStringLiteral("expansion"));
    for (const QString &mod : modFolders(gameDir))
        copyFile(modWeaponSetPath(binFolder, gameDir, mod),
                 gameFile(paths::join(expansion, mod), QStringLiteral("weapon.sav")), result.errors);
    return finished(result);
}

CacheResult clearCache(const QString &gameDir)
{
    CacheResult result;
    if (gameDir.isEmpty())
        return result;
    const QString cache = gameFile(gameDir, QStringLiteral("cache"));
    const QFileInfo folder(cache);
    // A cache that is itself a link is not followed into.
    if (!folder.isDir() || folder.isSymLink())
        return result;
    // The filter leaves out hidden entries. QDir::System is needed to list links whose target is
    // gone.
    const QFileInfoList entries =
        QDir(cache).entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &entry : entries) {
        // isFile follows a link to its target, so links are let through by their own test; folders
        // and special files are skipped.
        if (!entry.isSymLink() && !entry.isFile())
            continue;
        QFile file(entry.filePath());
        // QFile::remove unlinks a link itself.
        if (file.remove())
            ++result.deleted;
        else
            result.failed << entry.fileName() + QStringLiteral(": ") + file.errorString();
    }
    return result;
}

// Zero deleted without failures also covers an empty game folder name and a missing cache folder,
// since clearCache returns its default result for both.
QString cacheMessage(const CacheResult &result)
{
    if (result.failed.isEmpty()) {
        if (result.deleted == 0)
            return QStringLiteral("Cache Folder already clean  ");
        return QStringLiteral("Cache Folder clean. \n\n") + QString::number(result.deleted)
               + QStringLiteral(" File(s) deleted.   ");
    }
    return QString::number(result.deleted)
           + QStringLiteral(" File(s) deleted.   \n\nThese files could not be deleted:\n")
           + result.failed.join(QLatin1Char('\n'));
}

} // namespace configsets
