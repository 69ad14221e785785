#pragma once
// The Event Syntax page's text rules, without widgets: the three ZRC lines a
// chosen condition and action give (the condition line from "if" to "then",
// the action line and "endif"), the values the user types put into them by
// position, and the format sentence shown beside each side.

#include <QString>
#include <QStringList>

namespace events::syntax {

// The format sentence: the entry's FORMAT without its apostrophes, "%1" to
// "%3" replaced in one pass by values[0] to values[2], an empty or missing
// value shown as "_" (so a typed "%2" stays as it is).
QString formatSentence(const QString &format, const QStringList &values = {});

// "if " (or "if never and " for Execute Once) + the template + " then",
// lower-cased as a whole.
QString conditionLine(const QString &zrcTemplate, bool executeOnce);
// The template, lower-cased.
QString actionLine(const QString &zrcTemplate);

// "Execute Once" clicked: checked turns every "if" of the line into
// "if never and", unchecked every "if never and" back into "if" (letter case
// ignored in both).
QString executeOnceLine(const QString &line, bool executeOnce);

// The line with parameter 1, 2 or 3 put in from the edit's text, cut by the
// line's brackets and commas as it stands now, so the other values stay:
//   1: after the last "(", up to the first comma (or the last ")");
//   2: after the first comma, up to the last comma when there are two or
//      more (else the last ")");
//   3: after the last comma, up to the last ")".
// An empty edit puts back the parameter's name. On the action side
// (actionName not empty) a TEXT parameter of an action whose name holds
// "wave" or "text" is put in double quotes. The line's whole tail is kept.
QString renderLine(const QString &line, int parameter, const QString &editText, const QString &parameterName,
                   const QString &actionName = {});

// The player condition types fill their TEXT parameter themselves: the type
// at index 5 whose name holds "HUMANS" with "HUMANS", the one at index 6
// whose name holds "10000" with "10000". value is "" for every other entry.
struct PlayerValue {
    QString zrcTemplate; // the first "TEXT" (any case) replaced by the value
    QString value;       // what edit 1 shows: "humans" or "10000"
};
PlayerValue playerValue(int typeIndex, const QString &typeName, const QString &zrcTemplate);

// What "to clipboard" copies: three lines, each ending in CR LF, the action
// line after a tab.
QString clipboardText(const QString &conditionLine, const QString &actionLine, const QString &closingLine);

} // namespace events::syntax
