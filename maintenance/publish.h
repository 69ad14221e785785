#pragma once
// Packing the open map for players: MapsToPublish/<base>.zip beside the
// project, holding a stripped copy of the project, a cleaned copy of the
// script and the side files. The map's own files are only read. No widget in
// here: the "Publish your current map" handler asks its question, sets the
// wait cursor, calls publishMap() and shows publishedMessage() or the error.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace publish {

// The project copy from the document's serialised text (one element a line,
// TAB indent): lines starting with <NAME>, <FOLDER>, <COLOR>, <DESCRIPTION> or
// <UNSEL_COLOR> and empty lines removed, the three lines after each "<GROUP>"
// line kept untested, and the blocks <INTERFACE_DATA>, <EVENTS> and
// <GUI_VIEW> removed from their start line through their end line (exact
// trimmed lines; an element opened and closed on one line stays). Lines end
// in CR LF.
QList<QByteArray> strippedProjectLines(const QList<QByteArray> &lines);
QByteArray strippedProject(const QByteArray &xml);

// The script copy: empty lines and comment lines ("//", ";" or "--" after
// blanks) removed, a comment cut off where its "//" (else ";") comes after the
// line's last double quote. joinLines (the setting "temp" = "1") makes one
// line of them, two blanks in place of each line end.
QByteArray cleanedScript(const QList<QByteArray> &lines, bool joinLines);

// The side files copied beside the project copy, in this order.
const QStringList &sideFileExtensions(); // ".bin", ".pcx", ".txt", ".doc", ".rtf", ".jpg"

// What a publish run puts into the archive: each member's file name and
// where its content comes from.
struct Member {
    QString name;       // the member's file name
    QString source;     // the file read for it; "" for a made copy
    QByteArray content; // the made copy (project, script)
};

struct Project {
    QString path;            // the open project file (its folder is P)
    QString fileName;        // its file name with extension
    QString baseName;        // its file name without folder and extension (B)
    QByteArray xml;          // the document's serialised text, unsaved changes included
    bool joinScript = false; // the setting "temp" is "1"
};

// P/MapsToPublish
QString publishFolder(const QString &projectPath);
// P/MapsToPublish/B.zip
QString archivePath(const Project &project);

// The members in order: the project copy, the script copy when P/B.zrc exists
// (its name found without regard to letter case), then the side files that
// exist. Fails only when the script cannot be read.
bool memberList(const Project &project, QList<Member> &members, QString *error = nullptr);

// The whole run: creates MapsToPublish, writes the loose copies into a
// private temporary folder, adds them to B.zip (an existing archive is
// updated, a member of the same name replaced; deflate level 9, every member
// read-only) and commits. Of MapsToPublish only B.zip is ever written, so a
// user's own file there, whatever its name, stays as it is. On failure the
// reason names the file and the archive is as it was.
bool publishMap(const Project &project, QString *error = nullptr);

// "<B>.zip  created !! \n<full archive path> "
QString publishedMessage(const Project &project);

} // namespace publish
