// Any bytes as the project Quillet reads beside a script, and as the script
// it checks: the text rules without a root check, the parse, the insert
// menus, and both spelling checks. Menus take only what the project holds,
// and every mark stays on its line.
#include "script_editor/projectlookup.h"
#include "script_editor/scripttext.h"
#include "script_editor/syntaxcheck.h"

#include "core/document/xmldocument.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace quillet;

namespace {

[[noreturn]] void fail(const char *what, const QByteArray &bytes)
{
    std::fprintf(stderr, "%s\n--- bytes ---\n%.*s\n", what, int(bytes.size()), bytes.constData());
    std::abort();
}

// Each reported word must be non-empty and missing from the given dictionary. A mark may end
// exactly at the end of the line, but not beyond it.
void checkMarks(const QString &line, const QList<UnknownWord> &unknown, const QSet<QString> &dictionary,
                const QByteArray &bytes)
{
    for (const UnknownWord &word : unknown) {
        if (word.word.isEmpty() || isKnownWord(word.word, dictionary))
            fail("a known word was reported", bytes);
        if (word.column < 0 || word.length < 0 || word.column + word.length > line.size())
            fail("a mark leaves its line", bytes);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));

    XmlDocument document;
    document.setXml(normaliseProjectText(bytes));
    // A project that does not parse only skips the menu checks; the script checks below run either
    // way.
    try {
        document.setActive(true);
    } catch (const XmlParseError &) {
    }
    if (document.isActive()) {
        const ProjectMenus menus =
            readProjectMenus(document, [](const QString &type) { return type == QLatin1String("1419"); });
        const int children = document.documentElement().childCount();
        int taken = 0;
        // Position 2 is left out of the sum and held against position 3 instead, so its entries do
        // not count towards the project's children.
        for (int position = 0; position < ProjectMenuCount; ++position)
            if (position != 2)
                taken += int(menus.captions[std::size_t(position)].size());
        if (taken > children || menus.captions[2].size() > menus.captions[3].size())
            fail("the menus hold more than the project", bytes);
        for (int limit : {8, 26, 31}) {
            const int total = int(menus.captions[0].size());
            int listed = 0;
            // Asks for one level more when the total is a multiple of the limit: 16 entries at 8 a
            // level ask for levels 0, 1 and 2, and the counts must still add up to 16.
            for (int level = 0; level * limit <= total; ++level)
                listed += menuLevel(total, limit, level).count;
            if (listed != total)
                fail("the menu levels do not list every entry once", bytes);
        }
    }

    const QStringList lines = scriptLines(bytes);
    const QSet<QString> dictionary =
        buildDictionary({QStringLiteral("kill"), QStringLiteral("if")}, {QStringLiteral("Red")});
    const QList<CheckedLine> checked = checkScript(lines, dictionary);
    int previous = -1;
    for (const CheckedLine &c : checked) {
        if (c.line <= previous || c.line >= lines.size() || c.unknown.isEmpty())
            fail("a full check row is out of order or empty", bytes);
        previous = c.line;
        // The full check is judged with the script's own bracketed names counted as known, so it
        // must not report one of them.
        QSet<QString> withNames = dictionary;
        for (const QString &name : bracketedNames(lines))
            withNames.insert(name);
        checkMarks(lines.at(c.line), c.unknown, withNames, bytes);
    }
    // The check of a single line is given only the plain dictionary, so its marks are judged
    // without the bracketed names.
    for (const QString &line : lines)
        checkMarks(line, checkLine(line, dictionary), dictionary, bytes);
    return 0;
}
