/*
 * Turns formatted text runs into RTF bytes and RTF bytes back into runs. Writing takes two passes:
 * the first collects the distinct fonts and colours into tables, the second emits each run with
 * only the control words that differ from the run before. Reading is a single pass in which Reader
 * keeps one state per open group; characters gather in m_pending and become a run when flush() is
 * called, so the flush has to come before the format changes. Input without the RTF opening is
 * taken as plain Windows-1252 text.
 */
#include "core/platform/rtf.h"

#include "core/platform/cp1252.h"

#include <QHash>

#include <algorithm>
#include <optional>

namespace {

// ---- Writing ---------------------------------------------------------------

void appendHexByte(QByteArray &out, unsigned char byte)
{
    static const char digits[] = "0123456789abcdef";
    out += "\\'";
    out += digits[byte >> 4];
    out += digits[byte & 0x0F];
}

// Text bytes of a run: braces and backslashes escaped, line breaks as
// paragraphs, bytes outside printable ASCII as \'hh.
void appendText(QByteArray &out, QByteArrayView bytes)
{
    for (const char ch : bytes) {
        const auto byte = static_cast<unsigned char>(ch);
        if (ch == '\\' || ch == '{' || ch == '}') {
            out += '\\';
            out += ch;
        } else if (ch == '\n') {
            // The line break ends the control word, so a letter that follows cannot join it;
            // rawByte() drops it on the way back in.
            out += "\\par\r\n";
        } else if (ch == '\t') {
            out += "\\tab ";
        } else if (byte < 0x20 || byte >= 0x80) {
            appendHexByte(out, byte);
        } else {
            out += ch;
        }
    }
}

// A font name ends at ";" in the font table, so that one is escaped too.
void appendFontName(QByteArray &out, const QString &name)
{
    for (const char ch : cp1252::encode(name)) {
        const auto byte = static_cast<unsigned char>(ch);
        if (ch == '\\' || ch == '{' || ch == '}') {
            out += '\\';
            out += ch;
        } else if (ch == ';' || byte < 0x20 || byte >= 0x80) {
            appendHexByte(out, byte);
        } else {
            out += ch;
        }
    }
}

// A table of the distinct values in order of first use, with their indices.
template <typename T> struct Table {
    QList<T> values;
    QHash<T, qsizetype> index;

    void add(const T &value)
    {
        // The size before the append is the new value's index: the first gets 0, the next new one
        // 1, and a repeat keeps its number.
        if (!index.contains(value)) {
            index.insert(value, values.size());
            values.append(value);
        }
    }
};

// ---- Reading ---------------------------------------------------------------

// Groups whose content is never text, though they carry no "\*".
bool isSkippedDestination(QByteArrayView word)
{
    static const char *const names[] = {
        "stylesheet",   "info",      "pict",      "object",    "header",
        "headerl",      "headerr",   "headerf",   "footer",    "footerl",
        "footerr",      "footerf",   "footnote",  "listtable", "listoverridetable",
        "revtbl",       "rsidtbl",   "pntext",    "pntxta",    "pntxtb",
        "fldinst",      "filetbl",   "xmlnstbl",  "themedata", "colorschememapping",
        "latentstyles", "datastore", "generator", "mmathPr",
    };
    return std::any_of(std::begin(names), std::end(names), [&](const char *n) { return word == n; });
}

// Control words that stand for one character.
std::optional<char16_t> characterWord(QByteArrayView word)
{
    static const struct {
        const char *word;
        char16_t ch;
    } words[] = {
        {"par", u'\n'},           {"line", u'\n'},          {"tab", u'\t'},        {"emdash", u'\u2014'},
        {"endash", u'\u2013'},    {"bullet", u'\u2022'},    {"lquote", u'\u2018'}, {"rquote", u'\u2019'},
        {"ldblquote", u'\u201C'}, {"rdblquote", u'\u201D'},
    };
    for (const auto &w : words)
        if (word == w.word)
            return w.ch;
    return std::nullopt;
}

// One hex digit in either case: 'e' gives 'e' - 'a' + 10 = 14. Anything else gives -1, which
// controlSymbol() takes as a broken escape.
int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// ASCII letters only, since a control word ends at the first other byte: \b0 is the word b with
// the number 0.
bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The table is decoded once, on the first call. Indexing it by byte relies on cp1252::decode
// giving exactly one UTF-16 unit for each of the 256 bytes.
QChar decodedByte(unsigned char byte)
{
    static const QString table = [] {
        QByteArray all(256, '\0');
        for (int b = 0; b < 256; ++b)
            all[b] = static_cast<char>(b);
        return cp1252::decode(all);
    }();
    return table[byte];
}

// Reads one document and is used once, as run() moves the runs out. It keeps a view of the bytes
// and a reference to the defaults, so both must outlive it.
class Reader {
public:
    Reader(QByteArrayView bytes, const rtf::CharFormat &defaults) : m_in(bytes), m_defaults(defaults) {}

