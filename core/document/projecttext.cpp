#include "core/document/projecttext.h"

#include "core/document/bytescan.h"
#include "core/platform/textfile.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <utility>

namespace {

bool isBlankOrControl(char c)
{
    return static_cast<unsigned char>(c) <= 32;
}

// The first CR or LF at or after s; end when there is none.
const char *lineEnd(const char *s, const char *end)
{
    while (s < end && *s != '\n' && *s != '\r')
        ++s;
    return s;
}

char upper(char c)
{
    return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
}

bool equalsNoCase(const char *s, qsizetype n, const char *tag)
{
    const auto len = static_cast<qsizetype>(std::strlen(tag));
    if (n != len)
        return false;
    for (qsizetype i = 0; i < n; ++i)
        if (upper(s[i]) != upper(tag[i]))
            return false;
    return true;
}

bool startsAt(const char *s, qsizetype n, qsizetype at, const char *tag, qsizetype len)
{
    return n - at >= len && std::memcmp(s + at, tag, size_t(len)) == 0;
}

// The ANSI replacements, in the order the rules give them; small and capital
// letters become the same small-letter text.
constexpr const char *replacementFor(unsigned char c)
{
    switch (c) {
    case '&': return "+";
    case 0xE4:
    case 0xC4: return "ae";
    case 0xF6:
    case 0xD6: return "oe";
    case 0xFC:
    case 0xDC: return "ue";
    case 0xDF: return "ss";
    case 0xE9:
    case 0xC9: return "e";
    default: return nullptr;
    }
}

constexpr std::array<bool, 256> kSpecial = [] {
    std::array<bool, 256> t{};
    for (int c = 0; c < 256; ++c)
        t[c] = replacementFor(static_cast<unsigned char>(c)) != nullptr;
    return t;
}();

bool isSpecial(char c)
{
    return kSpecial[static_cast<unsigned char>(c)];
}

// Replaces the first occurrence of `from` (letter case ignored) by `to`,
// both seven characters, at or after `from`.
void replaceFirstNoCase(QByteArray &line, qsizetype at, const char *from, const char *to)
{
    const qsizetype len = 7;
    for (qsizetype i = at; i + len <= line.size(); ++i) {
        if (equalsNoCase(line.constData() + i, len, from)) {
            line.replace(i, len, to);
            return;
        }
    }
}

void trimmedRange(const char *s, qsizetype n, qsizetype &begin, qsizetype &end)
{
    begin = 0;
    end = n;
    while (begin < end && isBlankOrControl(s[begin]))
        ++begin;
    while (end > begin && isBlankOrControl(s[end - 1]))
        --end;
}

bool cleanValue(const char *s, qsizetype n, int openTagLength, int closeTagLength, QByteArray &value)
{
    qsizetype begin, end;
    trimmedRange(s, n, begin, end);
    const qsizetype length = end - begin - openTagLength - closeTagLength;
    if (length <= 0) {
        value.clear();
        return false;
    }
    value = QByteArray(s + begin + openTagLength, length);
    bool changed = false;
    for (char &c : value) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 32 || u > 122) {
            c = ' ';
            changed = true;
        }
    }
    return changed;
}

enum class Tagged { NotThisTag, LeftAlone, Rebuilt };

// A line that begins (after its blanks) with the start tag is this rule's
// line, whether it is rebuilt or not.
Tagged cleanTaggedLine(const char *s, qsizetype n, qsizetype firstText, const char *open, const char *close,
                       const char *indent, QByteArray &out)
{
    const auto openLen = static_cast<qsizetype>(std::strlen(open));
    if (!startsAt(s, n, firstText, open, openLen))
        return Tagged::NotThisTag;
    qsizetype begin, end;
    trimmedRange(s, n, begin, end);
    const auto closeLen = static_cast<qsizetype>(std::strlen(close));
    // A line whose value goes on to another line is left alone: cutting its
    // last characters as a closing tag would break it.
    if (end - begin < closeLen || std::memcmp(s + end - closeLen, close, size_t(closeLen)) != 0)
        return Tagged::LeftAlone;
    QByteArray value;
    if (!cleanValue(s, n, int(openLen), int(closeLen), value))
        return Tagged::LeftAlone;
    out = QByteArray(indent) + open + value + close;
    return Tagged::Rebuilt;
}

