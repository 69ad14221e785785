#pragma once
// Hints to the processor for the walks over every item of a large map. A walk
// reads each item's node, its first fields and their texts, and on a map of
// tens of thousands of items nearly each of those reads waits for memory,
// one after the other. The parser lays an item's field nodes out right after
// the item's node and the fields' texts lie one after the other in the parsed
// text, so asking for those lines one item ahead lets the walk find them in
// the cache. Only hints: nothing read depends on them, and lines that hold
// something else cost a wasted load at most.

#include "core/document/xmldocument.h"

#include <pugixml.hpp>

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace prefetch {

constexpr int kLineBytes = 64;

// The lines lines of memory from at on.
inline void lines(const void *at, int lines)
{
    const auto start = reinterpret_cast<std::uintptr_t>(at);
    for (int k = 0; k < lines; ++k)
        __builtin_prefetch(reinterpret_cast<const void *>(start + std::uintptr_t(k) * kLineBytes));
}

// The node's own line and the nodeLines lines after it.
inline void node(pugi::xml_node n, int nodeLines = 0)
{
    if (n)
        lines(n.internal_object(), 1 + nodeLines);
}

// For a walk over the entries in order that reads their names and texts: the
// text of the entry ahead places after entry, with the count lines from it
// (an item's name comes first in the map's text, its first fields' texts
// right after it).
inline void entryText(const std::vector<XmlItemEntry> &entries, const XmlItemEntry &entry, std::size_t ahead,
                      const char *XmlItemEntry::*text = &XmlItemEntry::nameBytes, int count = 3)
{
    const std::size_t at = std::size_t(&entry - entries.data()) + ahead;
    if (at < entries.size() && entries[at].*text)
        lines(entries[at].*text, count);
}

// For a walk over the entries of one kind, in order: while the walk reads one,
// the next of the kind comes into the cache, its node with the nodeLines
// lines after it and its ID's text with the textLines lines after it.
class NextOfKind {
public:
    NextOfKind(const std::vector<XmlItemEntry> &entries, std::string_view name, int nodeLines, int textLines)
        : m_ahead(entries.data()), m_end(entries.data() + entries.size()), m_name(name), m_nodeLines(nodeLines),
          m_textLines(textLines)
    {}

    // The walk reads entry, one of the kind.
    void reading(const XmlItemEntry &entry)
    {
        if (m_ahead > &entry)
            return;
        for (m_ahead = &entry + 1; m_ahead < m_end && !m_ahead->nameIs(m_name);)
            ++m_ahead;
        if (m_ahead == m_end)
            return;
        node(m_ahead->item, m_nodeLines);
        if (m_ahead->idText)
            lines(m_ahead->idText, m_textLines);
    }

private:
    const XmlItemEntry *m_ahead;
    const XmlItemEntry *const m_end;
    const std::string_view m_name;
    const int m_nodeLines, m_textLines;
};

} // namespace prefetch
