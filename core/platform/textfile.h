#pragma once
// Line-based text files as the Windows programs read and write them.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace textfile {

// Splits at CR LF, lone LF or lone CR. A final line end does not make an
// empty last line (as TStringList reads it).
QList<QByteArray> splitLines(const QByteArray &bytes);
QStringList splitLines(const QString &text);

// Reads a whole file. Returns false and fills *error with a readable reason
// ("Cannot open file \"x\". No such file or directory") on failure.
bool readBytes(const QString &path, QByteArray &out, QString *error = nullptr);

// Reads a Windows-1252 text file as lines.
bool readLines(const QString &path, QStringList &lines, QString *error = nullptr);

// Writes bytes through a temporary file in the same folder and renames it
// over the target, so a failed write never leaves a half-written file.
bool writeBytesAtomic(const QString &path, const QByteArray &bytes, QString *error = nullptr);

// Writes the lines as Windows-1252, each ending in CR LF, atomically.
bool writeLines(const QString &path, const QStringList &lines, QString *error = nullptr);

} // namespace textfile