struct ScanState {
    bool missionDone = false;
    bool designerDone = false;
    bool eventsDone = false;
};

// The rules that look at a line's start tag (corners, map name, designer
// name, event values and the end of the events block). Returns true and sets
// out when the line changed.
bool tagRules(const char *s, qsizetype n, ScanState &st, QByteArray &out)
{
    qsizetype first = 0;
    while (first < n && isBlankOrControl(s[first]))
        ++first;
    if (n - first < 2 || s[first] != '<')
        return false;
    QByteArray rebuilt;
    Tagged t = Tagged::NotThisTag;
    switch (s[first + 1]) {
    case 'C':
        if (startsAt(s, n, first, "<CORNER1", 8) || startsAt(s, n, first, "<CORNER2", 8)) {
            const bool one = s[first + 7] == '1';
            QByteArray line = QByteArray("\t\t\t", 3) + QByteArray(s, n);
            replaceFirstNoCase(line, 0, one ? "CORNER2" : "CORNER1", one ? "CORNER1" : "CORNER2");
            out = std::move(line);
            return true;
        }
        break;
    case 'M':
        if (!st.missionDone
            && (t = cleanTaggedLine(s, n, first, "<MISSION_NAME>", "</MISSION_NAME>", "\t", rebuilt))
                   != Tagged::NotThisTag)
            st.missionDone = true;
        break;
    case 'D':
        if (!st.designerDone
            && (t = cleanTaggedLine(s, n, first, "<DESIGNER_NAME>", "</DESIGNER_NAME>", "\t", rebuilt))
                   != Tagged::NotThisTag)
            st.designerDone = true;
        break;
    case 'V':
        if (!st.eventsDone)
            t = cleanTaggedLine(s, n, first, "<VALUE>", "</VALUE>", "\t\t\t\t\t\t", rebuilt);
        break;
    case '/':
        if (!st.eventsDone) {
            qsizetype begin, end;
            trimmedRange(s, n, begin, end);
            if (end - begin == 9 && std::memcmp(s + begin, "</EVENTS>", 9) == 0)
                st.eventsDone = true;
        }
        break;
    default: break;
    }
    if (t == Tagged::Rebuilt) {
        out = std::move(rebuilt);
        return true;
    }
    return false;
}

// Every rule on one line. Each rule applies to lines of its own start tag
// only, so one pass does what separate scans in turn would. Returns true and
// sets out when the line changed.
bool ruleLine(const char *s, qsizetype n, ScanState &st, QByteArray &out)
{
    bool changed = false;
    // Most lines hold neither "&" nor a byte above 127: a project of many
    // thousand items read as lines passes them a chunk at a time.
    qsizetype i = qsizetype(bytescan::passed(s, size_t(n), [](const auto &c) { return c.high(0) | c.equal(0, '&'); }));
    while (i < n && !isSpecial(s[i]))
        ++i;
    if (i < n) {
        // Written in place: a replacement is at most two bytes for one.
        QByteArray replaced(n + (n - i), Qt::Uninitialized);
        char *o = replaced.data();
        std::memcpy(o, s, size_t(i));
        o += i;
        for (; i < n; ++i) {
            const char c = s[i];
            if (!isSpecial(c)) {
                *o++ = c;
                continue;
            }
            const char *rep = replacementFor(static_cast<unsigned char>(c));
            *o++ = rep[0];
            if (rep[1])
                *o++ = rep[1];
        }
        replaced.truncate(o - replaced.constData());
        out = std::move(replaced);
        s = out.constData();
        n = out.size();
        changed = true;
    }

    return tagRules(s, n, st, out) || changed;
}

bool isRootLine(const char *s, qsizetype n, bool &open, bool &close)
{
    if (n == 14 && equalsNoCase(s, 14, "<MORL_PROJECT>"))
        open = true;
    else if (n == 15 && equalsNoCase(s, 15, "</MORL_PROJECT>"))
        close = true;
    return open && close;
}

