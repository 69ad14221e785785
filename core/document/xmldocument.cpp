#include "core/document/xmldocument.h"

#include "core/document/bytescan.h"
#include "core/document/fieldtext.h"
#include "core/document/prefetch.h"
#include "core/document/xmlcommon.h"
#include "core/document/xmlwriter.h"
#include "core/platform/cp1252.h"
#include "core/platform/processors.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

using namespace xmldoc;

// Whitespace pcdata is kept so that the layout of the file survives a round
// trip; the document-level whitespace is not (pugixml drops it), the writer
// puts every top-level node on a line of its own instead.
constexpr unsigned kParseFlags = pugi::parse_default | pugi::parse_ws_pcdata | pugi::parse_declaration
                                 | pugi::parse_comments | pugi::parse_pi | pugi::parse_doctype;

bool isBlankOrControl(unsigned char c)
{
    return c <= 32;
}

bool isWhitespaceOnly(const char *s)
{
    for (; *s; ++s)
        if (*s != ' ' && *s != '\t' && *s != '\n' && *s != '\r')
            return false;
    return true;
}

bool isTextNode(pugi::xml_node n)
{
    return n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata;
}

bool isWhitespaceNode(pugi::xml_node n)
{
    return n.type() == pugi::node_pcdata && isWhitespaceOnly(n.value());
}

bool hasElementChild(pugi::xml_node n)
{
    for (pugi::xml_node c = n.first_child(); handleOf(c); c = c.next_sibling())
        if (c.type() == pugi::node_element)
            return true;
    return false;
}

// The element's own text in UTF-8: its text children joined; the whitespace
// that only lays out child elements does not count.
std::string ownText(pugi::xml_node n)
{
    pugi::xml_node first = n.first_child();
    if (first && !first.next_sibling() && isTextNode(first))
        return first.value();
    const bool elements = hasElementChild(n);
    std::string text;
    for (pugi::xml_node c = first; c; c = c.next_sibling()) {
        if (!isTextNode(c) || (elements && isWhitespaceNode(c)))
            continue;
        text += c.value();
    }
    return text;
}

// Hands the pieces of ownText(n) to f in order, without joining them.
template <typename F> void eachOwnTextPiece(pugi::xml_node n, F f)
{
    pugi::xml_node first = n.first_child();
    if (first && !first.next_sibling() && isTextNode(first)) {
        f(std::string_view(first.value()));
        return;
    }
    const bool elements = hasElementChild(n);
    for (pugi::xml_node c = first; c; c = c.next_sibling())
        if (isTextNode(c) && !(elements && isWhitespaceNode(c)))
            f(std::string_view(c.value()));
}

// FNV-1a over the bytes, one piece after another.
struct ByteHash {
    uint64_t h = 0xcbf29ce484222325ull;
    void add(std::string_view bytes)
    {
        for (const char c : bytes)
            h = (h ^ uint8_t(c)) * 0x100000001b3ull;
    }
    // Mixed so that the low bits, which pick a slot, depend on every byte.
    uint64_t value() const
    {
        uint64_t x = h;
        x ^= x >> 33;
        x *= 0xff51afd7ed558ccdull;
        x ^= x >> 33;
        x *= 0xc4ceb9fe1a85ec53ull;
        x ^= x >> 33;
        return x;
    }
};

pugi::xml_node firstElement(pugi::xml_node parent, const char *name)
{
    // The name first: text nodes, most siblings, have the empty one, so their
    // type need not be asked.
    for (pugi::xml_node c = parent.first_child(); handleOf(c); c = c.next_sibling()) {
        const char *n = c.name();
        if (n[0] == name[0] && std::strcmp(n, name) == 0 && c.type() == pugi::node_element)
            return c;
    }
    return pugi::xml_node();
}

// The name as a QString, made once per thread for each of the few names a
// map uses and shared after: the lists ask every item for its name.
QString sharedName(const char *name)
{
    struct Entry {
        std::string key;
        QString value;
    };
    thread_local std::array<Entry, 256> names;
    size_t hash = 0;
    const char *p = name;
    for (; *p; ++p)
        hash = hash * 31 + static_cast<unsigned char>(*p);
    const size_t length = size_t(p - name);
    if (length == 0)
        return QString::fromUtf8(name);
    Entry &e = names[(hash ^ (hash >> 8)) & 255];
    if (e.key.size() != length || std::memcmp(e.key.data(), name, length) != 0) {
        e.key.assign(name, length);
        e.value = QString::fromUtf8(name, qsizetype(length));
    }
    return e.value;
}

// A node's value as a QString. Most are short and ASCII (numbers, IDs,
// names), widened in place without the general decoder.
QString valueText(const char *v)
{
    size_t n = 0;
    unsigned bits = 0;
    for (; n < 32 && v[n]; ++n)
        bits |= static_cast<unsigned char>(v[n]);
    if (n == 0 || v[n] || bits >= 0x80)
        return QString::fromUtf8(v);
    QString s(qsizetype(n), Qt::Uninitialized);
    char16_t *o = reinterpret_cast<char16_t *>(s.data());
    for (size_t i = 0; i < n; ++i)
        o[i] = static_cast<unsigned char>(v[i]);
    return s;
}

int depthOf(pugi::xml_node n)
{
    int depth = 0;
    for (pugi::xml_node p = n.parent(); p && p.type() != pugi::node_document; p = p.parent())
        ++depth;
    return depth;
}

std::string lineIndent(int tabs)
{
    // Built in place: "\n" + std::string(...) trips GCC 12's -Wrestrict at -O3.
    std::string indent(static_cast<size_t>(tabs) + 1, '\t');
    indent[0] = '\n';
    return indent;
}

