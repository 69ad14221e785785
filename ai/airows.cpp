#include "ai/airows.h"

#include "core/document/elementnames.h"
#include "core/document/prefetch.h"

#include <cstring>

namespace airows {

namespace {

// An element's name as plain bytes, to compare with the document's own.
struct RawName {
    explicit RawName(const QString &name) : bytes(name.toLatin1()) {}
    // The first byte first: most names differ there, text nodes have none.
    bool matches(const char *name) const { return name[0] == bytes[0] && std::strcmp(name, bytes.constData()) == 0; }
    QByteArray bytes;
};

// Finds in one pass over node's children the first element of each name
// asked for: the row's ID, NAME and TYPE_ID, the counters' TEAM and
// ALERT_STATE.
void findFields(pugi::xml_node node, AiFields &f, bool rowFields, bool counters)
{
    static const RawName id(element::ID), name(element::NAME), type(element::TYPE_ID), team(element::TEAM),
        state(element::ALERT_STATE);
    int missing = (rowFields ? 3 : 0) + (counters ? 2 : 0);
    for (pugi::xml_node c = node.first_child(); c && missing > 0; c = c.next_sibling()) {
        // Text nodes have the empty name: only a named node is asked its type.
        const char *n = c.name();
        pugi::xml_node *field = nullptr;
        if (rowFields && id.matches(n))
            field = &f.id;
        else if (rowFields && name.matches(n))
            field = &f.name;
        else if (rowFields && type.matches(n))
            field = &f.type;
        else if (counters && team.matches(n))
            field = &f.team;
        else if (counters && state.matches(n))
            field = &f.state;
        if (field && !*field && c.type() == pugi::node_element) {
            *field = c;
            --missing;
        }
    }
}

} // namespace

bool sameText(const QString &shown, const XmlNode &ai, pugi::xml_node field, const QString &name)
{
    const char *utf8 = singleText(field);
    if (!utf8)
        return shown == fieldText(ai, field, name);
    const char16_t *chars = reinterpret_cast<const char16_t *>(shown.constData());
    qsizetype i = 0;
    for (; utf8[i]; ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c >= 0x80)
            return shown == QString::fromUtf8(utf8);
        // All before were single characters: a difference here is one.
        if (i >= shown.size() || chars[i] != c)
            return false;
    }
    return i == shown.size();
}

AiFields findAiFields(const XmlNode &ai, bool withCounters)
{
    AiFields f;
    findFields(ai.raw(), f, true, withCounters);
    return f;
}

AiFields entryAiFields(const XmlItemEntry &ai, bool withCounters)
{
    AiFields f;
    f.id = ai.id;
    f.name = ai.name;
    f.type = ai.type;
    f.textsKnown = true;
    f.idText = ai.idText;
    f.nameText = ai.nameText;
    f.typeText = ai.typeText;
    findFields(ai.item, f, false, withCounters);
    return f;
}

RowTexts rowTexts(XmlNode ai, AiFields &f)
{
    if (!f.id || !f.name || !f.type) {
        f.id = ai.child(element::ID).raw();
        f.name = ai.child(element::NAME).raw();
        f.type = ai.child(element::TYPE_ID).raw();
    }
    // A field made just now is empty: its text is none in place.
    const auto text = [&f](pugi::xml_node field, const char *known) {
        return f.textsKnown ? known : singleText(field);
    };
    return {fieldText(ai, text(f.id, f.idText), element::ID), fieldText(ai, text(f.name, f.nameText), element::NAME),
            fieldText(ai, text(f.type, f.typeText), element::TYPE_ID)};
}

Rows readRows(XmlNode root, const std::function<void(const XmlNode &, const AiFields &)> &each)
{
    // The document's entries give the items and the AIs' row fields; only
    // the counters' two are looked for in each AI's nodes.
    Rows out;
    if (root.isNull())
        return out;
    XmlDocument &document = *root.document();
    const std::shared_ptr<const std::vector<XmlItemEntry>> entries = document.itemEntries();
    // The fields read stand among an AI's first dozen or so, each with a
    // blank text between it and the next.
    prefetch::NextOfKind next(*entries, "AI", 32, 8);
    for (const XmlItemEntry &entry : *entries) {
        const int place = out.items++;
        if (!entry.nameIs("AI"))
            continue;
        next.reading(entry);
        const XmlNode item = document.itemNode(entry);
        AiFields fields = entryAiFields(entry, bool(each));
        if (each)
            each(item, fields);
        if (!fields.id || !fields.name || !fields.type) {
            out.rows.push_back({rowTexts(item, fields), place, {}, {}});
            continue;
        }
        Row &row = out.rows.emplace_back();
        row.item = place;
        row.texts.id = fieldText(item, fields.idText, element::ID);
        const auto bytes = [&item](const char *single, QString &text, const QString &name) {
            if (single && single[0])
                return std::string_view(single);
            text = fieldText(item, single, name);
            return std::string_view();
        };
        row.nameUtf8 = bytes(fields.nameText, row.texts.name, element::NAME);
        row.typeUtf8 = bytes(fields.typeText, row.texts.type, element::TYPE_ID);
    }
    return out;
}

} // namespace airows
