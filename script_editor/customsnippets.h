#pragma once
// The custom snippets file custom.dat as lines: an entry is a header line
// "[name]" and the lines after it up to the next line that begins with "[".
// Every change rewrites the whole file from its lines.

#include <QString>
#include <QStringList>

namespace quillet {

// The names of all header lines in file order (names may repeat). A header
// names the text between its "[" and its last "]".
QStringList customEntryNames(const QStringList &lines);

// The body of the first entry whose header is exactly "[name]": its lines
// joined by CR LF, "" when there is none.
QString customEntryBody(const QStringList &lines, const QString &name);

// A body as the text box shows it: one final line break does not make a line.
QStringList bodyAsLines(const QString &body);

// Replaces the entry's body by the text box's lines (each ending in a line
// break, so an empty line follows them). False, changing nothing, when the
// entry is missing.
bool replaceCustomEntryBody(QStringList &lines, const QString &name, const QStringList &textLines);

// Appends a new entry's header line.
void appendCustomEntry(QStringList &lines, const QString &name);

// Removes the first entry of that name with its body; false when missing.
bool deleteCustomEntry(QStringList &lines, const QString &name);

// A name the window takes for a new entry: not empty and no "[" or "]",
// which would not read back as the same name.
bool isUsableEntryName(const QString &name);

} // namespace quillet
