// The AI list's rows read from a text beside its parse: whenever the text
// parses and the scan takes it, its rows are those the walk over the parsed
// map reads (texts, places and the count of items), and the walk then
// creates nothing.
#include "ai/airows.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void fail(const char *what, const QByteArray &text)
{
    std::fprintf(stderr, "%s\n--- text ---\n%.*s\n", what, int(text.size()), text.constData());
    std::abort();
}

bool same(const QString &a, const QString &b)
{
    return a == b && a.isNull() == b.isNull();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray text(reinterpret_cast<const char *>(data), qsizetype(size));
    std::optional<airows::Scanned> scanned = airows::scanText(text);
    XmlDocument doc;
    doc.setXml(text);
    try {
        doc.setActive(true);
    } catch (const XmlParseError &) {
        return 0;
    }
    if (!scanned)
        return 0;
    const airows::Rows rows = airows::finish(std::move(*scanned), doc.encoding() == QLatin1String("UTF-8"));
    const QByteArray before = doc.xml();
    const airows::Rows read = airows::readRows(doc.documentElement());
    if (doc.xml() != before)
        fail("the scan took a text whose walk creates fields", text);
    if (rows.items != read.items || rows.rows.size() != read.rows.size())
        fail("the scan counts other items or AIs than the walk", text);
    for (size_t i = 0; i < rows.rows.size(); ++i) {
        const airows::Row &a = rows.rows[i], &b = read.rows[i];
        if (a.item != b.item || !same(a.texts.id, b.texts.id) || !same(a.texts.name, b.texts.name)
            || !same(a.texts.type, b.texts.type))
            fail("the scan reads another row than the walk", text);
    }
    return 0;
}
