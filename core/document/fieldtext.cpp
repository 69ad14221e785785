#include "core/document/fieldtext.h"

#include <cstring>

namespace fields {

pugi::xml_node firstNamed(pugi::xml_node parent, const char *name)
{
    // The name's first byte first: text nodes have none, most names differ
    // there.
    for (pugi::xml_node c = parent.first_child(); c; c = c.next_sibling()) {
        const char *n = c.name();
        if (n[0] == name[0] && std::strcmp(n, name) == 0 && c.type() == pugi::node_element)
            return c;
    }
    return {};
}

const char *singleText(pugi::xml_node e)
{
    const pugi::xml_node first = e.first_child();
    if (!first || first.next_sibling())
        return nullptr;
    const pugi::xml_node_type type = first.type();
    return type == pugi::node_pcdata || type == pugi::node_cdata ? first.value() : nullptr;
}

// Made straight from the bytes for the usual one plain text: most are short
// ASCII numbers and names.
QString fieldText(const XmlNode &item, pugi::xml_node field, const QString &name)
{
    return fieldText(item, singleText(field), name);
}

QString fieldText(const XmlNode &item, const char *utf8, const QString &name)
{
    if (!utf8)
        return item.findChild(name).text();
    const qsizetype size = qsizetype(std::strlen(utf8));
    if (size == 0)
        return QString::fromUtf8(utf8);
    QString text(size, Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(text.data());
    for (qsizetype i = 0; i < size; ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c >= 0x80)
            return QString::fromUtf8(utf8, size);
        out[i] = c;
    }
    return text;
}

} // namespace fields
