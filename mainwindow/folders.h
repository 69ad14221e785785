#pragma once
// Folder operations of the start-up: taking over an older installation's data
// into the data folder and emptying the cache folders. None of them follows a symbolic link.

#include <QString>
#include <QStringList>

namespace folders {

// Copies every file below source into destination (created when missing),
// replacing files of the same name. Symbolic links are copied as links.
bool CopyFolder(const QString &source, const QString &destination, QString *error = nullptr);
// CopyFolder, then removes source; source stays when any copy failed.
bool MoveFolder(const QString &source, const QString &destination, QString *error = nullptr);
// Removes the folder and everything below it for good; links are removed,
// never followed.
bool DeleteFolder(const QString &path, QString *error = nullptr);

// Why the data of the older installation old may not be taken over into the
// data folder data (which need not exist yet); empty when it may. old may be
// the running program's folder program, but no other folder that holds it.
QString OlderInstallationRefusal(const QString &old, const QString &data, const QString &program);

// Copies, or with move moves, the bin folder and history.f of old into data
// (which must exist), replacing what is there of the same name. Leaves old
// itself in place.
bool TakeOverData(const QString &old, const QString &data, bool move, QString *error = nullptr);

// Deletes the plain files directly inside folder (not hidden ones, not links,
// nothing in sub-folders), except those named exactly as in keep. Does
// nothing when folder is empty text, missing or itself a link.
// Returns the names of the files deleted.
QStringList DeletePlainFiles(const QString &folder, const QStringList &keep = QStringList());

} // namespace folders