bool equalsNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z')
            x = char(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = char(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    return true;
}

// The encoding named by the XML declaration at the start of the text; ""
// when there is no declaration or it names none.
std::string declaredEncoding(std::string_view text)
{
    if (text.size() < 6 || text.substr(0, 5) != "<?xml" || !isBlankOrControl(text[5]))
        return {};
    const size_t end = text.find("?>");
    const std::string_view decl = text.substr(0, end == std::string_view::npos ? text.size() : end);
    const size_t at = decl.find("encoding");
    if (at == std::string_view::npos)
        return {};
    size_t i = at + 8;
    while (i < decl.size() && isBlankOrControl(decl[i]))
        ++i;
    if (i >= decl.size() || decl[i] != '=')
        return {};
    ++i;
    while (i < decl.size() && isBlankOrControl(decl[i]))
        ++i;
    if (i >= decl.size() || (decl[i] != '"' && decl[i] != '\''))
        return {};
    const char quote = decl[i++];
    const size_t close = decl.find(quote, i);
    if (close == std::string_view::npos)
        return {};
    return std::string(decl.substr(i, close - i));
}

// The first byte at or after i that is NUL or, when high, above 0x7F; size
// when there is none. 64 bytes at a time: maps are mostly ASCII.
size_t nextStop(const char *data, size_t i, size_t size, bool high)
{
    using bytescan::Chunk;
    if (high)
        while (size - i >= 64 && !bytescan::any64(data + i, [](const Chunk &c) { return c.zeroOrHigh(0); }))
            i += 64;
    else
        while (size - i >= 64 && !bytescan::any64(data + i, [](const Chunk &c) { return c.equal(0, 0); }))
            i += 64;
    for (; i < size; ++i) {
        const auto c = static_cast<unsigned char>(data[i]);
        if (c == 0 || (high && c >= 0x80))
            return i;
    }
    return size;
}

bool isValidUtf8(const char *data, size_t size)
{
    auto s = reinterpret_cast<const unsigned char *>(data);
    const auto end = s + size;
    while (s < end) {
        if (*s < 0x80) {
            ++s;
            continue;
        }
        const int len = utf8SequenceLength(s, end);
        if (len == 0)
            return false;
        s += len;
    }
    return true;
}

// The text in UTF-8 (Windows-1252 recoded when recode) in buffer, made in
// one pass that also looks for a NUL: on one, nul is its offset in data and
// the result is false. buffer's memory is written over when no one else
// holds it (a spare whose pages are already in), else a fresh one is made.
// The runs between the bytes that need a look are copied whole.
bool parserBuffer(const char *data, size_t size, bool recode, QByteArray &buffer, ptrdiff_t &nul)
{
    const auto &table = tables().utf8;
    nul = -1;
    if (!buffer.isDetached())
        buffer = QByteArray();
    // Room for a few recoded bytes; more is made when a text needs it. The
    // old bytes are of no use, so their size is not kept.
    constexpr size_t margin = 64;
    auto makeRoom = [&buffer](size_t used, size_t room) {
        buffer.truncate(qsizetype(used));
        if (size_t(buffer.capacity()) < room)
            buffer.reserve(qsizetype(room));
        buffer.resize(buffer.capacity()); // not filled: only what is written
        return size_t(buffer.size());
    };
    size_t capacity = makeRoom(0, size + (recode ? size / 64 : 0) + margin);
    size_t used = 0;
    size_t i = 0;
    while (i < size) {
        const size_t stop = nextStop(data, i, size, recode);
        // What is left can only grow by a recoded byte's three for one.
        if (used + (stop - i) + 3 + margin > capacity) {
            const size_t rest = size - i;
            capacity = makeRoom(used, used + rest + rest / 8 + 3 * margin);
        }
        char *out = buffer.data();
        std::memcpy(out + used, data + i, stop - i);
        used += stop - i;
        i = stop;
        if (i == size)
            break;
        const auto c = static_cast<unsigned char>(data[i]);
        if (c == 0) {
            nul = ptrdiff_t(i);
            buffer = QByteArray();
            return false;
        }
        ++i;
        const auto &e = table[c - 0x80];
        for (int k = 1; k <= e[0]; ++k)
            out[used++] = e[k];
    }
    buffer.truncate(qsizetype(used));
    return true;
}

// Line and column (both from 1, the column in characters) of the byte of
// the parser's buffer at offset. The buffer is the body re-coded to UTF-8, so
// a high byte of a Windows-1252 body counts as its UTF-8 length.
std::pair<int, int> positionOf(const char *body, size_t size, bool utf8, ptrdiff_t offset)
{
    int line = 1, column = 1;
    ptrdiff_t pos = 0;
    for (size_t i = 0; i < size && pos < offset; ++i) {
        const unsigned char c = static_cast<unsigned char>(body[i]);
        if (c == '\n' || (c == '\r' && !(i + 1 < size && body[i + 1] == '\n'))) {
            ++line;
            column = 1;
        } else if (c != '\r' && (!utf8 || (c & 0xC0) != 0x80)) {
            ++column;
        }
        pos += (!utf8 && c >= 0x80) ? tables().utf8[c - 0x80][0] : 1;
    }
    return {line, column};
}

} // namespace

// ---------------------------------------------------------------- errors

XmlParseError::XmlParseError(const QString &reason, int line, int column)
    : std::runtime_error(QStringLiteral("%1 (line %2, column %3)").arg(reason).arg(line).arg(column).toStdString()),
      m_reason(reason), m_line(line), m_column(column)
{}

QString XmlParseError::message() const
{
    return QStringLiteral("%1 (line %2, column %3)").arg(m_reason).arg(m_line).arg(m_column);
}

