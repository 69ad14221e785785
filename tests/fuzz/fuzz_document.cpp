// Any bytes through what opening and saving a project does: the text rules,
// activation, a few edits, serialisation and the save's line rules. Whatever
// we write must parse again, keep passing the root-line check, and write
// itself back unchanged; undo must bring back what was written before.
#include "core/document/projecttext.h"
#include "core/document/xmldocument.h"
#include "core/platform/cp1252.h"
#include "core/platform/processors.h"
#include "core/platform/textfile.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

[[noreturn]] void fail(const char *what, const QByteArray &text)
{
    std::fprintf(stderr, "%s\n--- text ---\n%.*s\n", what, int(text.size()), text.constData());
    std::abort();
}

bool isProjectRoot(const XmlNode &root)
{
    return root.nodeName().compare(QLatin1String("MORL_PROJECT"), Qt::CaseInsensitive) == 0
           && !root.raw().first_attribute();
}

// The document's item entries stand for a plain walk of the root's
// elements: each one's first ID, NAME and TYPE_ID, their texts in place where
// a field holds one plain text, and the name test.
void checkEntries(XmlDocument &doc, const QByteArray &text)
{
    const auto entries = doc.itemEntries();
    const QList<XmlNode> items = doc.documentElement().children();
    if (entries->size() != size_t(items.size()))
        fail("the item entries miss items", text);
    for (qsizetype i = 0; i < items.size(); ++i) {
        const XmlItemEntry &e = (*entries)[size_t(i)];
        const XmlNode item = items[i];
        if (doc.itemNode(e) != item || !e.nameIs(item.nodeName().toStdString())
            || (item.nodeName() != "AI" && e.nameIs("AI")) || e.nameBytes != item.raw().name())
            fail("an item entry is not its item", text);
        const std::pair<const char *, std::pair<pugi::xml_node, const char *>> fields[] = {
            {"ID", {e.id, e.idText}}, {"NAME", {e.name, e.nameText}}, {"TYPE_ID", {e.type, e.typeText}}};
        for (const auto &[name, field] : fields) {
            const XmlNode found = item.findChild(QLatin1String(name));
            if (found.raw() != field.first)
                fail("an item entry's field is not the item's first of the name", text);
            if (field.second && QString::fromUtf8(field.second) != found.text())
                fail("an item entry's text is not its field's", text);
        }
    }
}

QByteArray saveAndReopen(XmlDocument &doc, XmlDocument &again)
{
    const QByteArray out = projecttext::savedText(doc.xml());
    if (doc.savedXml() != out)
        fail("the save's one pass writes other text than the serialisation's lines", out);
    // Handed over in pieces of any size, made on the calling thread alone or
    // in parts on helpers, the same text.
    QByteArray joined;
    const processors::testing::ForceHelpers helpers(int(out.size() % 3));
    const bool whole = doc.writeSavedXml(
        [&](const char *piece, qsizetype size) {
            joined.append(piece, size);
            return true;
        },
        1 + out.size() % 97);
    if (!whole || joined != out)
        fail("the save's pieces join to other text than the save's", out);
    again.setXml(out);
    try {
        again.setActive(true);
    } catch (const XmlParseError &e) {
        fail(qPrintable(QStringLiteral("our own output does not parse: ") + e.message()), out);
    }
    return out;
}

struct StringWriter : pugi::xml_writer {
    std::string out;
    void write(const void *data, size_t size) override { out.append(static_cast<const char *>(data), size); }
};

std::string printed(const pugi::xml_node &n)
{
    StringWriter w;
    n.print(w, "", pugi::format_raw);
    return w.out;
}

