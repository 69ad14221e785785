// The serialiser of the project document: pugixml's tree back to text.
// Internal to core/document.
#pragma once

#include "core/document/xmlcommon.h"
#include "core/platform/processors.h"

#include <QByteArray>
#include <pugixml.hpp>

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace xmldoc {

// Serialiser: pugixml's tree back to text, in the layout it was read in,
// with CR LF line ends and in the document's own encoding, in one pass.
// Appends into a QByteArray through a raw pointer: the writer makes
// millions of small appends, each of which would otherwise be a call.
class Buffer {
public:
    explicit Buffer(QByteArray &bytes, qsizetype expected) : m_bytes(bytes)
    {
        const qsizetype used = bytes.size();
        bytes.resize(used + expected + 4096);
        m_p = bytes.data() + used;
        m_end = bytes.data() + bytes.size();
    }
    ~Buffer() { m_bytes.resize(m_p - m_bytes.data()); }

    void append(const char *s, qsizetype n)
    {
        if (m_end - m_p < n)
            grow(n);
        std::memcpy(m_p, s, size_t(n));
        m_p += n;
    }
    void append(char c)
    {
        if (m_p == m_end)
            grow(1);
        *m_p++ = c;
    }
    // Copies bytes of s while plain[] says so; stops at the first other byte
    // (the terminating NUL is never plain) and leaves s pointing at it. The
    // cursor stays in a local: a store through char * could alias a member.
    void copyPlain(const char *&s, const bool *plain)
    {
        const char *in = s;
        char *p = m_p;
        for (;;) {
            char *const end = m_end;
            while (p != end) {
                const auto c = static_cast<unsigned char>(*in);
                if (!plain[c]) {
                    m_p = p;
                    s = in;
                    return;
                }
                *p++ = static_cast<char>(c);
                ++in;
            }
            m_p = p;
            grow(64);
            p = m_p;
        }
    }
    qsizetype size() const { return m_p - m_bytes.constData(); }
    const char *data() const { return m_bytes.constData(); }
    const char *cursor() const { return m_p; }
    void truncate(qsizetype n) { m_p = m_bytes.data() + n; }
    // Drops the first n bytes; the rest moves to the front.
    void dropFront(qsizetype n)
    {
        char *const base = m_bytes.data();
        std::memmove(base, base + n, size_t(m_p - base - n));
        m_p -= n;
    }
    char at(qsizetype i) const { return m_bytes.constData()[i]; }
    bool endsWith(const char (&two)[3]) const { return size() >= 2 && m_p[-2] == two[0] && m_p[-1] == two[1]; }

private:
    void grow(qsizetype n)
    {
        const qsizetype used = size();
        m_bytes.resize(std::max(m_bytes.size() * 2, used + n + 4096));
        m_p = m_bytes.data() + used;
        m_end = m_bytes.data() + m_bytes.size();
    }
    QByteArray &m_bytes;
    char *m_p;
    char *m_end;
};

// Where one part of the saved text ends and the next begins: in a text node
// among the root's children, just behind its last line feed.
struct Seam {
    pugi::xml_node text;
    size_t split;
};

class Writer {
public:
    // With dropBlankLines, what the writer gives is what the save's line
    // rules make of the text (projecttext::savedText): a line of nothing but
    // blanks and control characters is left out as it ends, and a CR in a
    // text ends its line as well, so no second pass over the text is needed.
    //
    // With a sink, the text is handed to it in pieces of about pieceSize
    // bytes, cut at line ends, and the buffer holds one piece.
    using Sink = std::function<bool(const char *, qsizetype)>;
    Writer(QByteArray &out, qsizetype expected, bool toCp1252, bool dropBlankLines, const Sink *sink = nullptr,
           qsizetype pieceSize = 0)
        : m_out(out, expected), m_recode(toCp1252), m_drop(dropBlankLines), m_lineStart(m_out.size()), m_sink(sink),
          m_pieceSize(pieceSize)
    {
        for (int c = 0; c < 256; ++c) {
            const bool high = c >= 0x80 && m_recode;
            m_plain[c] = !(c == '\n' || high || c == 0 || (c == '\r' && m_drop));
            m_textPlain[c] = m_plain[c] && c != '&' && c != '<' && c != '>';
            m_attrPlain[c] = m_plain[c] && c != '&' && c != '<' && c != '"' && c != '\t' && c != '\r';
        }
    }

    // The byte order mark before the document doc. It stands on a line of
    // its own when the root follows at once: sharing the root's line would
    // fail the root-line check.
    void byteOrderMark(pugi::xml_node doc)
    {
        raw("\xEF\xBB\xBF", 3);
        if (doc.first_child().type() == pugi::node_element)
            lineEnd();
    }

    // The text not yet handed over goes to the sink. False when the sink
    // refused a piece.
    bool finish()
    {
        if (m_sink && m_out.size() > 0)
            handOver(m_out.size());
        return !m_refused;
    }

    // The whole document, after a byte order mark when asked for. `skip` is
    // the undo record's store, which is no part of the text.
    void document(pugi::xml_node doc, pugi::xml_node skip, bool withByteOrderMark = false)
    {
        if (withByteOrderMark)
            byteOrderMark(doc);
        part(doc, skip, nullptr, nullptr);
    }

    // The part of the document from the seam `from` to the seam `to` (null:
    // its start, its end). Written one after the other into one buffer, the
    // parts between the seams make what document() makes; with blank lines
    // dropped, each can be written by a writer of its own, as a seam falls
    // where a line has just ended and nothing looks back past it.
    void part(pugi::xml_node doc, pugi::xml_node skip, const Seam *from, const Seam *to)
    {
        const pugi::xml_node root = documentElement(doc);
        pugi::xml_node n = doc.first_child();
        if (from) {
            escaped(from->text.value() + from->split, m_textPlain, false);
            if (!rootChildren(from->text.next_sibling(), to))
                return;
            rootEnd(root);
            lineEnd();
            n = root.next_sibling();
        }
        for (; n; n = n.next_sibling()) {
            if (n == skip)
                continue;
            if (n == root) {
                if (!rootChildren(rootStart(root), to))
                    return;
                rootEnd(root);
            } else {
                subtree(n);
            }
            lineEnd();
        }
    }

    static pugi::xml_node documentElement(pugi::xml_node doc)
    {
        for (pugi::xml_node n = doc.first_child(); n; n = n.next_sibling())
            if (n.type() == pugi::node_element)
                return n;
        return {};
    }

private:
    void raw(const char *s, qsizetype n) { m_out.append(s, n); }
    void raw(char c) { m_out.append(c); }

    // Ends the line: CR LF, or, when blank lines are dropped and this one is
    // blank, takes the line back instead.
    void lineEnd()
    {
        if (m_drop) {
            const char *p = m_out.data() + m_lineStart;
            const char *const end = m_out.cursor();
            while (p != end && static_cast<unsigned char>(*p) <= 32)
                ++p;
            if (p == end) {
                m_out.truncate(m_lineStart);
                return;
            }
        }
        raw("\r\n", 2);
        m_lineStart = m_out.size();
        // A piece ends before a line's CR LF, which stays, so what looks back
        // (a blank line dropped, the root's end tag, "]]>") still finds it.
        if (m_sink && m_lineStart >= m_pieceSize + 2)
            handOver(m_lineStart - 2);
    }

    void handOver(qsizetype n)
    {
        if (!m_refused && !(*m_sink)(m_out.data(), n))
            m_refused = true;
        m_out.dropFront(n);
        m_lineStart -= n;
    }

    // The root's start and end tags each stand alone on a whole line, with
    // no blank before or after them, so the saved file passes the root-line
    // check when it is opened again. (A file can pass that check on a nested
    // element's whole lines while its own root tags are indented.)
    // The start tag; gives the first child still to write.
    pugi::xml_node rootStart(pugi::xml_node root)
    {
        raw('<');
        put(root.name());
        attributes(root);
        raw('>');
        pugi::xml_node c = root.first_child();
        const char *s = c && c.type() == pugi::node_pcdata ? c.value() : "";
        while (*s == ' ' || *s == '\t')
            ++s;
        if (*s == '\n') {
            // Layout blanks behind the start tag go; its line ends there.
            escaped(s, m_textPlain, false);
            c = c.next_sibling();
        } else {
            lineEnd();
        }
        return c;
    }

    // False when the writing stopped at the seam `to`, after the text of its
    // line end.
    bool rootChildren(pugi::xml_node c, const Seam *to)
    {
        for (; c; c = c.next_sibling()) {
            if (to && c == to->text) {
                m_head.assign(c.value(), to->split);
                escaped(m_head.c_str(), m_textPlain, false);
                return false;
            }
            subtree(c);
        }
        return true;
    }

    void rootEnd(pugi::xml_node root)
    {
        const char *const name = root.name();
        // Layout blanks before the end tag go, and it starts a line.
        qsizetype i = m_out.size();
        while (i > 0 && (m_out.at(i - 1) == ' ' || m_out.at(i - 1) == '\t'))
            --i;
        if (i > 0 && m_out.at(i - 1) == '\n')
            m_out.truncate(i);
        else
            lineEnd();
        raw("</", 2);
        put(name);
        raw('>');
    }

    // Iterative, so a deeply nested file cannot exhaust the stack. The names
    // of the open elements wait on a stack for their end tags.
    void subtree(pugi::xml_node top)
    {
        const void *const topHandle = handleOf(top);
        pugi::xml_node n = top;
        pugi::xml_node next;
        m_names.clear();
        for (;;) {
            const pugi::xml_node_type type = n.type();
            if (type == pugi::node_element) {
                raw('<');
                const char *const name = n.name();
                put(name);
                if (handleOf(n.first_attribute()))
                    attributes(n);
                next = n.first_child();
                if (handleOf(next)) {
                    raw('>');
                    m_names.push_back(name);
                    n = next;
                    continue;
                }
                raw("/>", 2);
            } else {
                leaf(n, type);
            }
            // Close finished elements upwards until a sibling follows.
            while (handleOf(n) != topHandle && !handleOf(next = n.next_sibling())) {
                n = n.parent();
                raw("</", 2);
                put(m_names.back());
                m_names.pop_back();
                raw('>');
            }
            if (handleOf(n) == topHandle)
                return;
            n = next;
        }
    }

    void attributes(pugi::xml_node n)
    {
        for (pugi::xml_attribute a = n.first_attribute(); handleOf(a); a = a.next_attribute()) {
            raw(' ');
            put(a.name());
            raw("=\"", 2);
            escaped(a.value(), m_attrPlain, true);
            raw('"');
        }
    }

    void leaf(pugi::xml_node n, pugi::xml_node_type type)
    {
        switch (type) {
        case pugi::node_pcdata: escaped(n.value(), m_textPlain, false); break;
        case pugi::node_cdata:
            raw("<![CDATA[", 9);
            put(n.value());
            raw("]]>", 3);
            break;
        case pugi::node_comment:
            raw("<!--", 4);
            put(n.value());
            raw("-->", 3);
            break;
        case pugi::node_pi:
            raw("<?", 2);
            put(n.name());
            if (*n.value()) {
                raw(' ');
                put(n.value());
            }
            raw("?>", 2);
            break;
        case pugi::node_declaration:
            raw("<?", 2);
            put(n.name());
            attributes(n);
            raw("?>", 2);
            break;
        case pugi::node_doctype:
            raw("<!DOCTYPE ", 10);
            put(n.value());
            raw('>');
            break;
        default: break;
        }
    }

    void put(const char *s) { escaped(s, m_plain, false); }

    // Copies s, turning line ends into CR LF, re-coding to Windows-1252 when
    // needed and escaping what the table marks. Only what XML requires is
    // escaped: every "&" we write would turn into "+" at the next open, so
    // ">" in text stays plain except after "]]". Plain runs and the line ends
    // of layout are copied here; the rest is left to special().
    void escaped(const char *s, const bool *plain, bool attribute)
    {
        for (;;) {
            m_out.copyPlain(s, plain);
            if (!*s)
                return;
            if (*s == '\n' && !attribute)
                lineEnd();
            else
                special(s, attribute);
            ++s;
        }
    }

    // One byte that is not plain (never the terminating NUL); s is left at
    // the last byte it took.
    void special(const char *&s, bool attribute)
    {
        const auto c = static_cast<unsigned char>(*s);
        switch (c) {
        case '\n': raw("&#10;", 5); break; // in an attribute
        case '&': raw("&amp;", 5); break;
        case '<': raw("&lt;", 4); break;
        case '"': raw("&quot;", 6); break;
        case '\t': raw("&#9;", 4); break;
        case '\r':
            if (attribute)
                raw("&#13;", 5);
            else
                lineEnd(); // only when blank lines are dropped: a CR ends a line there
            break;
        case '>':
            if (m_out.endsWith("]]"))
                raw("&gt;", 4);
            else
                raw('>');
            break;
        default: {
            // A UTF-8 sequence back to its Windows-1252 byte; "?" when the
            // code page has no such character.
            const auto *u = reinterpret_cast<const unsigned char *>(s);
            // A sequence has at most four bytes; the test of each
            // continuation byte stops at the terminating NUL.
            const int len = utf8SequenceLength(u, u + 4);
            if (len == 0) {
                raw('?');
                break;
            }
            char32_t cp = c & (0x7F >> len);
            for (int i = 1; i < len; ++i)
                cp = (cp << 6) | (u[i] & 0x3F);
            const auto &map = tables().fromUnicode;
            const auto it = map.find(cp);
            raw(it == map.end() ? '?' : it->second);
            s += len - 1;
            break;
        }
        }
    }

    Buffer m_out;
    bool m_recode;
    bool m_drop;
    // Where the line being written began (an offset: the buffer may move).
    qsizetype m_lineStart;
    std::vector<const char *> m_names;
    std::string m_head;
    const Sink *m_sink;
    qsizetype m_pieceSize;
    bool m_refused = false;
    bool m_plain[256];
    bool m_textPlain[256];
    bool m_attrPlain[256];
};

// The save's text (what Writer::document makes with blank lines dropped)
// handed to sink in order, in parts of about partSize bytes cut at seams
// among the root's children. The parts are made by `helpers` threads
// besides the calling one, at most a few ahead of the one handed over; the
// sink is called on the calling thread. partItems, when not 0, is the
// number of the root's items in a part, otherwise judged from the parts
// made so far. False once the sink refused a part, after which nothing more
// is made or handed over.
inline bool writeParts(pugi::xml_node doc, pugi::xml_node skip, bool byteOrderMark, bool toCp1252, size_t partItems,
                       qsizetype partSize, int helpers, const Writer::Sink &sink)
{
    // One part: from the seam behind the last part (none: the start) to
    // its own (none: the end).
    struct Slot {
        Seam from{}, to{};
        size_t items = 0;
        QByteArray bytes;
        bool ready = false;
    };
    std::vector<Slot> ring(size_t(std::max(helpers, 0)) * 2 + 2);
    const qsizetype expected = partSize + partSize / 4;
    auto make = [&](Slot &slot, bool first) {
        slot.bytes.resize(0);
        Writer writer(slot.bytes, expected, toCp1252, true);
        if (first && byteOrderMark)
            writer.byteOrderMark(doc);
        writer.part(doc, skip, slot.from.text ? &slot.from : nullptr, slot.to.text ? &slot.to : nullptr);
    };

    // The seams are found while the parts are made: a walk along the root's
    // children, which lie far apart in memory, costs as much as a good part
    // of the writing.
    const pugi::xml_node root = Writer::documentElement(doc);
    pugi::xml_node cursor = root ? root.first_child().next_sibling() : pugi::xml_node();
    size_t itemsMade = 0;
    qsizetype bytesMade = 0;
    // The next part's seams, of about `want` items, into slot; true when it
    // is the last part.
    auto plan = [&](Slot &slot, const Seam &from, size_t want) {
        slot.from = from;
        slot.to = {};
        slot.items = 0;
        for (; cursor; cursor = cursor.next_sibling()) {
            if (cursor.type() != pugi::node_pcdata) {
                ++slot.items;
                continue;
            }
            if (slot.items < want)
                continue;
            const char *const text = cursor.value();
            if (const char *const feed = std::strrchr(text, '\n')) {
                slot.to = {cursor, size_t(feed + 1 - text)};
                cursor = cursor.next_sibling();
                return false;
            }
        }
        return true;
    };

    std::mutex mutex;
    std::condition_variable changed;
    // Parts planned, taken to be made and handed over.
    size_t count = 0, taken = 0, handed = 0;
    bool planned = false, stop = false;
    Seam last{};
    auto makeTaken = [&](std::unique_lock<std::mutex> &lock) {
        const size_t k = taken++;
        Slot &slot = ring[k % ring.size()];
        lock.unlock();
        make(slot, k == 0);
        lock.lock();
        slot.ready = true;
        changed.notify_all();
    };
    processors::Helpers threads;
    threads.start(helpers, [&] {
        std::unique_lock lock(mutex);
        for (;;) {
            changed.wait(lock, [&] { return stop || taken < count || (planned && taken == count); });
            if (stop || taken == count)
                return;
            makeTaken(lock);
        }
    });
    bool refused = false;
    {
        std::unique_lock lock(mutex);
        while (!(planned && handed == count)) {
            Slot &next = ring[handed % ring.size()];
            if (handed < count && next.ready) {
                lock.unlock();
                refused = !next.bytes.isEmpty() && !sink(next.bytes.constData(), next.bytes.size());
                lock.lock();
                next.ready = false;
                if (refused) {
                    stop = true;
                    changed.notify_all();
                    break;
                }
                itemsMade += next.items;
                bytesMade += next.bytes.size();
                ++handed;
            } else if (!planned && count < handed + ring.size()) {
                Slot &slot = ring[count % ring.size()];
                const size_t want =
                    partItems   ? partItems
                    : bytesMade ? std::max<size_t>(size_t(double(partSize) * double(itemsMade) / double(bytesMade)), 1)
                                : size_t(std::clamp<qsizetype>(partSize / 1024, 1, 256));
                lock.unlock();
                const bool end = plan(slot, last, want);
                lock.lock();
                planned = end;
                last = slot.to;
                ++count;
                changed.notify_all();
            } else if (taken < count) {
                makeTaken(lock);
            } else {
                changed.wait(lock);
            }
        }
    }
    threads.join();
    return !refused;
}

} // namespace xmldoc