    rtf::RichText run()
    {
        while (m_pos < m_in.size() && !m_done) {
            const char c = m_in[m_pos++];
            if (c == '{')
                openGroup();
            else if (c == '}')
                closeGroup();
            else if (c == '\\')
                controlSequence();
            else
                rawByte(static_cast<unsigned char>(c));
        }
        flush();
        return std::move(m_runs);
    }

private:
    enum class Dest { Text, Skip, FontTable, ColorTable };

    // Saved at "{" and restored at "}", so whatever a group changes ends with it. A table or
    // skipped group ends the same way, through dest.
    struct State {
        Dest dest = Dest::Text;
        bool bold = false;
        int font = -1;      // -1: the document's default font
        int color = -1;     // index into the colour table; -1 or an empty entry: default
        int halfPoints = 0; // 0: the default size
        int uc = 1;         // fallback characters after \uN
    };

    // Deeper nesting than any real file has is counted, not stored, and its
    // content skipped, so a run of braces cannot exhaust memory.
    static constexpr qsizetype kMaxDepth = 4096;

    void openGroup()
    {
        m_fallback = 0;
        flush();
        // Once past the limit every further brace only counts, so the closing ones pair up and
        // m_state stays that of the deepest stored group.
        if (m_overflowDepth > 0 || m_stack.size() >= kMaxDepth) {
            ++m_overflowDepth;
            m_groupStart = false;
            return;
        }
        m_stack.append(m_state);
        m_groupStart = true;
    }

    void closeGroup()
    {
        m_fallback = 0;
        // This and endFontEntry() read the inner group's m_state, so both come before takeLast()
        // replaces it.
        flush();
        if (m_overflowDepth > 0) {
            --m_overflowDepth;
            return;
        }
        endFontEntry();
        if (m_stack.isEmpty()) {
            // The document's own group has closed; what follows is not RTF.
            m_done = true;
            return;
        }
        m_state = m_stack.takeLast();
        m_groupStart = false;
        if (m_stack.isEmpty())
            m_done = true;
    }

    bool skipping() const { return m_overflowDepth > 0 || m_state.dest == Dest::Skip; }