// ---------------------------------------------------------------- document

struct XmlDocument::Impl {
    QByteArray pending;
    // Memory the next parse may write its UTF-8 text into (see setXml).
    QByteArray spare;
    // The text pugixml parsed in place: the tree's names and texts point
    // into it, so it lives exactly as long as the tree.
    QByteArray parsed;
    pugi::xml_document doc;
    bool active = false;
    bool utf8 = false;
    bool bom = false;
    // The size of the text parsed last: what a save is expected to write.
    qsizetype textSize = 0;
    std::function<void()> callback;

    // The undo record: every node inserted or taken out since the mark, in
    // order. Taken-out nodes wait in `kept`, an element beside the root that
    // nothing reads or writes, so undo can move them back where they stood.
    struct Change {
        pugi::xml_node_struct *node;
        pugi::xml_node_struct *parent; // null: the node was inserted
        pugi::xml_node_struct *before; // the sibling it stood before; null: last
    };
    bool recording = false;
    std::vector<Change> changes;
    pugi::xml_node kept;

    // Items (root children with an ID child) by a hash of element name and ID
    // text: one open-addressed table of (hash, node), no key string kept, as a
    // map's hundred thousand items made two strings each. Built on the first
    // look-up and kept exact by every change made through XmlNode; a hit is
    // checked against the node itself.
    struct Slot {
        uint64_t hash;
        pugi::xml_node_struct *node; // null: empty; tombstone(): taken out
    };
    bool indexBuilt = false;
    std::vector<Slot> table; // a power of two long
    size_t tableUsed = 0;    // nodes and tombstones

    pugi::xml_node root() const { return doc.document_element(); }

    // The tree and the text it points into.
    void dropTree()
    {
        doc.reset(); // takes the record's store along
        parsed = QByteArray();
    }

    void close()
    {
        dropTree();
        spare = QByteArray();
        active = false;
        dropIndex();
        dropEntries();
        changes.clear();
        kept = pugi::xml_node();
        recording = false;
    }

    void forgetRecord()
    {
        changes.clear();
        if (kept)
            doc.remove_child(kept);
        kept = pugi::xml_node();
    }

    void inserted(pugi::xml_node n)
    {
        if (recording && n)
            changes.push_back({n.internal_object(), nullptr, nullptr});
    }

    // Takes child out of parent: kept for undo while a record runs, freed
    // otherwise.
    void take(pugi::xml_node parent, pugi::xml_node child)
    {
        if (!recording) {
            parent.remove_child(child);
            return;
        }
        if (!kept)
            kept = doc.append_child(pugi::node_element);
        changes.push_back({child.internal_object(), parent.internal_object(), child.next_sibling().internal_object()});
        kept.append_move(child);
    }

    // The item (child of the root) that holds n or is n; null when n lies
    // outside the root's children.
    pugi::xml_node itemOf(pugi::xml_node n) const
    {
        const pugi::xml_node r = root();
        for (; n; n = n.parent())
            if (n.parent() == r)
                return n;
        return pugi::xml_node();
    }

    // Back to the state at the mark, newest change first: each step finds
    // the tree as it was right after that change. The item index stays: the
    // item a step touches is indexed again right after it (a command changes
    // a few of a map's many thousand), unless a change lay outside the items.
    void undoRecord()
    {
        const pugi::xml_node r = root();
        bool keepIndex = indexBuilt && r;
        for (auto it = changes.rbegin(); it != changes.rend(); ++it) {
            const pugi::xml_node n(it->node);
            entriesTouched(it->parent ? pugi::xml_node(it->parent) : n.parent());
            if (!it->parent) {
                pugi::xml_node parent = n.parent();
                if (keepIndex && parent == r) {
                    // An item leaves (and is freed): out of the index first.
                    unindex(n);
                    parent.remove_child(n);
                    continue;
                }
                const pugi::xml_node item = keepIndex ? itemOf(parent) : pugi::xml_node();
                keepIndex = keepIndex && item;
                const KeyBefore before = keyBefore(item);
                parent.remove_child(n);
                if (keepIndex)
                    rekey(before);
                continue;
            }
            pugi::xml_node parent(it->parent);
            const pugi::xml_node before(it->before);
            // Back into the root, n is an item no index holds (it left it when
            // it was taken out).
            const pugi::xml_node item = keepIndex && parent != r ? itemOf(parent) : pugi::xml_node();
            keepIndex = keepIndex && (parent == r || item);
            const KeyBefore key = keyBefore(item);
            if (before)
                parent.insert_move_before(n, before);
            else
                parent.append_move(n);
            if (keepIndex) {
                if (parent == r)
                    addToIndex(n);
                else
                    rekey(key);
            }
        }
        forgetRecord();
        if (!keepIndex)
            dropIndex();
    }

    void dropIndex()
    {
        indexBuilt = false;
        table = {};
        tableUsed = 0;
    }

    static pugi::xml_node_struct *tombstone()
    {
        static pugi::xml_node_struct *const mark = reinterpret_cast<pugi::xml_node_struct *>(&tableMark);
        return mark;
    }
    static inline char tableMark = 0;

    // The hash of the key of an item with that element name and ID child.
    static uint64_t hashOfKey(std::string_view name, pugi::xml_node id)
    {
        ByteHash h;
        h.add(name);
        h.add(std::string_view("\x01", 1));
        eachOwnTextPiece(id, [&](std::string_view piece) { h.add(piece); });
        return XmlDocument::s_collidingItemHashes ? 0 : h.value();
    }

