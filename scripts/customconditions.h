#pragma once
// The custom conditions file bin/custom.ini: one section per entry, named as
// the user named it, whose key "1" holds the entry's text on one line.
//
// The text is stored percent-encoded: every byte of its Windows-1252 form
// below 0x21, "%" and every byte from 0x7F on becomes %XX (upper-case hex),
// so blanks, TABs and line breaks come back exactly. Section names are kept
// verbatim and matched exactly (letter case and blanks count): "foo" and
// "Foo" are two entries. A section line is a line whose first character is
// "["; its name runs from the second character up to the line's last "]"
// (empty when there is none).
//
// Every function reads the file as it is on disk; a change is written at once
// through the checked writer. TForm_custom_condition and the editor's
// "Custom Condition" submenu use them:
//   FormCreate, the submenu (creation, OK)  conditionNames(file)
//   ListBox1Click                            conditionText(file, name)
//   PopupMenu24ItemsClick                    conditionText(file, menuItemText(caption))
//   Memo1Exit, the dialog's close, New       writeConditionText(file, name, text, &error)
//   Button_DeleteClick                       eraseCondition(file, name, &error)
// A false result leaves the file as it was; show error.

#include <QString>
#include <QStringList>
#include <optional>

namespace scripts {

// <data folder>/bin/custom.ini
QString customConditionsFile();

// The stored form of a text; *ok is cleared (and the character stored as
// "?") when the text holds a character Windows-1252 has not.
QString encodeConditionText(const QString &text, bool *ok = nullptr);
// The text of a stored form; anything that is no %XX stays as it stands.
QString decodeConditionText(const QString &stored);

// The entry name of a section line, nothing for another line.
std::optional<QString> conditionSectionName(const QString &line);

// The entries' names in file order; none when the file is missing or cannot
// be read.
QStringList conditionNames(const QString &file);
// The text of the first section of exactly that name; "" when there is none.
QString conditionText(const QString &file, const QString &name);
// Stores the text as key "1" of the first section of exactly that name,
// appending the section when there is none.
bool writeConditionText(const QString &file, const QString &name, const QString &text, QString *error = nullptr);
// Removes the first section of exactly that name with all its lines; true
// when there is none.
bool eraseCondition(const QString &file, const QString &name, QString *error = nullptr);

} // namespace scripts
