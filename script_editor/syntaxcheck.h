#pragma once
// Quillet's spelling check of ZRC scripts: how a line is cut into words and
// which words it accepts. It checks words, not grammar. Two checks share the
// rules: the whole script (full check) and the line being edited (watch).

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

namespace quillet {

// A line lower-cased with the check's replacements: "()" removed, each of
// ( ) , [ ] = ! < > + - * as a blank and every "." as " . ". columns[i] is
// the column of the original line that character i comes from.
struct NormalisedLine {
    QString text;
    QList<int> columns;
};
NormalisedLine normaliseLine(const QString &line);

// True for a line that is a comment as a whole ("//" or ";" first after its
// indentation).
bool isCommentLine(const QString &line);

// The words of one line. The full check cuts a normalised line; a single
// double quote becomes a blank there. The watch cuts the line as it stands
// and ignores everything from a single double quote on.
QStringList fullCheckWords(const QString &normalisedLine);
QStringList lineCheckWords(const QString &line);

// The words a check accepts: script variables ("v..."), words that begin
// with a digit or a sign below "9" (not "."), "tl...", anything holding
// "tollan", and the dictionary's words (all lower case).
bool isKnownWord(const QString &word, const QSet<QString> &dictionary);

// The dictionary: the command list and the project's group names, lower-cased.
QSet<QString> buildDictionary(const QStringList &commands, const QStringList &groupNames);

// The names written in square brackets, one per line at most (between its
// first "[" and its first "]"), lower-cased. The full check knows them.
QStringList bracketedNames(const QStringList &lines);

// An unknown word with the columns of the editor line it covers.
struct UnknownWord {
    QString word;
    int column = 0;
    int length = 0;
    bool operator==(const UnknownWord &) const = default;
};

// A line of the full check that holds unknown words, in word order.
struct CheckedLine {
    int line = 0;
    QList<UnknownWord> unknown;
};

// The full check of a script: every line with unknown words, in line order.
// dictionary gets the script's bracketed names added for the check.
QList<CheckedLine> checkScript(const QStringList &lines, QSet<QString> dictionary);

// The watch's check of one line; empty for a comment line.
QList<UnknownWord> checkLine(const QString &line, const QSet<QString> &dictionary);

// The error window's height for n lines with unknown words in an editor of
// the given height: 14 pixels a line over 70, at most a quarter of the editor.
int errorWindowHeight(int lines, int editorHeight);

} // namespace quillet
