#pragma once
// A ZRC script as Quillet holds it: lines of Windows-1252 text. Reading splits
// at CR LF, LF or CR (a final line end adds no empty line), writing ends every
// line with CR LF. The editor holds no TAB: each becomes four blanks.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace quillet {

inline const QString FourBlanks = QStringLiteral("    ");

// Every TAB of text as four blanks.
QString withoutTabs(const QString &text);

// The lines of a script file's bytes, TABs already four blanks.
QStringList scriptLines(const QByteArray &bytes);

// The loading rule: every ";" of the text becomes "//", also inside strings.
void commentSemicolons(QStringList &lines);

// The bytes of a script file: each line in Windows-1252 followed by CR LF.
QByteArray scriptBytes(const QStringList &lines);

// The names Quillet derives from the script's path. The folder keeps its
// trailing separator; the base name is the file name up to its last "." (empty
// without one); the project is <folder><base>.ktv.
struct ScriptNames {
    QString scriptDir;
    QString scriptFileName;
    QString baseName;
    QString projectFileName;
    QString projectPath;
};
ScriptNames deriveScriptNames(const QString &scriptPath);

// True when the file name's extension holds "_": an opened numbered backup.
bool isNumberedBackup(const QString &scriptPath);

// The numbered backup scriptPath with its extension replaced by ".zr_<n>".
QString backupPath(const QString &scriptPath, int n);
// The first numbered backup from 2 upward that does not exist yet.
QString nextBackupPath(const QString &scriptPath);

// The four lines a new script starts with.
QStringList newScriptHeader(const QString &title, const QString &fileVersion, const QString &missionName,
                            const QString &scriptFileName, const QString &designerName);

} // namespace quillet
