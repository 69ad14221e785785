// Any bytes as a map the ZUL export reads: for every element, the fields its
// one walk finds and the texts it reads in place must be those the document
// gives (XmlNode::findChild and XmlNode::text); then the export itself runs
// on the map.
#include "core/document/fieldwalk.h"
#include "core/document/xmldocument.h"
#include "export_zul/zulexport.h"

#include <QList>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void fail(const char *what, const QByteArray &text)
{
    std::fprintf(stderr, "%s\n--- text ---\n%.*s\n", what, int(text.size()), text.constData());
    std::abort();
}

// Names of fields the export reads, which the seeds hold.
const std::array<const char *, 5> kNames = {"ID", "NAME", "X", "POSITION", "TEAM"};

void compareFields(const XmlNode &element, const QByteArray &text)
{
    const fields::FirstNamed<kNames.size()> found(element.raw(), kNames);
    for (size_t i = 0; i < kNames.size(); ++i) {
        const XmlNode expected = element.findChild(QLatin1String(kNames[i]));
        if (found.has(i) != !expected.isNull() || (found.has(i) && found[i] != expected.raw()))
            fail("the walk finds another field than findChild", text);
        QByteArrayView ascii;
        bool lineBreak = false;
        if (!fields::asciiText(found[i], ascii, lineBreak))
            continue;
        const QString shown = expected.text();
        if (shown != QLatin1StringView(ascii.data(), ascii.size()))
            fail("a text read in place differs from XmlNode::text", text);
        if (lineBreak != (shown.contains(QLatin1Char('\r')) || shown.contains(QLatin1Char('\n'))))
            fail("a text's line break is missed or made up", text);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray text(reinterpret_cast<const char *>(data), qsizetype(size));
    XmlDocument doc;
    doc.setXml(text);
    try {
        doc.setActive(true);
    } catch (const XmlParseError &) {
        return 0;
    }
    const XmlNode root = doc.documentElement();
    if (root.isNull())
        return 0;

    // Every element, without recursion: a deep map must not end the run.
    QList<XmlNode> pending{root};
    while (!pending.isEmpty()) {
        const XmlNode element = pending.takeLast();
        compareFields(element, text);
        for (XmlNode c = element.firstChild(); c; c = c.nextSibling())
            pending.append(c);
    }

    zul::ExportFiles files;
    QString error;
    zul::buildExport(root, QStringLiteral("title"), QStringLiteral("stamp"), {QStringLiteral("f(1)")}, true, files,
                     error);
    return 0;
}
