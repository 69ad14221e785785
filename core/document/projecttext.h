#pragma once
// The project file's text rules: the checks and repairs applied to the lines
// of a .ktv file before it is parsed, and the line layout a save writes.
// They work on bytes: the file is Windows-1252 text (in a UTF-8 file the bytes
// of a multibyte character are simply bytes above 122). No widget in here.

#include <QByteArray>
#include <QList>
#include <functional>

namespace projecttext {

// Whether the lines hold "<MORL_PROJECT>" and "</MORL_PROJECT>" each as a
// whole line (letter case ignored, nothing else on the line).
bool hasRootLines(const QList<QByteArray> &lines);
// The same on a file's bytes, cut into lines as textfile::splitLines does;
// *lines gets their number (a progress maximum).
bool hasRootLines(const QByteArray &bytes, int *lines = nullptr);

// The character replacements, the corner repair and the cleaning of the map
// name, the designer name and the event values, on the lines in place.
// progress(lineIndex) is called as the scan advances.
void normalise(QList<QByteArray> &lines, const std::function<void(int)> &progress = {});

// The lines with CR LF between them.
QByteArray joinLines(const QList<QByteArray> &lines);

// Value cleaning of one line whose tags are openTagLength and closeTagLength
// characters long: value becomes what lies between the tags of the trimmed
// line with every byte below 32 or above 122 replaced by a blank. Returns true
// when a byte was replaced (the caller then rebuilds the line).
bool cleanValueLine(const QByteArray &line, int openTagLength, int closeTagLength, QByteArray &value);

// A file's bytes to the normalised text: root check, then normalise and join,
// in one pass without a list of lines. Returns false, leaving text alone, when
// the root lines are missing. progress(offset) is called as the scan
// advances (about every MiB), with the offset in bytes it reached.
bool normaliseFile(const QByteArray &bytes, QByteArray &text, const std::function<void(qsizetype)> &progress = {});

// The number of lines textfile::splitLines would give (a progress maximum).
int lineCount(const QByteArray &bytes);

// What a save writes of a serialised document: every line that is not empty
// after trimming blanks and control characters, each ending in CR LF.
QByteArray savedText(const QByteArray &xml);

} // namespace projecttext