    // The hash of the item's key, false when it has none (no ID child).
    static bool itemHash(pugi::xml_node item, uint64_t &hash)
    {
        if (item.type() != pugi::node_element)
            return false;
        const pugi::xml_node id = firstElement(item, "ID");
        if (!id)
            return false;
        hash = hashOfKey(item.name(), id);
        return true;
    }

    static uint64_t keyHash(std::string_view name, std::string_view id)
    {
        ByteHash h;
        h.add(name);
        h.add(std::string_view("\x01", 1));
        h.add(id);
        return XmlDocument::s_collidingItemHashes ? 0 : h.value();
    }

    // Whether the item's key is exactly name and id.
    static bool hasKey(pugi::xml_node item, std::string_view name, std::string_view id)
    {
        if (item.type() != pugi::node_element || name != std::string_view(item.name()))
            return false;
        const pugi::xml_node idNode = firstElement(item, "ID");
        if (!idNode)
            return false;
        bool same = true;
        eachOwnTextPiece(idNode, [&](std::string_view piece) {
            same = same && id.substr(0, piece.size()) == piece;
            if (same)
                id.remove_prefix(piece.size());
        });
        return same && id.empty();
    }

    size_t slotMask() const { return table.size() - 1; }

    void placeSlot(uint64_t hash, pugi::xml_node_struct *node)
    {
        size_t i = size_t(hash) & slotMask();
        while (table[i].node && table[i].node != tombstone())
            i = (i + 1) & slotMask();
        if (!table[i].node)
            ++tableUsed;
        table[i] = {hash, node};
    }

    // A table of at least twice the table the given nodes need.
    void resizeSlots(size_t nodes)
    {
        size_t size = 16;
        while (size < 2 * nodes + 2)
            size *= 2;
        std::vector<Slot> old = std::exchange(table, std::vector<Slot>(size, Slot{0, nullptr}));
        tableUsed = 0;
        for (const Slot &s : old)
            if (s.node && s.node != tombstone())
                placeSlot(s.hash, s.node);
    }

    void addToIndex(pugi::xml_node item)
    {
        uint64_t hash;
        if (!itemHash(item, hash))
            return;
        if (2 * (tableUsed + 1) > table.size()) {
            size_t live = 0;
            for (const Slot &s : table)
                live += s.node && s.node != tombstone();
            resizeSlots(live + 1);
        }
        placeSlot(hash, item.internal_object());
    }

    // Takes the item out under the hash it was indexed with; an edit through
    // raw() can have changed that, so a miss looks at every slot.
    void unindex(pugi::xml_node_struct *item, uint64_t hash)
    {
        if (table.empty())
            return;
        for (size_t i = size_t(hash) & slotMask(); table[i].node; i = (i + 1) & slotMask())
            if (table[i].node == item && table[i].hash == hash) {
                table[i].node = tombstone();
                return;
            }
        for (Slot &s : table)
            if (s.node == item)
                s.node = tombstone();
    }

    // Takes out an item whose key is still the one it was indexed with.
    void unindex(pugi::xml_node item)
    {
        uint64_t hash;
        if (indexBuilt && itemHash(item, hash))
            unindex(item.internal_object(), hash);
    }

    void buildIndex()
    {
        dropIndex();
        const std::shared_ptr<const std::vector<XmlItemEntry>> items = itemEntries();
        resizeSlots(items->size());
        for (const XmlItemEntry &e : *items)
            if (handleOf(e.id))
                placeSlot(e.keyHash, e.item.internal_object());
        indexBuilt = true;
    }

    // The root's element children with their fields. A change inside items
    // marks those items, whose entries are read again when the list is next
    // asked for; a change at the root's own level, or in more items than a
    // command touches, drops the list (new text and closing too).
    std::shared_ptr<std::vector<XmlItemEntry>> entries;
    std::vector<pugi::xml_node_struct *> touchedItems;
    static constexpr size_t kTouchedItemsKept = 256;

    void dropEntries()
    {
        entries.reset();
        touchedItems.clear();
    }

    // Before or after a change of n's content or children.
    void entriesTouched(pugi::xml_node n)
    {
        if (!entries)
            return;
        const pugi::xml_node item = handleOf(n) && n != root() ? itemOf(n) : pugi::xml_node();
        if (!item || touchedItems.size() >= kTouchedItemsKept) {
            dropEntries();
            return;
        }
        if (touchedItems.empty() || touchedItems.back() != item.internal_object())
            touchedItems.push_back(item.internal_object());
    }

    std::shared_ptr<const std::vector<XmlItemEntry>> itemEntries()
    {
        if (!entries) {
            entries = std::make_shared<std::vector<XmlItemEntry>>(readEntries());
        } else if (!touchedItems.empty()) {
            // A list still held elsewhere stays as it was handed out.
            if (entries.use_count() > 1)
                entries = std::make_shared<std::vector<XmlItemEntry>>(*entries);
            std::sort(touchedItems.begin(), touchedItems.end());
            for (XmlItemEntry &e : *entries)
                if (std::binary_search(touchedItems.begin(), touchedItems.end(), e.item.internal_object()))
                    e = readEntry(e.item);
            touchedItems.clear();
        }
        return entries;
    }

    std::vector<XmlItemEntry> readEntries() const
    {
        std::vector<XmlItemEntry> items;
        if (!active)
            return items;
        // Room for an item of every 128 bytes of the text the map was read
        // from: no copy of the list as it grows on a real map, and the pages
        // of the room not taken are never touched, so they cost no memory.
        items.reserve(size_t(textSize) / 128);
        // While an item is read, the next one's node, first fields and name
        // come into the cache, and the node after it (whose place the next
        // one's node, already there, tells).
        pugi::xml_node c = root().first_child();
        pugi::xml_node next = handleOf(c) ? c.next_sibling() : pugi::xml_node();
        prefetch::node(next);
        while (handleOf(c)) {
            pugi::xml_node after;
            if (handleOf(next)) {
                after = next.next_sibling();
                prefetch::node(after);
                prefetch::node(next.first_child(), 4);
                prefetch::lines(next.name(), 3);
            }
            if (c.type() == pugi::node_element)
                items.push_back(readEntry(c));
            c = next;
            next = after;
        }
        return items;
    }

