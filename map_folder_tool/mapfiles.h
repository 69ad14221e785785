#pragma once
// The file work of the map-folder tool, free of widgets: reading map names,
// finding the files that belong to a map, and copying or removing them.

#include <QString>
#include <QStringList>
#include <optional>
#include <stdexcept>

namespace tidrow {

// An error shown to the user in the tool's error box; the message is UTF-8.
// reason is the system's word on it alone, for reports that name the file
// themselves.
class TidrowError : public std::runtime_error {
public:
    explicit TidrowError(const QString &message, const QString &reason = QString());
    QString message() const { return QString::fromUtf8(what()); }
    QString reason() const { return m_reason; }

private:
    QString m_reason;
};

enum class MapKind { Project, Ktz, Bms };

// Stands in the "Map Name" column for a missing or empty map name.
inline const QString NoNameText = QStringLiteral("          --- no name ---- ");

// The kind of a listed entry, taken from the last three characters of its
// name with letter case compared; nothing when it is no map file.
std::optional<MapKind> mapKindOf(const QString &name);

// Reads the map name out of a map file; NoNameText when the file holds none.
// Throws TidrowError naming the file when it cannot be opened or read.
QString ReadMapName(const QString &fileName, MapKind kind);

// Says why a file cannot be read, copied, moved or deleted when its name's
// bytes are not valid in the system's encoding: no text names that file, so
// the tool can show the name only as its nearest text.
inline const QString InvalidNameText = QStringLiteral("The name is not valid in the system's encoding");

// Names (no folder) of the entries of folder that the tool may treat as files,
// sorted by name without regard to letter case: regular files and links to
// them (dangling links included, so they can be removed). Hidden entries,
// folders, links to folders, FIFOs, sockets and devices are left out. An
// unreadable or missing folder gives an empty list. A name whose bytes are
// not valid in the system's encoding is listed as the text it decodes to
// (each bad byte a replacement character) and also put into *invalidNames,
// in the same order.
QStringList fileEntries(const QString &folder, QStringList *invalidNames = nullptr);

// The order of a folder's names as a Windows file system lists them: letter
// by letter in upper case. Names that differ only in case, which only a
// case-sensitive file system holds, follow each other in a fixed order.
bool listsBefore(const QString &a, const QString &b);

// A link whose target is missing (or a loop of links): no file at all.
bool isDanglingLink(const QString &path);

// Whether the file name belongs to the map of the row captioned caption: it
// begins with the caption up to and including its last dot, letter case
// ignored. A caption without a dot takes only itself and the names that begin
// with the caption and a dot, never the whole folder.
bool belongsToMap(const QString &name, const QString &caption);

// The files of folder that belong to the map of caption, in directory order;
// those whose names are not valid in the system's encoding also in
// *invalidNames.
QStringList associatedFiles(const QString &folder, const QString &caption, QStringList *invalidNames = nullptr);

// Copies a regular file, replacing target: the data goes into a temporary file
// beside target which is then renamed over it, so a failed write never leaves
// a truncated target. Permissions and modification time follow the source.
bool copyFileReplacing(const QString &source, const QString &target, QString *error);

// Removes one directory entry that is not a folder; a link goes, not its target.
bool removeFile(const QString &path, QString *error);

// True when something, even a dangling link, is there under that name.
bool entryExists(const QString &path);

// Whether the two texts name the same folder (same device and inode), however
// they are written; two texts for missing folders compare by their clean paths.
bool sameFolder(const QString &a, const QString &b);

// Compares two texts with only A-Z and a-z taken as equal, by their
// Windows-1252 bytes: negative, zero or positive.
int CompareText(const QString &s1, const QString &s2);

// Folds the letters A-Z to a-z and leaves every other character alone.
QString foldAsciiLower(const QString &text);

} // namespace tidrow