// Whether the text of a line from its first character on (len bytes) can
// be one a start-tag rule still reads: each of their tags begins with seven
// characters of its own, and most lines begin with none of them.
bool mayBeTagged(const char *t, qsizetype len, const ScanState &st)
{
    if (len < 7 || t[0] != '<')
        return false;
    switch (t[1]) {
    case 'C': return std::memcmp(t, "<CORNER", 7) == 0;
    case 'M': return !st.missionDone && std::memcmp(t, "<MISSIO", 7) == 0;
    case 'D': return !st.designerDone && std::memcmp(t, "<DESIGN", 7) == 0;
    case 'V': return !st.eventsDone && std::memcmp(t, "<VALUE>", 7) == 0;
    case '/': return !st.eventsDone && std::memcmp(t, "</EVENT", 7) == 0;
    default: return false;
    }
}

// Walks the lines of a text as textfile::splitLines cuts them: at CR LF, lone
// LF or lone CR; a final line end does not open another line. f gets the
// line and the length of its line end (0 to 2).
template <typename F> void forEachLine(const QByteArray &text, F f)
{
    const char *s = text.constData();
    const char *end = s + text.size();
    while (s < end) {
        const char *stop = lineEnd(s, end);
        if (stop == end) {
            f(s, qsizetype(stop - s), 0);
            return;
        }
        const bool crlf = *stop == '\r' && stop + 1 < end && stop[1] == '\n';
        f(s, qsizetype(stop - s), crlf ? 2 : 1);
        s = stop + (crlf ? 2 : 1);
    }
}

// Builds a text of lines each followed by CR LF. Runs of source lines that
// already read so are copied in one piece.
class LineOutput {
public:
    LineOutput(const QByteArray &source, QByteArray &out)
        : m_from(source.constData()), m_size(source.size()), m_out(out)
    {}

    // The source line at s is kept as it is.
    void keep(const char *s, qsizetype n, int endLength)
    {
        if (endLength == 2 && s[n] == '\r')
            return; // stays in the pending run
        flush(s);
        m_out.append(s, n);
        m_out.append("\r\n", 2);
        m_from = s + n + endLength;
        m_touched = true;
    }
    // The source line at s is replaced by text (or dropped when text is null).
    void replace(const char *s, qsizetype n, int endLength, const QByteArray *text)
    {
        flush(s);
        if (text) {
            m_out.append(*text);
            m_out.append("\r\n", 2);
        }
        m_from = s + n + endLength;
        m_touched = true;
    }
    void finish(const char *end) { flush(end); }
    // Nothing but whole runs of CR LF lines so far: the output would equal
    // the source.
    bool untouched() const { return !m_touched; }

private:
    void flush(const char *to)
    {
        if (!m_reserved) {
            // Room for the whole text once something is written at all.
            m_out.reserve(m_size + 1024);
            m_reserved = true;
        }
        if (to > m_from)
            m_out.append(m_from, to - m_from);
        m_from = to;
    }
    const char *m_from;
    qsizetype m_size;
    bool m_reserved = false;
    QByteArray &m_out;
    bool m_touched = false;
};

// A text written through a pointer into a buffer sized ahead: appending to a
// QByteArray piece by piece costs a call and a check each time.
class TextOut {
public:
    TextOut(QByteArray &buffer, qsizetype expected) : m_buffer(buffer)
    {
        m_buffer.resize(expected);
        m_p = m_buffer.data();
        m_end = m_p + m_buffer.size();
    }
    void append(const char *s, qsizetype n)
    {
        if (m_end - m_p < n)
            grow(n);
        std::memcpy(m_p, s, size_t(n));
        m_p += n;
    }
    void crlf() { append("\r\n", 2); }
    qsizetype size() const { return m_p - m_buffer.constData(); }
    // Ends the text n bytes before the write position.
    void finish(qsizetype chop) { m_buffer.truncate(size() - chop); }

private:
    void grow(qsizetype n)
    {
        const qsizetype used = size();
        m_buffer.resize(used + n + used / 4 + 1024);
        m_p = m_buffer.data() + used;
        m_end = m_buffer.data() + m_buffer.size();
    }
    QByteArray &m_buffer;
    char *m_p;
    char *m_end;
};

// What a block of 64 bytes holds for the text rules: its "<" (every line has
// one or two, most of them a tag no rule reads), and the bytes that need a
// closer look: "&" or above 127 (replaced letters), or a CR that no LF follows
// or an LF that follows no CR (bit i: the LF is byte i + 1).
struct BlockMasks {
    uint64_t tags = 0;
    uint64_t looks = 0;
};

