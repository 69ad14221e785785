#pragma once
// Summarize 'if never() then': every top-level "if never then" block of the
// ZRC file or the script file merged into one block near the top.
//
// ScriptCommands::SortZrcFileifneverthen1Click forms the file name (zrcFile() or
// scriptFile() of scriptfiles.h), shows the missing-file error, asks its
// question for the ZRC file, reads the lines, calls summarize() and then:
//   Refused        the refusal message with the counts (refusalMessage());
//                  nothing is written
//   NothingToMerge nothing is written, no message
//   Merged         writes lines through the checked writer (writeScriptLines()
//                  of scriptfiles.h), reports a failed write, else "Done !   ".
// The result is built in memory in one pass over the lines.

#include <QString>
#include <QStringList>

namespace scripts {

struct SummarizeResult {
    enum class Outcome {
        // The if and endif lines do not pair up (or there are none), or a
        // block's closing endif is never reached.
        Refused,
        // No never block has a line to merge; the file stays as it is.
        NothingToMerge,
        Merged,
    };
    Outcome outcome = Outcome::Refused;
    int ifCount = 0;
    int endifCount = 0;
    QStringList lines; // Merged: the file's new lines
};

// lines: the file's lines as read (a final line end opens no line).
// The merged block ("", "if never then", the body lines each as a TAB and the
// line trimmed, "endif", "", "") stands before the first line that is no
// comment line (an empty line counts as such a line), else at the end. Then
// runs of empty lines shrink to one and the weather markers' lines go, the
// first line and the block itself untouched.
SummarizeResult summarize(const QStringList &lines);

// "Sorry can't do it !!!    ..." with the counts.
QString refusalMessage(const SummarizeResult &result);

} // namespace scripts
