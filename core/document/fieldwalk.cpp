#include "core/document/fieldwalk.h"

namespace fields {

bool asciiText(pugi::xml_node e, QByteArrayView &out)
{
    out = QByteArrayView();
    if (!isNode(e))
        return true;
    const pugi::xml_node first = e.first_child();
    if (!isNode(first))
        return true;
    if (isNode(first.next_sibling()))
        return false;
    const pugi::xml_node_type type = first.type();
    if (type != pugi::node_pcdata && type != pugi::node_cdata)
        return false;
    const char *text = first.value();
    qsizetype n = 0;
    for (; text[n]; ++n)
        if (static_cast<unsigned char>(text[n]) >= 0x80)
            return false;
    out = QByteArrayView(text, n);
    return true;
}

} // namespace fields
