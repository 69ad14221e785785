#pragma once
// The files that belong to the open map on disk: those beside the project
// that share its name, and the dated backup copies the project save keeps in
// the data folder's bin. The file check window, the backup window and the
// main window's "Open (Backup)" submenu list them with these.

#include <QString>
#include <QStringList>

namespace mapfiles {

// The project's file name up to its last "." (all of it when it has none),
// then ".": "m1.ktv" and "m1" give "m1.".
QString besideProjectPrefix(const QString &projectPath);

// The file names in the project's folder that begin with that prefix, letter
// case ignored: a plain comparison, never a pattern. Files and links to files
// only (no folders, no special or hidden files); sorted by name.
QStringList filesBesideProject(const QString &projectPath);

// The full paths of the backup copies of the project file named
// projectFileName: the files in binFolder whose name begins with "_" and that
// name; sorted by name.
QStringList backupCopies(const QString &binFolder, const QString &projectFileName);

} // namespace mapfiles
