#pragma once
// The built-in editor's text as its commands see it, and how their results
// reach the control.
//
// The text is the file's Windows-1252 text decoded into a QString. A position
// counts characters of that text, so a CR LF line end counts two; the window
// converts between these positions and its control's own. Lines are what the
// control shows: a line ends at CR LF, a lone LF or a lone CR, and there is one
// line more than there are line ends, so a text that ends with a line end (or
// an empty text) has an empty last line, the one the caret stands on below the
// last line break. Lines a command adds end in CR LF; the line ends of the
// lines it keeps stay as they were.
//
// A command takes an EditorText (text and selection) and returns an
// EditResult. The window applies a changed result with replacementBetween(),
// one replacement of the range that differs, so its change handling runs once
// and colours what the command touched, then sets the result's selection.

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace scripts {

// start is the selection's start (the caret when length is 0).
struct Selection {
    qsizetype start = 0;
    qsizetype length = 0;
    bool operator==(const Selection &) const = default;
};

struct EditorText {
    QString text;
    Selection selection;
};

struct EditResult {
    bool changed = false; // false: the text stays, and so does the selection
    QString text;         // the whole new text
    Selection selection;
    int count = 0; // the debug-message commands: the lines added or deleted
};

// The lines of the text with their line ends kept, and the position where each
// begins. Built in one pass.
class EditorLines {
public:
    explicit EditorLines(const QString &text);

    qsizetype count() const { return m_lines.size(); }
    const QString &line(qsizetype index) const { return m_lines[index].text; }
    // The line end after the line: "\r\n", "\n", "\r", or "" for the last line.
    QStringView lineEnd(qsizetype index) const;
    // The position of the line's first character (LineStartPos).
    qsizetype start(qsizetype index) const { return m_lines[index].start; }
    // The position just after the line's last character, before its line end.
    qsizetype end(qsizetype index) const { return m_lines[index].start + m_lines[index].text.size(); }
    // The line that holds the position: a line end belongs to the line it
    // ends; positions before 0 give line 0 and positions from the text's
    // length on give the last line.
    qsizetype lineOf(qsizetype position) const;

private:
    friend class LineBuilder;
    struct Line {
        QString text;
        qsizetype start = 0;
        char end = 0; // 0 none, 'n' LF, 'r' CR, 'c' CR LF
    };
    QList<Line> m_lines;
};

// Builds a new text line by line: kept lines bring their own line end, new
// lines end in CR LF; the last line never has one.
class LineBuilder {
public:
    void keep(const EditorLines &lines, qsizetype index, const QString &text);
    void keep(const EditorLines &lines, qsizetype index) { keep(lines, index, lines.line(index)); }
    void add(const QString &text);
    QString text() const;

private:
    struct Entry {
        QString text;
        char end;
    };
    QList<Entry> m_entries;
};

// The one replacement that turns before into after: the characters
// [from, to) of before are replaced by text. Empty (from == to, text "")
// when both are equal. Never cuts a CR LF pair in two.
struct Replacement {
    qsizetype from = 0;
    qsizetype to = 0;
    QString text;
};
Replacement replacementBetween(const QString &before, const QString &after);

} // namespace scripts