    static XmlItemEntry readEntry(pugi::xml_node c)
    {
        XmlItemEntry e;
        e.item = c;
        const std::string_view name(c.name());
        e.namePrefix = XmlItemEntry::prefixOf(name);
        e.nameLength = static_cast<uint32_t>(name.size());
        e.nameBytes = name.data();
        // The first element of each name counts, as firstElement finds it.
        int missing = 3;
        for (pugi::xml_node f = c.first_child(); handleOf(f) && missing > 0; f = f.next_sibling()) {
            const char *n = f.name();
            pugi::xml_node *field = n[0] == 'I' && std::strcmp(n, "ID") == 0        ? &e.id
                                    : n[0] == 'N' && std::strcmp(n, "NAME") == 0    ? &e.name
                                    : n[0] == 'T' && std::strcmp(n, "TYPE_ID") == 0 ? &e.type
                                                                                    : nullptr;
            if (field && !handleOf(*field) && f.type() == pugi::node_element) {
                *field = f;
                --missing;
            }
        }
        e.idText = fields::singleText(e.id);
        e.nameText = fields::singleText(e.name);
        e.typeText = fields::singleText(e.type);
        if (handleOf(e.id))
            e.keyHash = hashOfKey(name, e.id);
        return e;
    }

    // The key an item had before a change that can alter it: taken before
    // the change, so that the item is found under it after.
    struct KeyBefore {
        pugi::xml_node item; // null: the change alters no item's key
        bool had = false;
        uint64_t hash = 0;
    };
    KeyBefore keyBefore(pugi::xml_node item) const
    {
        KeyBefore k;
        if (!indexBuilt || !item)
            return k;
        k.item = item;
        k.had = itemHash(item, k.hash);
        return k;
    }
    void rekey(const KeyBefore &k)
    {
        if (!indexBuilt || !k.item)
            return;
        if (k.had)
            unindex(k.item.internal_object(), k.hash);
        addToIndex(k.item);
    }

    // The item whose key a change of n's children or text can alter: n when it
    // is an item, its item when n is an item's ID.
    pugi::xml_node keyHolder(pugi::xml_node n) const
    {
        if (!indexBuilt || !n)
            return pugi::xml_node();
        const pugi::xml_node r = root();
        if (n == r)
            return pugi::xml_node();
        const pugi::xml_node p = n.parent();
        if (p == r)
            return n;
        if (p && p.parent() == r && std::strcmp(n.name(), "ID") == 0)
            return p;
        return pugi::xml_node();
    }

    // Before child (of this name, an element or not) is added to parent or
    // leaves it. Only an ID child decides an item's key: the many other
    // children an apply adds or removes leave the index as it is.
    KeyBefore keyBeforeChildChange(pugi::xml_node parent, bool childIsId) const
    {
        if (!indexBuilt || !parent)
            return {};
        const pugi::xml_node r = root();
        if (parent != r && parent.parent() == r && !childIsId)
            return {};
        return keyBefore(keyHolder(parent));
    }

    // After child was inserted into parent.
    void indexInserted(pugi::xml_node parent, pugi::xml_node child, const KeyBefore &before)
    {
        if (indexBuilt && parent == root())
            addToIndex(child);
        else
            rekey(before);
    }

    // The item for name and id, first in document order; null when none.
    // Stale is set when entries of this hash no longer match their node.
    pugi::xml_node lookUp(std::string_view name, std::string_view id, bool &stale) const
    {
        const uint64_t hash = keyHash(name, id);
        const pugi::xml_node r = root();
        pugi::xml_node_struct *single = nullptr;
        std::vector<pugi::xml_node_struct *> more;
        for (size_t i = size_t(hash) & slotMask(); table[i].node; i = (i + 1) & slotMask()) {
            const Slot &s = table[i];
            if (s.node == tombstone() || s.hash != hash)
                continue;
            // Validate the hit: an edit through raw() can leave the index behind.
            const pugi::xml_node n(s.node);
            uint64_t now;
            if (n.parent() != r || !itemHash(n, now) || now != hash) {
                stale = true;
                continue;
            }
            if (!hasKey(n, name, id))
                continue; // another key of the same hash
            if (!single)
                single = s.node;
            else
                more.push_back(s.node);
        }
        if (!single || more.empty())
            return pugi::xml_node(single);
        // Same name and ID twice: the first in document order wins.
        more.push_back(single);
        for (pugi::xml_node c = r.first_child(); c; c = c.next_sibling())
            if (std::find(more.begin(), more.end(), c.internal_object()) != more.end())
                return c;
        return pugi::xml_node();
    }

    // After a change of changed's content or children (null: anywhere).
    void fire(pugi::xml_node changed)
    {
        entriesTouched(changed);
        if (callback)
            callback();
    }

    void parse();

    QByteArray write(bool dropBlankLines) const
    {
        QByteArray bytes;
        {
            Writer writer(bytes, textSize + textSize / 8, !utf8, dropBlankLines);
            writeInto(writer);
        }
        return bytes;
    }

    void writeInto(Writer &writer) const { writer.document(doc, kept, bom); }
};

