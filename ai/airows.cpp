#include "ai/airows.h"

#include "core/document/elementnames.h"
#include "core/platform/cp1252.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace airows {

namespace {

// An element's name as plain bytes, to compare with the document's own.
struct RawName {
    explicit RawName(const QString &name) : bytes(name.toLatin1()) {}
    bool matches(pugi::xml_node n) const { return std::strcmp(n.name(), bytes.constData()) == 0; }
    QByteArray bytes;
};

// Fetches the items ahead of a walk over the root's children. The walk
// goes from node to node, each read only once the one before has come in
// from memory; a parsed document keeps its nodes in document order, so what
// comes next is fetched early: the item right after the node that follows
// this one (the whitespace that leads it), and, as items of one kind stand
// together and take the same room, those as far ahead as the last one was.
// A wrong guess costs nothing but the fetch.
class ItemPrefetch {
public:
    void reached(const XmlNode &item)
    {
        const pugi::xml_node node = item.raw();
        if (const pugi::xml_node after = node.next_sibling())
            fetch(address(after) + 64, 12);
        const std::uintptr_t here = address(node);
        const std::uintptr_t step = here - m_last;
        m_last = here;
        if (here > step && step < (1u << 16))
            for (std::uintptr_t k = 2; k <= 4; ++k)
                fetch(here + k * step - 64, 3);
    }

private:
    static std::uintptr_t address(pugi::xml_node n) { return reinterpret_cast<std::uintptr_t>(n.internal_object()); }
    static void fetch(std::uintptr_t from, int lines)
    {
        for (int line = 0; line < lines; ++line)
            __builtin_prefetch(reinterpret_cast<const void *>(from + 64 * std::uintptr_t(line)));
    }
    std::uintptr_t m_last = 0;
};

// XmlNode::text() of a child of the AI, made straight from the bytes for the
// usual one plain text: most are short and ASCII.
QString fieldText(const XmlNode &ai, pugi::xml_node field, const QString &name)
{
    const char *utf8 = singleText(field);
    if (!utf8)
        return ai.findChild(name).text();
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

} // namespace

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
    // A parsed element's children follow it in memory, and its name starts
    // its text: fetched together, not one node after the other.
    const char *at = reinterpret_cast<const char *>(node.internal_object());
    for (int line = 1; line <= 12; ++line)
        __builtin_prefetch(at + 64 * line);
    for (int line = 0; line < 4; ++line)
        __builtin_prefetch(node.name() + 64 * line);
    for (pugi::xml_node c = node.first_child(); c && missing > 0; c = c.next_sibling()) {
        if (c.type() != pugi::node_element)
            continue;
        if (id.matches(c))
            take(f.id, c);
        else if (name.matches(c))
            take(f.name, c);
        else if (type.matches(c))
            take(f.type, c);
        else if (withCounters && team.matches(c))
            take(f.team, c);
        else if (withCounters && state.matches(c))
            take(f.state, c);
    }
    return f;
}

