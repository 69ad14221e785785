#pragma once
// The MEMBERS text of a group: the IDs of its member items, each followed by
// one blank. Plain text rules, no document needed.

#include <QString>
#include <QStringList>

namespace groups {

// The entries of a MEMBERS text in order: the text trimmed, then cut at every
// blank, so two blanks in a row give an empty entry. An empty text has none.
QStringList memberEntries(const QString &members);

// The text with each of ids appended, each followed by one blank. A text that
// does not end in a blank gets one first, so its last ID stays a word of its
// own ("1002" and "1003" give "1002 1003 ").
QString withMembersAdded(const QString &members, const QStringList &ids);

// The text without every entry equal to one of ids, each taken out together
// with the blank that follows it, in one pass. Whole entries only: removing 12
// keeps 112 and 1012. An empty ID removes nothing.
QString withoutMembers(const QString &members, const QStringList &ids);

} // namespace groups
