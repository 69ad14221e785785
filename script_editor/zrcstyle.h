#pragma once
// How Quillet colours a line of ZRC script, and where its folding blocks
// begin and end, as plain functions the editor's lexer calls per line.

#include <QList>
#include <QSet>
#include <QString>

namespace quillet {

enum ZrcStyle { StyleDefault = 0, StyleKeyword, StyleVariable, StyleString, StyleComment, StyleNumber, StyleCount };

// A run of characters of the line in one style (positions are characters).
struct StyleRun {
    int start;
    int length;
    ZrcStyle style;
    bool operator==(const StyleRun &) const = default;
};

// The two word groups; words compare without regard to letter case and are
// kept in lower case. The second group later takes the project's group names.
struct ZrcWords {
    ZrcWords();
    QSet<QString> keywords;
    QSet<QString> variables;
    void addVariable(const QString &word) { variables.insert(word.toLower()); }
};

// The runs of one line. inBlockComment tells whether a "/*" comment is open
// when the line starts; on return it tells whether one is open at its end.
// Characters in no run are StyleDefault.
QList<StyleRun> styleLine(const QString &line, const ZrcWords &words, bool &inBlockComment);

// +1 for a line that opens an "if" block, -1 for one that closes it with
// "endif", 0 otherwise (also for an "if" closed on its own line).
int foldChange(const QString &line);

} // namespace quillet