const char *singleText(pugi::xml_node e)
{
    const pugi::xml_node first = e.first_child();
    if (!first || first.next_sibling())
        return nullptr;
    const pugi::xml_node_type type = first.type();
    return type == pugi::node_pcdata || type == pugi::node_cdata ? first.value() : nullptr;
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

Rows readRows(XmlNode root)
{
    // One walk over the items counts them and reads the texts of the AIs'
    // rows while each AI's nodes are at hand: on a large map every item
    // visited is a fetch from memory, a second walk would pay them again.
    Rows out;
    ItemPrefetch ahead;
    for (XmlNode item = root.firstChild(); item; item = item.nextSibling(), ++out.items) {
        ahead.reached(item);
        if (!item.nameIs(element::AI))
            continue;
        AiFields fields = findAiFields(item, false);
        out.rows.push_back({rowTexts(item, fields), out.items});
    }
    return out;
}

// ---------------------------------------------------------------------------
// The scan of the text
//
// The rows it gives are used only when the same text parses, so what the
// parser checks (every end tag closes the element open, names are well
// formed, nothing is left open) the scan takes as given; what it must follow
// itself is where each element starts and ends.

namespace {

// The parser's name characters (every byte beyond ASCII is a letter to
// it). A name the scan reads differently from the parser either fails the
// parse, or stops the scan at the byte after it.
struct NameBytes {
    bool start[256] = {};
    bool inside[256] = {};
    constexpr NameBytes()
    {
        for (int c = 0; c < 256; ++c) {
            start[c] = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':' || c >= 0x80;
            inside[c] = start[c] || (c >= '0' && c <= '9') || c == '-' || c == '.';
        }
    }
};
constexpr NameBytes kName;

const char *find(const char *from, const char *end, std::string_view what)
{
    if (end - from < qsizetype(what.size()))
        return nullptr;
    return static_cast<const char *>(memmem(from, size_t(end - from), what.data(), what.size()));
}

// Finds the '<' that start the tags, 64 bytes at a time: the texts between
// tags are mostly a few bytes of layout or a short value, so looking at
// every byte would branch on every one.
class TagFinder {
public:
    explicit TagFinder(const char *end) : m_end(end) {}

    // The first '<' from p on, or end.
    const char *next(const char *p)
    {
        while (true) {
            if (m_base && p >= m_base && p - m_base < 64) {
                const std::uint64_t left = m_mask & (~std::uint64_t(0) << (p - m_base));
                if (left)
                    return m_base + __builtin_ctzll(left);
                p = m_base + 64;
            }
            if (p >= m_end)
                return m_end;
            load(p);
        }
    }

private:
    void load(const char *at)
    {
        m_base = at;
        m_mask = 0;
        if (m_end - at >= 64) {
#if defined(__SSE2__)
            const __m128i lt = _mm_set1_epi8('<');
            for (int i = 0; i < 4; ++i) {
                const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(at + 16 * i));
                const auto bits = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, lt)));
                m_mask |= std::uint64_t(bits) << (16 * i);
            }
            return;
#endif
        }
        const qsizetype size = std::min<qsizetype>(m_end - at, 64);
        for (qsizetype i = 0; i < size; ++i)
            if (at[i] == '<')
                m_mask |= std::uint64_t(1) << i;
    }

    const char *m_base = nullptr;
    const char *const m_end;
    std::uint64_t m_mask = 0;
};

// After "<?": ends at the first "?>", which must also be the first one
// outside quotes. The parser reads an XML declaration's values as
// attributes, which a ">" of their own (as in "/>") would end earlier: the
// scan stops at one.
const char *instructionEnd(const char *p, const char *end)
{
    const char *stop = find(p, end, "?>");
    if (!stop)
        return nullptr;
    const bool declaration = stop - p >= 3 && (p[0] | 0x20) == 'x' && (p[1] | 0x20) == 'm' && (p[2] | 0x20) == 'l'
                             && (stop - p == 3 || !kName.inside[static_cast<unsigned char>(p[3])]);
    for (const char *q = p; q < stop; ++q) {
        if (declaration && *q == '>')
            return nullptr;
        if (*q != '"' && *q != '\'')
            continue;
        const auto *close = static_cast<const char *>(std::memchr(q + 1, *q, size_t(stop - q - 1)));
        if (!close)
            return nullptr;
        q = close;
    }
    return stop + 2;
}

// The text of field (0 ID, 1 NAME, 2 TYPE_ID) in a row.
QString &textOf(RowTexts &texts, int field)
{
    return field == 0 ? texts.id : field == 1 ? texts.name : texts.type;
}

// 0 ID, 1 NAME, 2 TYPE_ID, -1 any other name.
int fieldOf(const char *name, qsizetype size)
{
    switch (size) {
    case 2: return std::memcmp(name, "ID", 2) == 0 ? 0 : -1;
    case 4: return std::memcmp(name, "NAME", 4) == 0 ? 1 : -1;
    case 7: return std::memcmp(name, "TYPE_ID", 7) == 0 ? 2 : -1;
    default: return -1;
    }
}

