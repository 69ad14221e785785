// The serialiser of the project document: pugixml's tree back to text.
// Internal to core/document.
#pragma once

#include "core/document/xmlcommon.h"

#include <QByteArray>
#include <pugixml.hpp>

#include <algorithm>
#include <cstring>
#include <functional>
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
        preferLargePages();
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
        preferLargePages();
    }
    void preferLargePages() { adviseLargePages(m_p, m_end - m_p); }
    QByteArray &m_bytes;
    char *m_p;
    char *m_end;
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

    // The byte order mark stands on a line of its own when the root follows
    // at once: sharing the root's line would fail the root-line check.
    void byteOrderMark(bool ownLine)
    {
        raw("\xEF\xBB\xBF", 3);
        if (ownLine)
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

    // `skip` is the undo record's store, which is no part of the text.
    void document(const pugi::xml_document &doc, pugi::xml_node skip)
    {
        const pugi::xml_node root = doc.document_element();
        for (pugi::xml_node n = doc.first_child(); n; n = n.next_sibling()) {
            if (n == skip)
                continue;
            if (n == root)
                rootElement(n);
            else
                subtree(n);
            lineEnd();
        }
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
    void rootElement(pugi::xml_node root)
    {
        raw('<');
        const char *const name = root.name();
        put(name);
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
        for (; c; c = c.next_sibling())
            subtree(c);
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
    const Sink *m_sink;
    qsizetype m_pieceSize;
    bool m_refused = false;
    bool m_plain[256];
    bool m_textPlain[256];
    bool m_attrPlain[256];
};

} // namespace xmldoc
