#pragma once
// Well-known folders. The program folder is the running executable's folder,
// where the programs are installed (Brask_6, Tidrow, bin/quillet); the data
// folder holds what they write and keep. Tests move both with the setters.

#include <QString>

namespace paths {

QString programFolder();
void setProgramFolder(const QString &folder); // "" restores the executable's folder

// The folder for everything the programs write or keep and what the user adds:
// $BRASK_DATA when set, else $XDG_DATA_HOME/quendra/Brask6. Executables stay
// in the program folder; this one survives a rebuild or a read-only install.
QString dataFolder();
void setDataFolder(const QString &folder); // "" restores the environment's

// <data folder>/bin: backups, blocks, events, sound pack, settings files. The
// Windows original's "bin" and "Bin" beside its executable are this one folder.
QString binFolder();

QString tempFolder();

// $BRASK_DOCUMENTS when set, else the user's documents folder.
QString documentsFolder();

// A file named after a map: projectPath with its file name's extension
// replaced by extension (given without the dot). The extension starts at the
// file name's last "."; a name without one gets the extension appended. A "."
// in a folder name never counts. sideFile("/m/a.b/map.ktv", "zrc") is
// "/m/a.b/map.zrc".
QString sideFile(const QString &projectPath, const QString &extension);

// Joins folder and name with exactly one separator.
QString join(const QString &folder, const QString &name);

// The entry of folder whose name equals name without regard to letter case
// (an exact match preferred); folder/name when none matches. For files that
// Windows programs wrote and that the original found on a case-blind disk.
QString findCaseInsensitive(const QString &folder, const QString &name);

} // namespace paths