std::optional<Scanned> scan(const char *p, const char *const end)
{
    Scanned out;
    TagFinder tags(end);
    // Elements open: 1 inside the root, 2 inside an item, 3 inside a field.
    int depth = 0;
    int items = 0;
    bool rootSeen = false;
    bool inAi = false;
    int found = 0;
    Row row;
    while (true) {
        p = tags.next(p);
        if (end - p < 2)
            return std::nullopt; // the root is never closed
        ++p;
        const auto c = static_cast<unsigned char>(*p);
        if (c == '/') {
            // An end tag holds its name and blanks only.
            while (p < end && *p != '>')
                ++p;
            if (p == end || depth == 0)
                return std::nullopt;
            ++p;
            if (--depth == 1 && inAi) {
                inAi = false;
                if (found != 7)
                    return std::nullopt; // a missing field: the walk creates it
                out.rows.rows.push_back(std::move(row));
            } else if (depth == 0) {
                out.rows.items = items;
                return out;
            }
            continue;
        }
        if (c == '!') {
            // Comments and CDATA sections hold no elements.
            const char *stop = nullptr;
            if (end - p >= 3 && p[1] == '-' && p[2] == '-')
                stop = find(p + 3, end, "-->");
            else if (end - p >= 8 && std::memcmp(p + 1, "[CDATA[", 7) == 0)
                stop = find(p + 8, end, "]]>");
            if (!stop)
                return std::nullopt;
            p = stop + 3;
            continue;
        }
        if (c == '?') {
            p = instructionEnd(p + 1, end);
            if (!p)
                return std::nullopt;
            continue;
        }
        if (!kName.start[c])
            return std::nullopt;
        const char *name = p;
        while (p < end && kName.inside[static_cast<unsigned char>(*p)])
            ++p;
        const qsizetype nameSize = p - name;
        bool empty = false;
        if (p < end && *p == '>') {
            ++p;
        } else if (end - p >= 2 && p[0] == '/' && p[1] == '>') {
            p += 2;
            empty = true;
        } else {
            return std::nullopt; // attributes, or no tag at all
        }
        if (depth == 0) {
            if (rootSeen)
                return std::nullopt;
            rootSeen = true;
            if (empty) {
                out.rows.items = 0;
                return out;
            }
        } else if (depth == 1) {
            ++items;
            if (nameSize == 2 && name[0] == 'A' && name[1] == 'I') {
                if (empty)
                    return std::nullopt; // no fields: the walk creates them
                inAi = true;
                found = 0;
                row = Row{};
                row.item = items - 1;
            }
        } else if (depth == 2 && inAi) {
            const int which = fieldOf(name, nameSize);
            if (which >= 0 && !(found & (1 << which))) {
                found |= 1 << which;
                QString &text = textOf(row.texts, which);
                // Nothing, or one plain text and then the field's end tag,
                // which the loop reads next.
                const char *stop = p;
                if (!empty) {
                    stop = tags.next(p);
                    if (end - stop < 2 || stop[1] != '/')
                        return std::nullopt;
                }
                bool ascii = true;
                for (const char *q = p; q < stop; ++q) {
                    const auto b = static_cast<unsigned char>(*q);
                    if (b == '&' || b == '\r' || b == 0)
                        return std::nullopt;
                    ascii = ascii && b < 0x80;
                }
                const qsizetype size = stop - p;
                if (size == 0)
                    text = QString::fromStdString(std::string()); // as XmlNode::text() of no text
                else if (ascii)
                    text = QString::fromLatin1(p, size);
                else
                    out.later.push_back({out.rows.rows.size(), which, QByteArray(p, size)});
                p = stop;
            }
        }
        if (!empty)
            ++depth;
    }
}

} // namespace

std::optional<Scanned> scanText(QByteArrayView text)
{
    const char *begin = text.data();
    const char *end = begin + text.size();
    if (text.size() >= 3 && std::memcmp(begin, "\xEF\xBB\xBF", 3) == 0)
        begin += 3;
    return scan(begin, end);
}

Rows finish(Scanned scanned, bool utf8)
{
    for (Scanned::Later &later : scanned.later) {
        textOf(scanned.rows.rows[later.row].texts, later.field) =
            utf8 ? QString::fromUtf8(later.bytes) : cp1252::decode(later.bytes);
    }
    return std::move(scanned.rows);
}

} // namespace airows
