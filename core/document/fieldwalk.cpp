/*
 * Scans an element's text once and, if it is empty or a single ASCII run, hands it back without a
 * copy, so the view lasts only while the pugixml document keeps that text.
 */
#include "core/document/fieldwalk.h"

namespace fields {

bool asciiText(pugi::xml_node e, QByteArrayView &out, bool &lineBreak)
{
    // Reset first, so every early return leaves an empty view and no line break.
    out = QByteArrayView();
    lineBreak = false;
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
    bool breaks = false;
    for (unsigned char c; (c = static_cast<unsigned char>(text[n])) != 0; ++n) {
        // Letters, digits and signs pass with one test.
        if (c >= 0x20 && c < 0x80)
            continue;
        if (c >= 0x80)
            return false;
        breaks = breaks || c == '\r' || c == '\n';
    }
    // Set only after the whole scan passes: "A\nB" gives three bytes and lineBreak true.
    out = QByteArrayView(text, n);
    lineBreak = breaks;
    return true;
}

} // namespace fields