    void controlSequence()
    {
        // Taken and cleared here, so only the first control after "{" counts as the group's start;
        // \* needs that.
        const bool groupStart = m_groupStart;
        m_groupStart = false;
        if (m_pos >= m_in.size())
            return;
        const char c = m_in[m_pos];
        if (!isLetter(c)) {
            ++m_pos;
            controlSymbol(c, groupStart);
            return;
        }
        const qsizetype start = m_pos;
        while (m_pos < m_in.size() && isLetter(m_in[m_pos]))
            ++m_pos;
        const QByteArrayView word = m_in.sliced(start, m_pos - start);
        bool hasParam = false;
        int param = 0;
        if (m_pos < m_in.size()) {
            bool negative = false;
            if (m_in[m_pos] == '-' && m_pos + 1 < m_in.size() && isDigit(m_in[m_pos + 1])) {
                negative = true;
                ++m_pos;
            }
            qint64 value = 0;
            while (m_pos < m_in.size() && isDigit(m_in[m_pos])) {
                hasParam = true;
                // Capping at every digit keeps the product within 64 bits and the result within
                // int: \fs99999999999 gives 2147483647.
                value = std::min<qint64>(value * 10 + (m_in[m_pos] - '0'), 0x7FFFFFFF);
                ++m_pos;
            }
            param = static_cast<int>(negative ? -value : value);
            // One blank ends the word and is dropped; a second one is text.
            if (m_pos < m_in.size() && m_in[m_pos] == ' ')
                ++m_pos;
        }
        controlWord(word, hasParam, param);
    }

    void controlSymbol(char c, bool groupStart)
    {
        if (c == '\'') {
            int byte = -1;
            // Both digits must be there. If not, or if one is no hex digit, m_pos stays put and
            // those bytes are read as ordinary input.
            if (m_pos + 1 < m_in.size()) {
                const int hi = hexValue(m_in[m_pos]);
                const int lo = hexValue(m_in[m_pos + 1]);
                if (hi >= 0 && lo >= 0) {
                    byte = hi * 16 + lo;
                    m_pos += 2;
                }
            }
            if (byte < 0 || consumeFallback())
                return;
            character(decodedByte(static_cast<unsigned char>(byte)));
            return;
        }
        if (consumeFallback())
            return;
        switch (c) {
        case '*':
            // Past the start of a group \* has no effect. Skip holds until the group closes.
            if (groupStart) {
                flush();
                m_state.dest = Dest::Skip;
            }
            break;
        case '\\':
        case '{':
        case '}': character(QLatin1Char(c)); break;
        case '~': character(QChar(0x00A0)); break;
        case '_': character(QChar(0x2011)); break;
        case '\r':
        case '\n': character(QLatin1Char('\n')); break;
        default: break; // "\-" (optional hyphen) and symbols we do not know show nothing
        }
    }

    void controlWord(QByteArrayView word, bool hasParam, int param)
    {
        // Comes before the fallback and skip checks: a brace inside the data of a skipped picture
        // would otherwise be counted as a group. The clamp stops a length larger than the input at
        // its end.
        if (word == "bin") {
            // Binary data follows; its bytes are no RTF.
            m_pos += std::clamp<qsizetype>(hasParam ? param : 0, 0, m_in.size() - m_pos);
            return;
        }
        if (consumeFallback())
            return;
        if (skipping())
            return;
        if (const auto ch = characterWord(word)) {
            character(QChar(*ch));
            return;
        }
        if (word == "u") {
            if (hasParam)
                character(QChar(static_cast<char16_t>(param < 0 ? param + 65536 : param)));
            m_fallback = m_state.uc;
            return;
        }
        // The words below may change the format or destination, so the text before them goes out
        // first.
        flush();
        if (word == "uc") {
            m_state.uc = hasParam ? std::clamp(param, 0, 16) : 1;
        } else if (word == "fonttbl") {
            m_state.dest = Dest::FontTable;
        } else if (word == "colortbl") {
            m_state.dest = Dest::ColorTable;
            m_colorStarted = false;
        } else if (isSkippedDestination(word)) {
            m_state.dest = Dest::Skip;
        } else if (word == "deff") {
            m_defaultFont = param;
        } else if (word == "f") {
            if (m_state.dest == Dest::FontTable) {
                endFontEntry();
                m_fontEntry = param;
            } else {
                m_state.font = param;
            }
        } else if (m_state.dest == Dest::ColorTable) {
            int *part = word == "red" ? &m_red : word == "green" ? &m_green : word == "blue" ? &m_blue : nullptr;
            if (part) {
                *part = std::clamp(param, 0, 255);
                m_colorStarted = true;
            }
        } else if (word == "b") {
            m_state.bold = !hasParam || param != 0;
        } else if (word == "cf") {
            m_state.color = param;
        } else if (word == "fs") {
            m_state.halfPoints = std::clamp(param, 0, 32767);
        } else if (word == "plain") {
            // Bold has no value that means default, so it is copied; -1 and 0 let currentFormat()
            // look the others up later.
            m_state.bold = m_defaults.bold;
            m_state.font = -1;
            m_state.color = -1;
            m_state.halfPoints = 0;
        }
        // Every other control word changes nothing this model keeps.
    }

