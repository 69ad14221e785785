// Any bytes as game.cfg: read into the controls and saved back. The file
// must keep its lines (count, line ends, every line no rule rewrote), saving
// twice must change nothing more, and reading what was saved must give the
// controls that the first reading gave.
#include "maintenance/gameconfig.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace gamecfg;

namespace {

[[noreturn]] void fail(const char *what, const QByteArray &bytes)
{
    std::fprintf(stderr, "%s\n--- bytes ---\n%.*s\n", what, int(bytes.size()), bytes.constData());
    std::abort();
}

bool carriesAKey(const QByteArray &text)
{
    const QString line = QString::fromLatin1(text);
    for (const ConfigRule &rule : configRules())
        if (keyMatches(line, rule.key))
            return true;
    return false;
}

void checkLinesKept(const QList<ConfigLine> &before, const QList<ConfigLine> &after, const QByteArray &bytes)
{
    if (after.size() != before.size())
        fail("saving changed the number of lines", bytes);
    for (qsizetype i = 0; i < before.size(); ++i) {
        if (after[i].end != before[i].end)
            fail("saving changed a line end", bytes);
        if (after[i].text != before[i].text && !carriesAKey(before[i].text))
            fail("saving changed a line no rule knows", bytes);
        if (after[i].text.contains('\r') || after[i].text.contains('\n'))
            fail("saving put a line break into a line", bytes);
    }
}

// The controls as the file alone decides them (labels follow the sliders).
ConfigControls withoutGammaLabel(ConfigControls controls)
{
    controls.texts.remove(QStringLiteral("Label_hell"));
    return controls;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QList<ConfigLine> lines = splitConfig(bytes);
    if (joinConfig(lines) != bytes)
        fail("splitting and joining lost bytes", bytes);

    ConfigControls controls;
    readConfig(lines, controls);
    QList<ConfigLine> saved = lines;
    writeConfig(saved, controls);
    checkLinesKept(lines, saved, bytes);

    QList<ConfigLine> twice = saved;
    writeConfig(twice, controls);
    if (joinConfig(twice) != joinConfig(saved))
        fail("saving again changed the file", bytes);

    ConfigControls again;
    readConfig(saved, again);
    const ConfigControls a = withoutGammaLabel(controls), b = withoutGammaLabel(again);
    if (a.numbers != b.numbers || a.texts != b.texts)
        fail("the saved file reads back differently", bytes);

    // Controls the user changed, texts with quotes and line breaks included.
    ConfigControls edited = controls;
    for (const ConfigRule &rule : configRules()) {
        edited.numbers[rule.control] = int(size % 7) - 1;
        edited.texts[rule.control] = QStringLiteral("a \"b\"\r\n= c");
    }
    for (const AttributeList &list : attributeLists())
        edited.numbers[list.control] = int(size % 3) - 1;
    QList<ConfigLine> changed = lines;
    writeConfig(changed, edited);
    checkLinesKept(lines, changed, bytes);
    return 0;
}