// The tree the document parsed against pugixml's of the same text recoded
// the plain way (after a byte order mark, in the encoding the document
// chose), with the document's parse flags.
void compareWithPlainParse(const QByteArray &text, XmlDocument &doc)
{
    const QByteArray body = text.startsWith("\xEF\xBB\xBF") ? text.mid(3) : text;
    const QByteArray utf8 = doc.encoding() == QLatin1String("UTF-8") ? body : cp1252::decode(body).toUtf8();
    constexpr unsigned flags = pugi::parse_default | pugi::parse_ws_pcdata | pugi::parse_declaration
                               | pugi::parse_comments | pugi::parse_pi | pugi::parse_doctype;
    pugi::xml_document plain;
    if (!plain.load_buffer(utf8.constData(), size_t(utf8.size()), flags, pugi::encoding_utf8))
        fail("the plain parse refuses what the document accepted", text);
    if (printed(plain) != printed(doc.documentElement().raw().root()))
        fail("the document's tree differs from the plain parse's", text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));

    QList<QByteArray> lines = textfile::splitLines(bytes);

    // The save's line rules on any text: every line but the blank ones,
    // each ending in CR LF.
    QByteArray kept;
    for (const QByteArray &line : std::as_const(lines))
        if (std::any_of(line.begin(), line.end(), [](char c) { return static_cast<unsigned char>(c) > 32; }))
            kept += line + "\r\n";
    if (projecttext::savedText(bytes) != kept)
        fail("savedText keeps other lines than those that are not blank", bytes);

    // The one-pass form and the list form of the rules agree.
    const bool accepted = projecttext::hasRootLines(lines);
    QByteArray text;
    if (projecttext::normaliseFile(bytes, text) != accepted)
        fail("normaliseFile and hasRootLines disagree", bytes);
    if (!accepted)
        return 0;
    projecttext::normalise(lines);
    if (projecttext::joinLines(lines) != text)
        fail("normaliseFile and normalise disagree", bytes);

    // Most inputs are parsed with a spare for the parser's text, as an open
    // gives the file's bytes: too small, with room, or still held here (so
    // never to be written).
    const int spareKind = int(size % 4);
    const QByteArray heldSpare = QByteArray(64, 'h');
    QByteArray spare;
    if (spareKind == 1)
        spare = QByteArray(bytes.constData(), bytes.size());
    else if (spareKind == 2)
        spare = QByteArray(2 * text.size() + 64, 's');
    else if (spareKind == 3)
        spare = heldSpare;
    XmlDocument doc;
    int changes = 0;
    doc.setChangeCallback([&] { ++changes; });
    {
        // Parsed aside and swapped in, as an open does; the document that
        // parsed it is gone before the tree is read.
        XmlDocument loaded;
        loaded.setXml(text, std::move(spare));
        try {
            loaded.setActive(true);
        } catch (const XmlParseError &e) {
            // Refused the same way without one.
            XmlDocument plain;
            plain.setXml(text);
            try {
                plain.setActive(true);
            } catch (const XmlParseError &p) {
                if (p.message() != e.message())
                    fail("a spare changes the parse error", text);
                return 0;
            }
            fail("a spare makes the parse fail", text);
        }
        doc.swapContent(loaded);
    }
    if (heldSpare != QByteArray(64, 'h'))
        fail("a spare someone else holds was written", text);
    XmlNode root = doc.documentElement();
    if (root.isNull())
        fail("active document without a root", text);
    compareWithPlainParse(text, doc);
    const bool projectRoot = isProjectRoot(root);

    // Look every item up, then edit the way the program does.
    int seen = 0;
    for (XmlNode item = root.firstChild(); item && seen < 64; item = item.nextSibling(), ++seen) {
        if (!item.hasChild(QStringLiteral("ID")))
            continue;
        const XmlNode found = doc.findItem(item.nodeName(), item.findChildText(QStringLiteral("ID")));
        if (found.isNull() || found.nodeName() != item.nodeName())
            fail("findItem misses an item", text);
    }
    checkEntries(doc, text);
    XmlDocument undo;
    undo.copyFrom(doc);
    const QByteArray beforeEdits = projecttext::savedText(doc.xml());
    doc.markUndoPoint();
    if (XmlNode first = root.firstChild()) {
        first.child(QStringLiteral("ID")).setText(QStringLiteral("1"));
        first.child(QStringLiteral("NAME")).setText(QString::fromUtf8("N\xC3\xB1<&>]]>"));
        if (doc.findItem(first.nodeName(), QStringLiteral("1")).isNull())
            fail("findItem misses a renumbered item", text);
        checkEntries(doc, text);
        if (XmlNode second = first.nextSibling())
            root.removeChild(second);
    }
    root.appendChild(QStringLiteral("FUZZ")).appendChild(QStringLiteral("X"));
    if (changes == 0)
        fail("edits fired no change callback", text);

    XmlDocument again;
    const QByteArray out = saveAndReopen(doc, again);
    if (projectRoot && !projecttext::hasRootLines(textfile::splitLines(out)))
        fail("saved project fails the root-line check", out);
    XmlDocument third;
    if (saveAndReopen(again, third) != out)
        fail("saving the reopened text changes it", out);
    if (projectRoot) {
        // The saved file also survives the text rules of the next open.
        QByteArray reopened;
        if (!projecttext::normaliseFile(out, reopened))
            fail("saved project refused on open", out);
    }

    // The copy is untouched by the edits and writes itself as before.
    XmlDocument fromUndo;
    if (saveAndReopen(undo, fromUndo) != beforeEdits)
        fail("the copy does not write what the document wrote", beforeEdits);
    // Undo brings back exactly what a save before the edits wrote.
    if (!doc.undoToMark() || projecttext::savedText(doc.xml()) != beforeEdits)
        fail("undo does not restore the text before the edits", beforeEdits);
    checkEntries(doc, beforeEdits);
    return 0;
}
