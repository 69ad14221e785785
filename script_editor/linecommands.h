#pragma once
// The line commands of Quillet as functions on lines, so the editor replaces
// its text once per command. Lines hold no TAB (the editor keeps four blanks).

#include <QString>
#include <QStringList>

namespace quillet {

// The line's text without leading and trailing blanks and control characters.
QString trimmedLine(const QString &line);
// The line without its leading blanks and control characters.
QString leftTrimmed(const QString &line);

// The lines a line command works on: from the smaller to the larger line of
// the selection, leaving out the last when the selection ends at its column
// 0 and starts on an earlier line. The positions may come in either order.
struct LineRange {
    int first = 0;
    int last = 0;
};
LineRange selectedLines(int anchorLine, int anchorColumn, int caretLine, int caretColumn);

// "REM Line(s)": puts "//" before every non-blank line unless all of them
// already begin with "//" after their indentation, which is then removed.
void remLines(QStringList &lines);

// "TAB ++": four blanks before every line.
void tabInsert(QStringList &lines);

// "TAB --": the first line's leading blanks decide 4, 2 or 1; every line that
// begins with that many loses them. A first line without one changes nothing.
void tabRemove(QStringList &lines);

inline const QString DebugMessageMark = QStringLiteral("// debug message");

struct DebugResult {
    bool refused = false; // a debug message was already in
    int count = 0;        // messages added or deleted
};
// A numbered consol() line after every condition line, unless one is in.
DebugResult insertDebugMessages(QStringList &lines);
// Removes every debug-message line.
DebugResult deleteDebugMessages(QStringList &lines);

// "Orderly Code View": the script re-indented by its block words.
QStringList orderlyCode(const QStringList &lines);

// What putting a snippet at the selection does to the editor: either the
// whole snippet goes in at the cursor, or lines first..last are replaced by
// block (the snippet's first line, the lines indented one step, its last).
struct Wrap {
    bool atCursor = false;
    QString text; // atCursor: the snippet, TABs as four blanks
    int first = 0;
    int last = 0;
    QStringList block;
};
Wrap wrapSelection(const QStringList &lines, int startLine, int endLine, int endColumn, const QString &snippet);

// The condition panel's items and the templates they insert.
struct ConditionTemplate {
    const char *item;
    const char *text;
};
extern const ConditionTemplate ConditionTemplates[21];

} // namespace quillet