    void rawByte(unsigned char byte)
    {
        m_groupStart = false;
        // Line breaks in the source are layout only and use up no fallback character.
        if (byte == '\r' || byte == '\n')
            return;
        if (consumeFallback())
            return;
        if (m_state.dest == Dest::FontTable && byte == ';' && !skipping()) {
            endFontEntry();
            return;
        }
        if (m_state.dest == Dest::ColorTable && !skipping()) {
            if (byte == ';') {
                // For "\colortbl ;\red255\green128\blue0;" the first ";" has seen no part and adds
                // an empty entry 0, the second adds 0xFF8000 as entry 1.
                m_colors.append(m_colorStarted ? std::optional<quint32>((m_red << 16) | (m_green << 8) | m_blue)
                                               : std::nullopt);
                m_red = m_green = m_blue = 0;
                m_colorStarted = false;
            }
            return;
        }
        character(decodedByte(byte));
    }

    // True while the characters that stand in for the last \uN are dropped.
    bool consumeFallback()
    {
        if (m_fallback <= 0)
            return false;
        --m_fallback;
        return true;
    }

    void character(QChar ch)
    {
        if (skipping())
            return;
        if (m_state.dest == Dest::FontTable) {
            if (ch.unicode() >= 0x20)
                m_fontName += ch;
            m_fontPending = true;
            return;
        }
        if (m_state.dest != Dest::Text)
            return;
        // No character below 0x20 but "\n" and "\t" gets into a run's text.
        if (ch.unicode() < 0x20 && ch != QLatin1Char('\n') && ch != QLatin1Char('\t'))
            return;
        m_pending += ch;
    }

    void endFontEntry()
    {
        // After ";" the closing brace calls this again; without the flag it would overwrite the
        // stored name with an empty one.
        if (m_state.dest != Dest::FontTable || !m_fontPending)
            return;
        m_fonts.insert(m_fontEntry, m_fontName.trimmed());
        m_fontName.clear();
        m_fontPending = false;
    }

    rtf::CharFormat currentFormat() const
    {
        rtf::CharFormat format;
        const int color = m_state.color;
        // An index outside the table and an empty entry, such as entry 0 of a file from write(),
        // both fall back to the default colour.
        format.color = color >= 0 && color < m_colors.size() && m_colors[color] ? *m_colors[color] : m_defaults.color;
        format.bold = m_state.bold;
        format.halfPoints = m_state.halfPoints > 0 ? m_state.halfPoints : m_defaults.halfPoints;
        // The order is the run's \fN, then the document's \deffN, then the font of the defaults,
        // which also serves for a number missing from the table.
        const int font = m_state.font >= 0 ? m_state.font : m_defaultFont;
        const auto it = m_fonts.constFind(font);
        format.font = font >= 0 && it != m_fonts.cend() ? *it : m_defaults.font;
        return format;
    }

    // Hands the text gathered so far to the runs in the format it was read in.
    void flush()
    {
        if (m_pending.isEmpty())
            return;
        rtf::CharFormat format = currentFormat();
        // Text goes onto the last run when the format is equal, so groups and control words that
        // change nothing do not split it.
        if (!m_runs.isEmpty() && m_runs.last().format == format)
            m_runs.last().text += m_pending;
        else
            m_runs.append({m_pending, std::move(format)});
        m_pending.clear();
    }

