#pragma once
// The export of an open project for the older mission editor ZUL: the mission
// file (<name>.mis), the ID table of new and old numbers (<name>.IDs), the
// map's script with its item references renumbered (<name>.zrc) and a copy of
// the briefing file (<name>.bin). The project document is only read: every
// child is found without creating it.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

class XmlNode;

namespace zul {

// Everything the export writes, built in memory first so that a value that
// stops the export leaves no file behind: the mission file and the ID table
// as their bytes (Windows-1252 lines ending in CR LF), the script as lines.
struct ExportFiles {
    QByteArray mission;
    QByteArray idTable;
    QStringList script;
    bool hasScript = false; // the map has a script to renumber
};

// Called before each child of the project root with its index (betweenItems
// true), then before each child of TERRAIN_TILES (false).
using ExportProgress = std::function<void(int index, bool betweenItems)>;

// The date and time the files are stamped with: the system's short date and
// the time as HH:mm:ss.
QString stampText(const QDateTime &moment);

// Loads the map's script <map>.zrc beside projectPath when it exists. False
// with error set when it exists and cannot be read.
bool loadMapScript(const QString &projectPath, QStringList &lines, bool &present, QString &error);

// Builds the files from the project's root element. title heads both files,
// stamp is stampText's. False with error set (which item, which value) when a
// value cannot be converted; nothing is written then.
bool buildExport(const XmlNode &root, const QString &title, const QString &stamp, const QStringList &script,
                 bool hasScript, ExportFiles &files, QString &error, const ExportProgress &progress = {});

// Writes the mission file to missionPath (ending in ".mis"), then beside it the
// renumbered script, the ID table and the briefing copy, each through a
// temporary file and a rename. Replacing the map's own script asks first
// (confirmOwnScript; false writes no script). An existing briefing copy stays.
// False with error naming the file and the reason when a file could not be
// written; the later files are not written then.
bool writeExport(const ExportFiles &files, const QString &missionPath, const QString &projectPath,
                 const std::function<bool()> &confirmOwnScript, QString &error);

// buildExport and writeExport in one, as the menu command runs them: the
// mission file goes to its temporary file in pieces while it is made, so a
// large map's tens of megabytes are neither held at once nor written at the
// end. The same files and the same error; built is false where the error is
// buildExport's (no file is written then).
bool exportMap(const XmlNode &root, const QString &title, const QString &stamp, const QStringList &script,
               bool hasScript, const QString &missionPath, const QString &projectPath,
               const std::function<bool()> &confirmOwnScript, bool &built, QString &error,
               const ExportProgress &progress = {});

} // namespace zul
