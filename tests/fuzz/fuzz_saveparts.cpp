// The save's text made in parts on several threads, with a part of only a
// few of the root's items, is byte for byte what the one writer makes.
#include "core/document/projecttext.h"
#include "core/document/xmldocument.h"
#include "core/document/xmlwriter.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The last byte picks the mark, the code page, the part's items and the
    // helpers.
    const unsigned choice = size ? data[size - 1] : 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    QByteArray text;
    if (!projecttext::normaliseFile(bytes, text))
        return 0;
    XmlDocument doc;
    doc.setXml(text);
    try {
        doc.setActive(true);
    } catch (const XmlParseError &) {
        return 0;
    }
    const pugi::xml_node node = doc.documentElement().raw().root();
    const bool bom = choice & 1, toCp1252 = choice & 2;
    QByteArray one;
    {
        xmldoc::Writer writer(one, 64, toCp1252, true);
        writer.document(node, {}, bom);
    }
    QByteArray parts;
    const bool whole = xmldoc::writeParts(node, {}, bom, toCp1252, 1 + (choice >> 2) % 3, 16, int(choice >> 4) % 3,
                                          [&](const char *piece, qsizetype n) {
                                              parts.append(piece, n);
                                              return true;
                                          });
    if (!whole || parts != one) {
        std::fprintf(stderr, "the parts join to other text than the one writer's\n--- one ---\n%s\n--- parts ---\n%s\n",
                     one.constData(), parts.constData());
        std::abort();
    }
    return 0;
}
