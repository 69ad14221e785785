#pragma once
// What Quillet offers while a script is written: the command templates of
// the Commands panel, the word lists of the completion, the parameter hints
// and the auto-corrections, with the rules that choose among them.

#include <QString>
#include <QStringList>

namespace quillet {

// The Commands panel's templates, in panel order.
inline constexpr int CommandTemplateCount = 174;
extern const char *const CommandTemplates[CommandTemplateCount];

// The parameter hints: a command's name, "(" and its parameters.
inline constexpr int ParameterHintCount = 151;
extern const char *const ParameterHints[ParameterHintCount];

// Typed text and what replaces it.
struct AutoCorrection {
    const char *typed;
    const char *replacement;
};
inline constexpr int ScriptCorrectionCount = 8;
extern const AutoCorrection ScriptCorrections[ScriptCorrectionCount];
extern const AutoCorrection SnippetCorrections[1];

// True for a line that begins with "if", "elseif" or "else if" after its
// indentation, letter case ignored (only so many characters are compared:
// "iffy" counts too).
bool isConditionLine(const QString &line);

// The entries offered on a line: the condition words on a condition line,
// else the command words, with "GROUP <name>" above them on a line that holds
// "gloop" (the last group first).
QStringList completionEntries(const QString &line, const QStringList &commandWords, const QStringList &conditionWords,
                              const QStringList &groupNames);

// An entry with a blank shows the word before it as its category; only the
// text after it is matched and written.
QString entryText(const QString &entry);
QString entryCategory(const QString &entry);

// The entries whose text begins with token, letter case ignored, in list
// order; every entry for an empty token.
QStringList matchingEntries(const QStringList &entries, const QString &token);

// The list's height for n entries in a font of pointSize points: two points
// a line and one more, at most limit (none when limit is negative).
int completionListHeight(int n, int pointSize, int limit);

// Characters of a word being completed.
bool isWordCharacter(QChar c);
// The word that ends at column.
QString wordBefore(const QString &line, int column);

// The first line holding text exactly (letter case counts); -1 for an empty
// text or when no line holds it.
int firstLineContaining(const QStringList &lines, const QString &text);

// The parameter hint of a command, its name compared without letter case;
// "" when it has none.
QString parameterHint(const QString &command);

// The correction that applies to the text before the caret: a pair's typed
// text standing there as a word of its own. length 0 when none applies.
struct Correction {
    int length = 0;
    QString replacement;
};
Correction autoCorrection(const QString &beforeCaret, const AutoCorrection *pairs, int count);

} // namespace quillet