void XmlDocument::Impl::parse()
{
    const char *data = pending.constData();
    size_t size = static_cast<size_t>(pending.size());
    bom = size >= 3 && std::memcmp(data, "\xEF\xBB\xBF", 3) == 0;
    if (bom) {
        data += 3;
        size -= 3;
    }
    const std::string declared = declaredEncoding(std::string_view(data, size));
    utf8 = bom || equalsNoCase(declared, "utf-8") || equalsNoCase(declared, "utf8");
    // A file that says UTF-8 but is not is read as the level editor's own code
    // page and written back the same, rather than refused or mangled.
    if (utf8 && !isValidUtf8(data, size))
        utf8 = false;

    // The parser works in UTF-8 in place, in the spare's memory when it was
    // given one.
    ptrdiff_t nul = -1;
    QByteArray buffer = std::exchange(spare, QByteArray());
    bool made;
    try {
        made = parserBuffer(data, size, !utf8, buffer, nul);
    } catch (const std::bad_alloc &) {
        throw XmlParseError(QStringLiteral("Out of memory"), 1, 1);
    }
    if (!made) {
        size_t utf8Offset = static_cast<size_t>(nul);
        if (!utf8)
            for (ptrdiff_t i = 0; i < nul; ++i)
                if (static_cast<unsigned char>(data[i]) >= 0x80)
                    utf8Offset += static_cast<size_t>(tables().utf8[static_cast<unsigned char>(data[i]) - 0x80][0]) - 1;
        const auto [line, column] = positionOf(data, size, utf8, static_cast<ptrdiff_t>(utf8Offset));
        throw XmlParseError(QStringLiteral("Invalid character (code 0) in the text"), line, column);
    }

    parsed = std::move(buffer);
    const pugi::xml_parse_result result =
        doc.load_buffer_inplace(parsed.data(), size_t(parsed.size()), kParseFlags, pugi::encoding_utf8);
    if (!result) {
        const auto [line, column] = positionOf(data, size, utf8, result.offset);
        dropTree();
        throw XmlParseError(QString::fromUtf8(result.description()), line, column);
    }
    // pugixml accepts several top-level elements; an XML document has one.
    const pugi::xml_node r = doc.document_element();
    for (pugi::xml_node n = r.next_sibling(); n; n = n.next_sibling()) {
        if (n.type() != pugi::node_element)
            continue;
        const ptrdiff_t off = n.offset_debug();
        const auto [line, column] = positionOf(data, size, utf8, off < 0 ? 0 : off);
        dropTree();
        throw XmlParseError(QStringLiteral("Only one top level element is allowed in an XML document"), line, column);
    }
    active = true;
    // The tree holds everything now; the text would only double the memory.
    textSize = pending.size();
    pending = QByteArray();
}

XmlDocument::XmlDocument() : d(std::make_unique<Impl>())
{}

XmlDocument::~XmlDocument() = default;

void XmlDocument::setXml(const QByteArray &bytes)
{
    d->close();
    d->pending = bytes;
}

void XmlDocument::setXml(const QByteArray &bytes, QByteArray spare)
{
    setXml(bytes);
    d->spare = std::move(spare);
}

const QByteArray &XmlDocument::pendingXml() const
{
    return d->pending;
}

void XmlDocument::setActive(bool active)
{
    if (active == d->active)
        return;
    if (!active) {
        d->close();
        return;
    }
    d->dropIndex();
    d->dropEntries();
    d->parse();
}

bool XmlDocument::isActive() const
{
    return d->active;
}

QByteArray XmlDocument::xml() const
{
    if (!d->active)
        return d->pending;
    return d->write(false);
}

QByteArray XmlDocument::savedXml() const
{
    if (!d->active)
        return {};
    return d->write(true);
}

bool XmlDocument::writeSavedXml(const std::function<bool(const char *, qsizetype)> &sink, qsizetype pieceSize) const
{
    if (!d->active)
        return false;
    const qsizetype piece = std::max<qsizetype>(pieceSize, 1);
    // A large map's parts are made on helpers when there are processors to
    // spare.
    if (const int helpers = processors::helpersFor(d->textSize, 3); helpers > 0)
        return xmldoc::writeParts(d->doc, d->kept, d->bom, !d->utf8, 0, piece, helpers, sink);
    QByteArray buffer;
    Writer writer(buffer, std::min(d->textSize + d->textSize / 8, piece + piece / 4 + 4096), !d->utf8, true, &sink,
                  piece);
    d->writeInto(writer);
    return writer.finish();
}

XmlNode XmlDocument::documentElement()
{
    if (!d->active)
        return {};
    const pugi::xml_node r = d->root();
    return r ? XmlNode(this, r) : XmlNode();
}

void XmlDocument::copyFrom(const XmlDocument &other)
{
    if (&other == this)
        return;
    d->close();
    d->pending = other.d->pending;
    d->utf8 = other.d->utf8;
    d->bom = other.d->bom;
    d->textSize = other.d->textSize;
    d->active = other.d->active;
    if (other.d->active) {
        d->doc.reset(other.d->doc);
        // The other's undo record is none of this copy's text.
        if (other.d->kept)
            for (pugi::xml_node n = d->doc.document_element().next_sibling(); n; n = n.next_sibling())
                if (n.type() == pugi::node_element && !*n.name()) {
                    d->doc.remove_child(n);
                    break;
                }
    }
}

void XmlDocument::markUndoPoint()
{
    d->forgetRecord();
    d->recording = d->active;
}

bool XmlDocument::canUndo() const
{
    return d->recording;
}

bool XmlDocument::undoToMark()
{
    if (!d->recording)
        return false;
    d->undoRecord();
    return true;
}

void XmlDocument::swapContent(XmlDocument &other)
{
    if (&other == this)
        return;
    std::swap(d->callback, other.d->callback);
    std::swap(d, other.d);
}