bool isLook(const char *p, const char *end)
{
    const auto c = static_cast<unsigned char>(*p);
    const bool nextLf = p + 1 < end && p[1] == '\n';
    return c == '&' || c >= 0x80 || ((c == '\r') != nextLf);
}

BlockMasks scalarMasks(const char *p, const char *end)
{
    BlockMasks m;
    for (int i = 0; i < 64 && p + i < end; ++i) {
        m.tags |= uint64_t(p[i] == '<') << i;
        m.looks |= uint64_t(isLook(p + i, end)) << i;
    }
    return m;
}

// The masks of the 64 bytes at p, which needs a byte before it and 66 from
// it on. Its "<" are those tagAt may act on: after a line end (a root line),
// or after a blank and before the start of a tag a rule reads ("C", "M", "D",
// "V", or "/E": every end tag has the "</").
BlockMasks blockMasks(const char *p)
{
    using bytescan::Chunk;
    BlockMasks m;
    for (int i = 0; i < 64; i += Chunk::kBytes) {
        const Chunk c(p + i);
        const auto looks = c.high(0) | c.equal(0, '&') | (c.equal(0, '\r') ^ c.equal(1, '\n'));
        const auto afterLineEnd = c.equal(-1, '\n') | c.equal(-1, '\r');
        const auto tagStart = (c.equal(1, 'C') | c.equal(1, 'M')) | (c.equal(1, 'D') | c.equal(1, 'V'))
                              | (c.equal(1, '/') & c.equal(2, 'E'));
        const auto tags = c.equal(0, '<') & (afterLineEnd | (c.atMost(-1, ' ') & tagStart));
        m.tags |= Chunk::mask(tags) << i;
        m.looks |= Chunk::mask(looks) << i;
    }
    return m;
}

bool isLineEnd(char c)
{
    return c == '\n' || c == '\r';
}

// The start of the line that holds p.
const char *lineStart(const char *p, const char *begin)
{
    while (p > begin && !isLineEnd(p[-1]))
        --p;
    return p;
}

} // namespace

namespace projecttext {

bool hasRootLines(const QList<QByteArray> &lines)
{
    bool open = false, close = false;
    for (const QByteArray &line : lines)
        if (isRootLine(line.constData(), line.size(), open, close))
            return true;
    return false;
}

bool hasRootLines(const QByteArray &bytes, int *lines)
{
    bool open = false, close = false;
    int count = 0;
    forEachLine(bytes, [&](const char *s, qsizetype n, int) {
        isRootLine(s, n, open, close);
        ++count;
    });
    if (lines)
        *lines = count;
    return open && close;
}

bool cleanValueLine(const QByteArray &line, int openTagLength, int closeTagLength, QByteArray &value)
{
    return cleanValue(line.constData(), line.size(), openTagLength, closeTagLength, value);
}

void normalise(QList<QByteArray> &lines, const std::function<void(int)> &progress)
{
    ScanState st;
    QByteArray out;
    const qsizetype count = lines.size();
    for (qsizetype i = 0; i < count; ++i) {
        const QByteArray &line = std::as_const(lines)[i];
        if (ruleLine(line.constData(), line.size(), st, out))
            lines[i] = std::exchange(out, QByteArray());
        if (progress && (i & 4095) == 0)
            progress(int(i));
    }
    if (progress && count > 0)
        progress(int(count - 1));
}

QByteArray joinLines(const QList<QByteArray> &lines)
{
    qsizetype total = 0;
    for (const QByteArray &line : lines)
        total += line.size() + 2;
    QByteArray text;
    text.reserve(total);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            text.append("\r\n", 2);
        text.append(lines[i]);
    }
    return text;
}

int lineCount(const QByteArray &bytes)
{
    int count = 0;
    forEachLine(bytes, [&](const char *, qsizetype, int) { ++count; });
    return count;
}

