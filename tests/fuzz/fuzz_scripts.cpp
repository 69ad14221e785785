// Any bytes as a ZRC or script file in the built-in editor: coloured,
// summarized and changed by every line command at a selection the bytes
// choose. The paints stay inside the text, every result's selection lies in
// its text and its one replacement rebuilds it, REM is undone by UN - REM,
// and the debug messages added are what deleting them takes out.
#include "core/platform/cp1252.h"
#include "core/platform/textfile.h"
#include "scripts/customconditions.h"
#include "scripts/editorcommands.h"
#include "scripts/summarize.h"
#include "scripts/zrccolouring.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace scripts;

namespace {

[[noreturn]] void fail(const char *what, const QByteArray &bytes)
{
    std::fprintf(stderr, "%s\n--- bytes ---\n%.*s\n", what, int(bytes.size()), bytes.constData());
    std::abort();
}

// Tests bounds only: empty runs, overlaps and any order pass.
void checkRuns(const QList<StyleRun> &runs, qsizetype size, const QByteArray &bytes)
{
    for (const StyleRun &r : runs)
        if (r.start < 0 || r.length < 0 || r.start + r.length > size)
            fail("a paint outside the text", bytes);
}

// The promises common to every editor command, whatever it does to the text. The selection is
// measured against the result's text, which may be shorter or longer than the input's.
void checkResult(const EditorText &in, const EditResult &r, const QByteArray &bytes)
{
    if (r.selection.start < 0 || r.selection.length < 0 || r.selection.start + r.selection.length > r.text.size())
        fail("a selection outside the text", bytes);
    if (!r.changed && r.text != in.text)
        fail("an unchanged result with another text", bytes);
    // from and to are both positions in the old text, with to exclusive, so their difference is
    // the length to take out. Applying this one replacement to the input must give the whole
    // result.
    const Replacement rep = replacementBetween(in.text, r.text);
    QString applied = in.text;
    applied.replace(rep.from, rep.to - rep.from, rep.text);
    if (applied != r.text)
        fail("the replacement does not rebuild the result", bytes);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString text = cp1252::decode(bytes);

    checkRuns(rangeColouring(text, 0, text.size()), text.size(), bytes);
    // The + 1 lets a position fall behind the last character and keeps the divisor above zero for
    // an empty text. One byte reaches 255 at most, so in longer texts the selections lie near the
    // start.
    const qsizetype a = size > 0 ? data[0] % (text.size() + 1) : 0;
    const qsizetype b = size > 1 ? data[1] % (text.size() + 1) : 0;
    checkRuns(rangeColouring(text, std::min(a, b), std::max(a, b)), text.size(), bytes);
    const EditorLines lines(text);
    // Line colouring counts from the start of its own line, so its runs are held against that
    // line's length and not the text's.
    for (qsizetype i = 0; i < lines.count(); ++i)
        checkRuns(lineColouring(lines.line(i)), lines.line(i).size(), bytes);

    const SummarizeResult summary = summarize(textfile::splitLines(text));
    if (summary.outcome != SummarizeResult::Outcome::Merged && !summary.lines.isEmpty())
        fail("Summarize gave lines without merging", bytes);

    // Each command runs with a bare caret at a and with the range between a and b. With a = 7 and
    // b = 3 the range starts at 3 and has length 4.
    for (const Selection s : {Selection{a, 0}, Selection{std::min(a, b), std::max(a, b) - std::min(a, b)}}) {
        const EditorText in{text, s};
        const EditResult rem = remSelected(in);
        checkResult(in, rem, bytes);
        // UN - REM gets the selection REM returned, not the first one, so this also fails when REM
        // hands back a selection that misses its own lines.
        if (unRemSelected({rem.text, rem.selection}).text != text)
            fail("UN - REM did not undo REM", bytes);
        for (const EditResult &r :
             {insertSnippet(in, snippetTemplate(size % 25)), unRemSelected(in), addTabSelected(in),
              removeTabSelected(in), loopSelected(in, Loop::Player), loopSelected(in, Loop::Group), replaceTabs(in)})
            checkResult(in, r, bytes);
    }

    const EditorText whole{text, {a, 0}};
    const EditResult added = insertDebugMessages(whole);
    checkResult(whole, added, bytes);
    // A text that already holds such a message is left out, since deleting would take its own
    // messages too and the counts would differ. When nothing was added, only the counts are
    // compared.
    if (!text.contains(QLatin1String("// debug message"))) {
        const EditResult deleted = deleteDebugMessages({added.text, added.selection});
        if (deleted.count != added.count || (added.changed && deleted.text != text))
            fail("deleting the debug messages did not give the text back", bytes);
    }

    if (decodeConditionText(encodeConditionText(text)) != text)
        fail("a custom condition's text did not come back", bytes);
    return 0;
}
