// Any bytes as a ZRC script, as Quillet loads, colours, re-indents and saves
// it. The lines hold no TAB, saving and reading back gives the same lines,
// the colour runs stay inside their line in order, and the line commands keep
// what they promise.
#include "script_editor/linecommands.h"
#include "script_editor/scripttext.h"
#include "script_editor/zrcstyle.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace quillet;

namespace {

// Ends the process with abort, which libFuzzer reports as a crash while keeping the input. The
// %.*s print stops at the first NUL byte, so the dump can be shorter than the input.
[[noreturn]] void fail(const char *what, const QByteArray &bytes)
{
    std::fprintf(stderr, "%s\n--- bytes ---\n%.*s\n", what, int(bytes.size()), bytes.constData());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    QStringList lines = scriptLines(bytes);
    // Changes the list in place. Each later check starts from these changed lines, so the round
    // trip below is compared with them and not with the raw bytes.
    commentSemicolons(lines);
    for (const QString &line : lines)
        if (line.contains(QLatin1Char('\t')) || line.contains(QLatin1Char(';')))
            fail("a TAB or a \";\" stayed", bytes);
    // Every character read from the code page can be written back to it.
    if (scriptLines(scriptBytes(lines)) != lines)
        fail("saving and reading back changed the lines", bytes);

    ZrcWords words;
    // One flag serves all the lines, so a block left open on one line can still count on the next.
    bool block = false;
    for (const QString &line : lines) {
        int end = 0;
        for (const StyleRun &run : styleLine(line, words, block)) {
            // end is the first column not yet passed: a run from 0 with length 3 sets it to 3, and
            // the next run may start at 3 or later. Gaps are allowed, overlaps and empty runs are
            // not.
            if (run.start < end || run.length <= 0 || run.start + run.length > line.size())
                fail("a colour run outside its line or out of order", bytes);
            end = run.start + run.length;
        }
        const int change = foldChange(line);
        if (change < -1 || change > 1)
            fail("a fold change beyond one level", bytes);
    }

    const QStringList orderly = orderlyCode(lines);
    if (orderly.size() != lines.size() || orderlyCode(orderly) != orderly)
        fail("Orderly Code View lost lines or is not stable", bytes);

    QStringList commented = lines;
    remLines(commented);
    remLines(commented);
    // The check needs at least one line that is neither blank nor already a // comment. An empty
    // list leaves this true and skips the check.
    bool allCommented = true;
    for (const QString &line : lines)
        allCommented =
            allCommented && (trimmedLine(line).isEmpty() || leftTrimmed(line).startsWith(QLatin1String("//")));
    if (!allCommented && commented != lines)
        fail("REM twice did not give the lines back", bytes);

    QStringList tabbed = lines;
    tabInsert(tabbed);
    tabRemove(tabbed);
    if (tabbed != lines)
        fail("TAB ++ then TAB -- changed the lines", bytes);

    QStringList debug = lines;
    const DebugResult added = insertDebugMessages(debug);
    if (!added.refused) {
        if (debug.size() != lines.size() + added.count)
            fail("debug messages miscounted", bytes);
        if (deleteDebugMessages(debug).count != added.count || debug != lines)
            fail("deleting the debug messages did not give the lines back", bytes);
    }

    const QString snippet = QString::fromLatin1(ConditionTemplates[size % 21].text);
    if (!lines.isEmpty()) {
        // The two indexes are independent and may come back to front: size 10 with 4 lines gives a
        // = 2 and b = 1. The isEmpty test above keeps the modulus from being zero.
        const int a = int(size % lines.size());
        const int b = int((size / 7) % lines.size());
        const Wrap wrap = wrapSelection(lines, a, b, int(size % 3), snippet);
        // The block is the lines first to last plus two more: 2 to 4 is three lines, so 4 - 2 + 3
        // = 5.
        if (!wrap.atCursor && (wrap.first > wrap.last || wrap.block.size() != wrap.last - wrap.first + 3))
            fail("a wrap that does not hold its lines", bytes);
    }
    return 0;
}
