#pragma once
// An item's fields read straight from the parsed map in one walk over its
// children, and their texts where they stand in place: the ZUL export reads
// some twenty fields of every item of the map.

#include <QByteArrayView>
#include <pugixml.hpp>

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace fields {

// pugixml's handle is one pointer. Its own test, its constructors and its
// null handle are calls into the library; the walk passes every node.
static_assert(sizeof(pugi::xml_node) == sizeof(const void *) && std::is_trivially_copyable_v<pugi::xml_node>);
inline bool isNode(pugi::xml_node n)
{
    return std::bit_cast<const void *>(n) != nullptr;
}

// Whether the two names are the same, without a call: they are short.
inline bool sameName(const char *a, const char *b)
{
    for (; *a == *b; ++a, ++b)
        if (*a == 0)
            return true;
    return false;
}

// The first element child of each of the names (which differ), as
// XmlNode::findChild finds each; null for a name that no child has.
template <size_t N> class FirstNamed {
public:
    FirstNamed(pugi::xml_node parent, const std::array<const char *, N> &names)
    {
        m_nodes.fill(nullptr);
        if (!isNode(parent))
            return;
        size_t missing = N;
        // Children mostly stand in the order of the names: the name after
        // the last one found is tried first.
        size_t next = 0;
        for (pugi::xml_node c = parent.first_child(); isNode(c) && missing > 0; c = c.next_sibling()) {
            const char *name = c.name();
            if (name[0] == 0)
                continue; // a text between the fields
            const auto takes = [&](size_t i) { return !m_nodes[i] && sameName(name, names[i]); };
            size_t i = next;
            if (i >= N || !takes(i)) {
                // The names after the guess first: a field left out moves
                // the next one on.
                i = next + 1;
                while (i < N && !takes(i))
                    ++i;
                if (i >= N) {
                    i = 0;
                    while (i < next && i < N && !takes(i))
                        ++i;
                    if (i == next)
                        i = N;
                }
            }
            // A processing instruction may carry a field's name.
            if (i < N && c.type() == pugi::node_element) {
                m_nodes[i] = std::bit_cast<const void *>(c);
                --missing;
                next = i + 1;
            }
        }
    }
    bool has(size_t i) const { return m_nodes[i] != nullptr; }
    pugi::xml_node operator[](size_t i) const { return std::bit_cast<pugi::xml_node>(m_nodes[i]); }

private:
    std::array<const void *, N> m_nodes;
};

// The element's text in place where it is one plain piece of ASCII, or ""
// where the element is null or empty: XmlNode::text() then gives these
// characters. False where only XmlNode::text() gives the text. lineBreak
// tells whether the text holds a CR or LF, which the same pass sees.
// Inline: it is asked for every field of every item.
inline bool asciiText(pugi::xml_node e, QByteArrayView &out, bool &lineBreak)
{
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
    out = QByteArrayView(text, n);
    lineBreak = breaks;
    return true;
}

} // namespace fields