bool normaliseFile(const QByteArray &bytes, QByteArray &text, const std::function<void(qsizetype)> &progress)
{
    // One pass over the bytes without a list of lines: what a map of many
    // thousand items needs to open quickly. The text is copied in long runs
    // between the few bytes a rule changes: a replaced letter is replaced
    // where it stands, a line end other than CR LF becomes one, and only the
    // lines whose first text is a start tag a rule reads (and the root lines,
    // for the check) are looked at as lines.
    bool open = false, close = false;
    ScanState st;
    QByteArray changed, result;
    const char *const begin = bytes.constData();
    const char *const end = begin + bytes.size();
    TextOut output(result, bytes.size() + 1024);
    const char *run = begin;  // the source not yet written
    const char *done = begin; // lines before it have had their rules
    auto lineEndAt = [&](const char *p) {
        // Out as CR LF whatever ends the line.
        output.append(run, p - run);
        output.crlf();
        run = p + 1;
    };
    // Every rule on the line that holds p, once.
    auto ruleLineAt = [&](const char *p) {
        const char *s = lineStart(p, begin);
        const char *stop = lineEnd(p, end);
        done = stop;
        if (!ruleLine(s, stop - s, st, changed))
            return;
        output.append(run, s - run);
        output.append(changed.constData(), changed.size());
        run = stop;
    };
    auto tagAt = [&](const char *p) {
        if (p < done)
            return;
        if (p == begin || isLineEnd(p[-1])) {
            // Only a line of 14 or 15 bytes can be a root line.
            const char *stop = lineEnd(p, std::min(end, p + 16));
            if (stop - p == 14 || stop - p == 15)
                isRootLine(p, stop - p, open, close);
        }
        if (end - p < 7 || !mayBeTagged(p, end - p, st))
            return;
        // Only a tag that is the first text of its line.
        for (const char *q = p; q > begin && !isLineEnd(q[-1]); --q)
            if (!isBlankOrControl(q[-1]))
                return;
        ruleLineAt(p);
    };
    auto lookAt = [&](const char *p) {
        const auto c = static_cast<unsigned char>(*p);
        if (c == '&' || c >= 0x80) {
            // A line whose first text is a tag a rule reads went through
            // ruleLine; on any other the replacements are the only rule,
            // one byte each.
            if (p >= done) {
                if (const char *rep = replacementFor(c)) {
                    output.append(run, p - run);
                    output.append(rep, rep[1] ? 2 : 1);
                    run = p + 1;
                }
            }
        } else if (c == '\r') {
            if (!(p + 1 < end && p[1] == '\n'))
                lineEndAt(p);
        }
        if (p + 1 < end && p[1] == '\n' && c != '\r')
            lineEndAt(p + 1);
    };
    if (progress)
        progress(0);
    if (begin < end && *begin == '\n')
        lineEndAt(begin);
    constexpr qsizetype progressStep = qsizetype(1) << 20;
    for (const char *p = begin; p < end; p += 64) {
        const bool inside = p > begin && end - p > 66;
        const BlockMasks m = inside ? blockMasks(p) : scalarMasks(p, end);
        // Every "<" of the first and the last block is looked at closely.
        uint64_t tags = m.tags, looks = m.looks;
        // In the order of the text: a line's rules run before a line end
        // after it is written.
        while (tags | looks) {
            const int t = tags ? __builtin_ctzll(tags) : 64;
            const int l = looks ? __builtin_ctzll(looks) : 64;
            if (t <= l) {
                tags &= tags - 1;
                tagAt(p + t);
            } else {
                looks &= looks - 1;
                lookAt(p + l);
            }
        }
        if (progress && ((p - begin) & (progressStep - 1)) == 0 && p > begin)
            progress(p - begin);
    }
    if (!(open && close))
        return false;
    output.append(run, end - run);
    // CR LF between lines, not after the last.
    output.finish(isLineEnd(end[-1]) ? 2 : 0);
    if (progress)
        progress(bytes.size());
    text = std::move(result);
    return true;
}

QByteArray savedText(const QByteArray &xml)
{
    QByteArray out;
    LineOutput output(xml, out);
    forEachLine(xml, [&](const char *s, qsizetype n, int endLength) {
        if (std::any_of(s, s + n, [](char c) { return !isBlankOrControl(c); }))
            output.keep(s, n, endLength);
        else
            output.replace(s, n, endLength, nullptr);
    });
    if (output.untouched() && (xml.isEmpty() || xml.endsWith("\r\n")))
        return xml; // what the writer gives as a rule: no copy
    output.finish(xml.constData() + xml.size());
    return out;
}

} // namespace projecttext
