#include "ai/airows.h"

#include "core/document/elementnames.h"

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
    static const RawName id(element::ID), name(element::NAME), type(element::TYPE_ID), team(element::TEAM),
        state(element::ALERT_STATE);
    AiFields f;
    int missing = withCounters ? 5 : 3;
    auto take = [&missing](pugi::xml_node &field, pugi::xml_node c) {
        if (!field) {
            field = c;
            --missing;
        }
    };
    const pugi::xml_node node = ai.raw();
    for (pugi::xml_node c = node.first_child(); c && missing > 0; c = c.next_sibling()) {
        // Text nodes have the empty name: only a named node is asked its type.
        const char *n = c.name();
        pugi::xml_node *field = nullptr;
        if (id.matches(n))
            field = &f.id;
        else if (name.matches(n))
            field = &f.name;
        else if (type.matches(n))
            field = &f.type;
        else if (withCounters && team.matches(n))
            field = &f.team;
        else if (withCounters && state.matches(n))
            field = &f.state;
        if (field && c.type() == pugi::node_element)
            take(*field, c);
    }
    return f;
}

RowTexts rowTexts(XmlNode ai, AiFields &f)
{
    if (!f.id || !f.name || !f.type) {
        f.id = ai.child(element::ID).raw();
        f.name = ai.child(element::NAME).raw();
        f.type = ai.child(element::TYPE_ID).raw();
    }
    return {fieldText(ai, f.id, element::ID), fieldText(ai, f.name, element::NAME),
            fieldText(ai, f.type, element::TYPE_ID)};
}

Rows readRows(XmlNode root, const std::function<void(const XmlNode &, const AiFields &)> &each)
{
    // One walk over the items counts them and reads the texts of the AIs'
    // rows while each AI's nodes are at hand: on a large map every item
    // visited is a fetch from memory, a second walk would pay them again.
    Rows out;
    for (XmlNode item = root.firstChild(); item; item = item.nextSibling(), ++out.items) {
        if (!item.nameIs(element::AI))
            continue;
        AiFields fields = findAiFields(item, bool(each));
        if (each)
            each(item, fields);
        out.rows.push_back({rowTexts(item, fields), out.items});
    }
    return out;
}

} // namespace airows