XmlNode XmlDocument::findItem(const QString &elementName, const QString &id)
{
    if (!d->active || !d->root())
        return {};
    if (!d->indexBuilt)
        d->buildIndex();
    const QByteArray name = elementName.toUtf8();
    const QByteArray idText = id.toUtf8();
    const std::string_view name8(name.constData(), size_t(name.size()));
    const std::string_view id8(idText.constData(), size_t(idText.size()));
    for (int attempt = 0; attempt < 2; ++attempt) {
        bool stale = false;
        if (const pugi::xml_node n = d->lookUp(name8, id8, stale))
            return XmlNode(this, n);
        if (!stale)
            return {};
        // Something changed the tree past the document: the kept entries
        // are as old as the index.
        d->dropEntries();
        d->buildIndex();
    }
    return {};
}

QString XmlDocument::itemName(const XmlItemEntry &entry)
{
    if (entry.nameLength > sizeof entry.namePrefix)
        return sharedName(entry.nameBytes);
    char name[sizeof entry.namePrefix + 1] = {};
    std::memcpy(name, &entry.namePrefix, sizeof entry.namePrefix);
    return sharedName(name);
}

std::shared_ptr<const std::vector<XmlItemEntry>> XmlDocument::itemEntries()
{
    return d->itemEntries();
}

void XmlDocument::setChangeCallback(std::function<void()> callback)
{
    d->callback = std::move(callback);
}

QString XmlDocument::encoding() const
{
    return d->utf8 ? QStringLiteral("UTF-8") : QStringLiteral("windows-1252");
}

void XmlDocument::notifyChanged(bool structural)
{
    if (structural)
        d->dropIndex();
    d->fire(pugi::xml_node());
}

// ---------------------------------------------------------------- nodes

namespace {

QByteArray utf8Name(const QString &name)
{
    return name.toUtf8();
}

// Only a well-formed element name is ever written: anything else would make
// the saved file unreadable.
bool isXmlName(const QByteArray &name)
{
    if (name.isEmpty())
        return false;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        const bool start = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':' || c >= 0x80;
        const bool inside = start || (c >= '0' && c <= '9') || c == '-' || c == '.';
        if (!(i == 0 ? start : inside))
            return false;
    }
    return true;
}

// Puts a new node (made by make(parent, before)) on a line of its own,
// indented one TAB deeper than the parent, before `before` or, when that is
// null, before the parent's closing tag. note(node) hears of every node made.
template <typename Make, typename Note>
pugi::xml_node insertOnOwnLine(pugi::xml_node parent, pugi::xml_node before, Make make, Note note)
{
    const int depth = depthOf(parent);
    const std::string childIndent = lineIndent(depth + 1);
    auto layout = [&](pugi::xml_node at, const std::string &indent) {
        pugi::xml_node w =
            at ? parent.insert_child_before(pugi::node_pcdata, at) : parent.append_child(pugi::node_pcdata);
        w.set_value(indent.c_str());
        note(w);
    };
    if (before) {
        const pugi::xml_node prev = before.previous_sibling();
        const pugi::xml_node n = make(before);
        if (!n)
            return n;
        note(n);
        if (!(prev && isWhitespaceNode(prev) && std::strchr(prev.value(), '\n')))
            layout(n, childIndent);
        layout(before, childIndent);
        return n;
    }
    const pugi::xml_node last = parent.last_child();
    if (last && isWhitespaceNode(last) && std::strchr(last.value(), '\n')) {
        // The whitespace before the closing tag stays where it is.
        const pugi::xml_node n = make(last);
        if (!n)
            return n;
        note(n);
        layout(n, childIndent);
        return n;
    }
    const pugi::xml_node n = make(pugi::xml_node());
    if (!n)
        return n;
    note(n);
    layout(n, childIndent);
    layout(pugi::xml_node(), lineIndent(depth));
    return n;
}

} // namespace

QString XmlNode::nodeName() const
{
    return isNull() ? QString() : sharedName(m_node.name());
}

bool XmlNode::nameIs(const QString &name) const
{
    if (isNull())
        return false;
    const char *s = m_node.name();
    for (const QChar ch : name) {
        const char16_t c = ch.unicode();
        if (c >= 0x80)
            return QString::fromUtf8(m_node.name()) == name;
        // A NUL in name never matches: the node's name ends there.
        if (c == 0 || static_cast<unsigned char>(*s) != c)
            return false;
        ++s;
    }
    return *s == 0;
}

QString XmlNode::text() const
{
    if (isNull())
        return {};
    // Most elements hold one text or nothing: read it in place, no copy.
    const pugi::xml_node first = m_node.first_child();
    if (handleOf(first) && !handleOf(first.next_sibling()) && isTextNode(first))
        return valueText(first.value());
    return QString::fromStdString(ownText(m_node));
}

void XmlNode::setText(const QString &text)
{
    if (isNull() || !m_doc)
        return;
    auto *d = m_doc->d.get();
    const bool isRoot = m_node == d->root();
    const auto key = d->keyBefore(d->keyHolder(m_node));
    while (pugi::xml_node c = m_node.first_child()) {
        if (isRoot)
            d->unindex(c);
        d->take(m_node, c);
    }
    if (!text.isEmpty()) {
        pugi::xml_node t = m_node.append_child(pugi::node_pcdata);
        t.set_value(text.toUtf8().constData());
        d->inserted(t);
    }
    d->rekey(key);
    d->fire(m_node);
}

XmlNode XmlNode::child(const QString &name)
{
    if (XmlNode found = findChild(name))
        return found;
    return appendChild(name);
}