    QByteArrayView m_in;
    qsizetype m_pos = 0;
    const rtf::CharFormat &m_defaults;
    bool m_done = false;
    bool m_groupStart = false;
    qsizetype m_overflowDepth = 0;
    int m_fallback = 0;
    // Members are initialised in the order they are declared, so m_defaults must stay above this.
    State m_state = {Dest::Text, m_defaults.bold};
    QList<State> m_stack;

    QHash<int, QString> m_fonts;
    int m_defaultFont = -1;
    int m_fontEntry = 0;
    QString m_fontName;
    bool m_fontPending = false;

    QList<std::optional<quint32>> m_colors;
    int m_red = 0, m_green = 0, m_blue = 0;
    bool m_colorStarted = false;

    QString m_pending;
    rtf::RichText m_runs;
};

rtf::RichText readPlainText(QByteArrayView bytes, const rtf::CharFormat &defaults)
{
    QString text;
    text.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte == '\r') {
            text += QLatin1Char('\n');
            if (i + 1 < bytes.size() && bytes[i + 1] == '\n')
                ++i;
        } else if (byte >= 0x20 || byte == '\n' || byte == '\t') {
            text += decodedByte(byte);
        }
    }
    if (text.isEmpty())
        return {};
    return {{text, defaults}};
}

} // namespace

namespace rtf {

QString plainText(const RichText &text)
{
    QString plain;
    for (const Run &run : text)
        plain += run.text;
    return plain;
}

QByteArray write(const RichText &text)
{
    Table<QString> fonts;
    Table<quint32> colors;
    for (const Run &run : text) {
        // The second loop skips the same runs, so every font and colour it looks up is in the
        // tables.
        if (run.text.isEmpty())
            continue;
        fonts.add(run.format.font);
        colors.add(run.format.color);
    }

    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl";
    for (qsizetype i = 0; i < fonts.values.size(); ++i) {
        out += "{\\f" + QByteArray::number(i) + "\\fnil\\fcharset0 ";
        appendFontName(out, fonts.values[i]);
        out += ";}";
    }
    // Entry 0 stays empty: the reader's default colour.
    out += "}\r\n{\\colortbl ;";
    for (const quint32 rgb : colors.values)
        out += "\\red" + QByteArray::number((rgb >> 16) & 0xFF) + "\\green" + QByteArray::number((rgb >> 8) & 0xFF)
               + "\\blue" + QByteArray::number(rgb & 0xFF) + ';';
    out += "}\r\n\\pard";

    // Null makes the first written run state all four properties. Later it points into text, which
    // does not change during the loop.
    const CharFormat *previous = nullptr;
    for (const Run &run : text) {
        if (run.text.isEmpty())
            continue;
        const CharFormat &f = run.format;
        // A run in the same format as the one before adds no control word; a blank would then be
        // read back as text.
        const qsizetype before = out.size();
        // The + 1 steps over the empty entry 0: the first colour is \cf1.
        if (!previous || previous->color != f.color)
            out += "\\cf" + QByteArray::number(colors.index.value(f.color) + 1);
        if (!previous || previous->bold != f.bold)
            out += f.bold ? "\\b" : "\\b0";
        if (!previous || previous->font != f.font)
            out += "\\f" + QByteArray::number(fonts.index.value(f.font));
        if (!previous || previous->halfPoints != f.halfPoints)
            out += "\\fs" + QByteArray::number(f.halfPoints);
        // The blank ends the last control word; the reader drops it.
        if (out.size() != before)
            out += ' ';
        appendText(out, cp1252::encode(run.text));
        previous = &f;
    }
    out += "}\r\n";
    return out;
}

RichText read(QByteArrayView bytes, const CharFormat &defaults)
{
    // Only these exact first bytes count: even a blank before the brace makes the whole input
    // plain text.
    if (!bytes.startsWith("{\\rtf"))
        return readPlainText(bytes, defaults);
    return Reader(bytes, defaults).run();
}

} // namespace rtf
