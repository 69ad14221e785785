/*
 * Builds the binary briefing file in memory as one byte array: a 16-byte header, 16-byte entries
 * for title, text and AI names, the zero-terminated strings, and a closing section of labels.
 * Colours go into the strings as tags, and briefingFile then encodes them to cp1252 before any
 * length is taken. Sizes and offsets are worked out first and the bytes appended in the same
 * order, so a change to one part must be made in both places.
 */
#include "mapviews/briefingfile.h"

#include "core/platform/cp1252.h"

namespace {

void appendU32(QByteArray &out, quint32 value)
{
    // Writes the lowest byte first on any machine: 48 becomes 30 00 00 00 in hex.
    for (int shift = 0; shift < 32; shift += 8)
        out += static_cast<char>((value >> shift) & 0xFF);
}

void appendString(QByteArray &out, QByteArrayView text)
{
    out += text;
    out += '\0';
}

void appendEntry(QByteArray &out, quint32 offset, quint32 kind)
{
    appendU32(out, offset);
    appendU32(out, 0);
    appendU32(out, kind);
    appendU32(out, 0);
}

QByteArray nameLabel(qsizetype i)
{
    return "TL" + QByteArray::number(i + 1);
}

constexpr quint32 kTextKind = 1;
constexpr quint32 kNameKind = 2;

} // namespace

namespace briefing {

rtf::CharFormat editorFormat()
{
    return {kSilver, false, 16, QStringLiteral("MS Sans Serif")};
}

QString colorTag(quint32 rgb)
{
    // Pads to six digits, so 0x00FF00 gives "<c00FF00>" and not "<cFF00>".
    return QStringLiteral("<c%1>").arg(QString::number(rgb & 0xFFFFFF, 16).toUpper(), 6, QLatin1Char('0'));
}

QString titleString(const QString &missionName, quint32 titleRgb)
{
    if (titleRgb == kSilver)
        return missionName;
    return colorTag(titleRgb) + missionName + QStringLiteral("<-co>");
}

QString taggedText(const rtf::RichText &text, quint32 defaultRgb)
{
    QString out;
    quint32 current = defaultRgb;
    for (const rtf::Run &run : text) {
        const quint32 color = run.format.color;
        for (const QChar ch : run.text) {
            // A line break leaves the colour state alone; a change waits for the next ordinary
            // character. With a silver default, a red "A" and a silver "B" give
            // "<cFF0000>A<-co>B".
            if (ch == QLatin1Char('\n')) {
                out += QStringLiteral("\r\n");
                continue;
            }
            if (color != current) {
                out += color == defaultRgb ? QStringLiteral("<-co>") : colorTag(color);
                current = color;
            }
            out += ch;
        }
    }
    return out;
}

QByteArray briefingFile(const Content &content)
{
    const QByteArray title = cp1252::encode(titleString(content.missionName, content.titleColor));
    const QByteArray text = cp1252::encode(taggedText(content.text, content.defaultColor));
    QList<QByteArray> names;
    for (const QString &name : content.aiNames)
        names.append(cp1252::encode(name));

    // t includes the title's end byte and l leaves out the text's. A 4-byte title and a 10-byte
    // text give t = 5 and l = 10, so the first name starts at 5 + 10 + 1 = 16.
    const quint32 a = static_cast<quint32>(names.size());
    const quint32 t = static_cast<quint32>(title.size()) + 1;
    const quint32 l = static_cast<quint32>(text.size());
    quint32 s = t + l + 1;
    for (const QByteArray &name : names)
        s += static_cast<quint32>(name.size()) + 1;
    // The length of the label section without its first number: 16 bytes of numbers and 35 of
    // labels make 51; with AINAMES it is 24 + 43 = 67, plus the TL labels.
    quint32 x = 51;
    if (a > 0) {
        x = 67;
        for (qsizetype i = 0; i < names.size(); ++i)
            x += static_cast<quint32>(nameLabel(i).size()) + 1;
    }

    QByteArray out;
    out.reserve(48 + 16 * a + s + 4 + x);
    out += "RTXT";
    // The position where the label section begins, counted from the start of the file.
    appendU32(out, 48 + 16 * a + s);
    appendU32(out, x);
    appendU32(out, 2 + a);

    appendEntry(out, 0, kTextKind);
    appendEntry(out, t, kTextKind);
    quint32 offset = t + l + 1;
    for (const QByteArray &name : names) {
        appendEntry(out, offset, kNameKind);
        offset += static_cast<quint32>(name.size()) + 1;
    }

    appendString(out, title);
    appendString(out, text);
    for (const QByteArray &name : names)
        appendString(out, name);

    // The game looks the strings up by these names; 36 and 52 are the offsets
    // of "Title", 67 that of the first label, counted after the first number.
    if (a == 0) {
        for (const quint32 v : {2u, 36u, 0u, 36u, 2u})
            appendU32(out, v);
        for (const char *label : {"Mission Dialog", "Info", "Title", "briefing"})
            appendString(out, label);
    } else {
        for (const quint32 v : {3u, 52u, 0u, 52u, 2u, 67u, 1u})
            appendU32(out, v);
        for (const char *label : {"Mission Dialog", "Info", "AINAMES", "Title", "briefing"})
            appendString(out, label);
        for (qsizetype i = 0; i < names.size(); ++i)
            appendString(out, nameLabel(i));
    }
    return out;
}

} // namespace briefing