XmlNode XmlNode::findChild(const QString &name) const
{
    if (isNull())
        return {};
    // Element names are short and plain ASCII: converted on the stack, as the
    // lists look up several children of every item.
    char ascii[64];
    const qsizetype n = name.size();
    bool plain = n < qsizetype(sizeof ascii);
    for (qsizetype i = 0; plain && i < n; ++i) {
        const char16_t c = name.at(i).unicode();
        plain = c != 0 && c < 0x80;
        ascii[i] = static_cast<char>(c);
    }
    pugi::xml_node c;
    if (plain) {
        ascii[n] = 0;
        c = firstElement(m_node, ascii);
    } else {
        c = firstElement(m_node, utf8Name(name).constData());
    }
    return handleOf(c) ? XmlNode(m_doc, c) : XmlNode();
}

QString XmlNode::findChildText(const QString &name) const
{
    return findChild(name).text();
}

QList<XmlNode> XmlNode::children() const
{
    QList<XmlNode> list;
    if (isNull())
        return list;
    for (pugi::xml_node c = m_node.first_child(); handleOf(c); c = c.next_sibling())
        if (c.type() == pugi::node_element)
            list.append(XmlNode(m_doc, c));
    return list;
}

int XmlNode::childCount() const
{
    int count = 0;
    if (m_node)
        for (pugi::xml_node c = m_node.first_child(); handleOf(c); c = c.next_sibling())
            count += c.type() == pugi::node_element;
    return count;
}

bool XmlNode::hasChildNodes() const
{
    return m_node && hasElementChild(m_node);
}

XmlNode XmlNode::firstChild() const
{
    if (isNull())
        return {};
    for (pugi::xml_node c = m_node.first_child(); handleOf(c); c = c.next_sibling())
        if (c.type() == pugi::node_element)
            return XmlNode(m_doc, c);
    return {};
}

XmlNode XmlNode::nextSibling() const
{
    if (isNull())
        return {};
    for (pugi::xml_node c = m_node.next_sibling(); handleOf(c); c = c.next_sibling())
        if (c.type() == pugi::node_element)
            return XmlNode(m_doc, c);
    return {};
}

XmlNode XmlNode::previousSibling() const
{
    if (isNull())
        return {};
    for (pugi::xml_node c = m_node.previous_sibling(); handleOf(c); c = c.previous_sibling())
        if (c.type() == pugi::node_element)
            return XmlNode(m_doc, c);
    return {};
}

XmlNode XmlNode::parent() const
{
    if (isNull())
        return {};
    const pugi::xml_node p = m_node.parent();
    if (!p || p.type() != pugi::node_element)
        return {};
    return XmlNode(m_doc, p);
}

XmlNode XmlNode::appendChild(const QString &name)
{
    return insertBefore(name, XmlNode());
}

XmlNode XmlNode::appendCopy(const XmlNode &source)
{
    if (isNull() || !m_doc || source.isNull() || source.m_node.type() != pugi::node_element)
        return {};
    const pugi::xml_node src = source.m_node;
    pugi::xml_node parent = m_node;
    auto *d = m_doc->d.get();
    const auto key = d->keyBeforeChildChange(parent, std::strcmp(src.name(), "ID") == 0);
    const pugi::xml_node n = insertOnOwnLine(
        parent, pugi::xml_node(),
        [&](pugi::xml_node before) {
            return before ? parent.insert_copy_before(src, before) : parent.append_copy(src);
        },
        [d](pugi::xml_node made) { d->inserted(made); });
    if (!n)
        return {};
    m_doc->d->indexInserted(m_node, n, key);
    m_doc->d->fire(m_node);
    return XmlNode(m_doc, n);
}

XmlNode XmlNode::insertBefore(const QString &name, const XmlNode &before)
{
    const QByteArray n8 = utf8Name(name);
    if (isNull() || !m_doc || !isXmlName(n8))
        return {};
    pugi::xml_node parent = m_node;
    const pugi::xml_node at = (before.m_node && before.m_node.parent() == m_node) ? before.m_node : pugi::xml_node();
    auto *d = m_doc->d.get();
    const auto key = d->keyBeforeChildChange(parent, n8 == "ID");
    const pugi::xml_node n = insertOnOwnLine(
        parent, at,
        [&](pugi::xml_node b) {
            return b ? parent.insert_child_before(n8.constData(), b) : parent.append_child(n8.constData());
        },
        [d](pugi::xml_node made) { d->inserted(made); });
    if (!n)
        return {};
    m_doc->d->indexInserted(m_node, n, key);
    m_doc->d->fire(m_node);
    return XmlNode(m_doc, n);
}

void XmlNode::removeChild(const XmlNode &child)
{
    if (isNull() || !m_doc || child.isNull() || child.m_node.parent() != m_node)
        return;
    auto *d = m_doc->d.get();
    const pugi::xml_node c = child.m_node;
    if (m_node == d->root())
        d->unindex(c);
    // Whether the item's key can change, decided while the child is there.
    const auto key =
        d->keyBeforeChildChange(m_node, c.type() == pugi::node_element && std::strcmp(c.name(), "ID") == 0);
    const pugi::xml_node prev = c.previous_sibling();
    if (prev && isWhitespaceNode(prev))
        d->take(m_node, prev);
    d->take(m_node, c);
    // Nothing but layout left: the element becomes <X/>.
    bool onlyWhitespace = true;
    for (pugi::xml_node k = m_node.first_child(); k && onlyWhitespace; k = k.next_sibling())
        onlyWhitespace = isWhitespaceNode(k);
    if (onlyWhitespace)
        while (pugi::xml_node k = m_node.first_child())
            d->take(m_node, k);
    d->rekey(key);
    d->fire(m_node);
}
