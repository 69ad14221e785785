#include "export_zul/zulexport.h"

#include "core/document/fieldtext.h"
#include "core/document/fieldwalk.h"
#include "core/document/xmldocument.h"
#include "core/platform/cp1252.h"
#include "core/platform/paths.h"
#include "core/platform/textfile.h"
#include "export_zul/zulencodings.h"
#include "export_zul/zulheightoffsets.h"
#include "export_zul/zulscript.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLocale>

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace zul {

namespace {

// A field of the older editor's file is one line; it knows no escapes.
QString oneLine(const QString &text)
{
    if (std::none_of(text.cbegin(), text.cend(), [](QChar c) { return c == u'\r' || c == u'\n'; }))
        return text;
    QString result = text;
    result.replace(QLatin1String("\r\n"), QLatin1String(" "));
    result.replace(QLatin1Char('\r'), QLatin1Char(' '));
    result.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return result;
}

QString withoutLast(const QString &text, qsizetype n)
{
    return text.left(std::max<qsizetype>(0, text.size() - n));
}

QStringList words(const QString &text)
{
    QStringList result;
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        while (i < n && text[i].unicode() <= 32)
            ++i;
        const qsizetype start = i;
        while (i < n && text[i].unicode() > 32)
            ++i;
        if (i > start)
            result.append(text.mid(start, i - start));
    }
    return result;
}

bool readWholeNumber(const QString &text, qint64 &value)
{
    qsizetype i = 0;
    if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
        ++i;
    if (i == text.size() || text.size() > 18)
        return false;
    for (qsizetype j = i; j < text.size(); ++j)
        if (text[j] < QLatin1Char('0') || text[j] > QLatin1Char('9'))
            return false;
    bool ok = false;
    value = text.toLongLong(&ok);
    return ok;
}

enum class Kind { Ai, Lfp, Object };

struct AttributeBit {
    const char *word;
    int bit;
    bool ai, lfp, object;
};

const AttributeBit kAttributeBits[] = {
    {"BLIND", 1, true, false, false},
    {"ACTIVE", 16384, true, false, false},
    {"COWARD", 65536, true, false, false},
    {"HOVER", 131072, false, false, true},
    {"INDESTRUCTABLE", 2097152, true, false, true},
    {"REFLECTIVE", 8388608, false, true, true},
    {"NOSHADOW", 16777216, false, true, true},
};

// Asked of every item of the map, twice: told by the name its entry keeps.
Kind kindOf(const XmlItemEntry &item, bool &exported)
{
    exported = true;
    if (item.nameIs("AI"))
        return Kind::Ai;
    if (item.nameIs("LFP"))
        return Kind::Lfp;
    static const char *const objects[] = {"STATIC", "DYNAMIC", "VEHICLE", "MARKER", "SND_MARKER", "EFFECT"};
    for (const char *object : objects)
        if (item.nameIs(object))
            return Kind::Object;
    exported = false;
    return Kind::Object;
}

// A field's text as the export reads it: its bytes in place where it is one
// piece of ASCII, as nearly every field's is (its characters are then its
// bytes), else the text XmlNode::text gives. A missing field reads as "".
class Field {
public:
    Field() = default;
    // A field's element, or null. Where it holds more than one piece of
    // ASCII, its text is to be given by setText.
    explicit Field(pugi::xml_node node)
        : m_node(std::bit_cast<const void *>(node)), m_isAscii(!m_node || fields::asciiText(node, m_ascii, m_lineBreak))
    {}
    void setText(const QString &text) { m_text = text; }
    explicit operator bool() const { return m_node != nullptr; }
    pugi::xml_node node() const { return std::bit_cast<pugi::xml_node>(m_node); }
    bool isAscii() const { return m_isAscii; }
    // Its bytes are its one line as they stand: one piece of ASCII without CR or LF.
    bool isOneAsciiLine() const { return m_isAscii && !m_lineBreak; }
    // The bytes, where isAscii().
    QByteArrayView ascii() const { return m_ascii; }
    QString text() const { return m_isAscii ? QString::fromLatin1(m_ascii.data(), m_ascii.size()) : m_text; }
    bool is(QLatin1StringView other) const
    {
        return m_isAscii ? QLatin1StringView(m_ascii.data(), m_ascii.size()) == other : m_text == other;
    }

private:
    const void *m_node = nullptr;
    QByteArrayView m_ascii;
    bool m_lineBreak = false;
    bool m_isAscii = true;
    QString m_text;
};

// readNumber of a field's text.
bool numberOf(const Field &field, double &value)
{
    return field.isAscii() ? readNumber(field.ascii(), value) : readNumber(field.text(), value);
}

// fixedHeight of a field's text; a missing field reads as 0.
double fixedOf(const Field &field, float offset)
{
    double value = 0;
    if (!numberOf(field, value))
        value = 0;
    return fixedHeightOf(value, offset);
}

// The fields of names found in one walk over parent's children, each read
// when it is asked for. Only a text that is not one piece of ASCII is asked
// of the document, through parentNode(), the parent as an XmlNode.
template <size_t N, class ParentNode> class Fields {
public:
    Fields(pugi::xml_node parent, const ParentNode &parentNode, const std::array<const char *, N> &names)
        : m_found(parent, names), m_parentNode(parentNode), m_names(names)
    {}
    bool has(size_t i) const { return m_found.has(i); }
    pugi::xml_node node(size_t i) const { return m_found[i]; }
    Field operator[](size_t i) const
    {
        Field field(m_found[i]);
        if (!field.isAscii())
            field.setText(m_parentNode().findChild(QLatin1String(m_names[i])).text());
        return field;
    }

private:
    fields::FirstNamed<N> m_found;
    const ParentNode &m_parentNode;
    const std::array<const char *, N> &m_names;
};

// Each word of a field, as words() takes its text apart, given to f as its
// UTF-8 (a word of other characters than ASCII is so no word of ASCII
// either). A text of ASCII is taken apart in place.
template <class F> void eachWord(const Field &field, const F &f)
{
    if (!field.isAscii()) {
        for (const QString &word : words(field.text()))
            f(QByteArrayView(word.toUtf8()));
        return;
    }
    const QByteArrayView text = field.ascii();
    const auto blank = [](char c) { return static_cast<unsigned char>(c) <= 32; };
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        while (i < n && blank(text[i]))
            ++i;
        const qsizetype start = i;
        while (i < n && !blank(text[i]))
            ++i;
        if (i > start)
            f(text.sliced(start, i - start));
    }
}

// Bytes copied close together, kept as long as the arena. Every item's ID is
// looked up among the member words of the groups and waypoint lists: kept
// here, they stay in the cache, where in the map's text they are spread over
// tens of megabytes.
class KeyArena {
public:
    QByteArrayView keep(QByteArrayView bytes)
    {
        if (m_left < bytes.size()) {
            const qsizetype size = std::max(kBlock, bytes.size());
            m_blocks.push_back(std::make_unique<char[]>(size_t(size)));
            m_next = m_blocks.back().get();
            m_left = size;
        }
        std::memcpy(m_next, bytes.data(), size_t(bytes.size()));
        const QByteArrayView kept(m_next, bytes.size());
        m_next += bytes.size();
        m_left -= bytes.size();
        return kept;
    }

private:
    static constexpr qsizetype kBlock = 64 * 1024;
    std::vector<std::unique_ptr<char[]>> m_blocks;
    char *m_next = nullptr;
    qsizetype m_left = 0;
};

// Each member of a group or waypoint list, as the key an item's ID is looked
// up by (its UTF-8), kept in keys.
template <class F> void eachMember(const XmlNode &node, KeyArena &keys, const F &f)
{
    Field members(fields::firstNamed(node.raw(), "MEMBERS"));
    if (!members.isAscii())
        members.setText(node.findChildText(QStringLiteral("MEMBERS")));
    eachWord(members, [&](QByteArrayView word) { f(keys.keep(word)); });
}

// In the order a map's items usually hold them.
enum ItemField : size_t {
    Id,
    TypeId,
    Name,
    Description,
    Team,
    Accuracy1,
    Accuracy2,
    FireTimer,
    VisionRange,
    MinAttack,
    MaxAttack,
    AlertState,
    Spawn,
    Aip,
    Radius,
    Attributes,
    LfpGroup,
    Position,
    kItemFields
};
const std::array<const char *, kItemFields> kItemFieldNames = {
    "ID",        "TYPE_ID",    "NAME",         "DESCRIPTION", "TEAM",       "ACCURACY1",
    "ACCURACY2", "FIRE_TIMER", "VISION_RANGE", "MIN_ATTACK",  "MAX_ATTACK", "ALERT_STATE",
    "SPAWN",     "AIP",        "RADIUS",       "ATTRIBUTES",  "LFP_GROUP",  "POSITION",
};

enum PositionField : size_t { X, Y, Z, Theta, Phi, Omega, Absolute, kPositionFields };
const std::array<const char *, kPositionFields> kPositionFieldNames = {"X",   "Y",     "Z",       "THETA",
                                                                       "PHI", "OMEGA", "ABSOLUTE"};

// A whole number's digits as QString::number writes them, to be put into a
// line without a string of their own.
class Digits {
public:
    static constexpr qsizetype kRoom = 24;
    explicit Digits(qint64 value) : m_size(int(std::to_chars(m_text, m_text + kRoom, value).ptr - m_text)) {}
    const char *buffer() const { return m_text; }
    int size() const { return m_size; }

private:
    char m_text[kRoom];
    int m_size;
};

// A value written as wholeText writes it.
struct Whole {
    double value;
};

// What wholeNumber writes: the text as a number times factor, 0 when it is none.
Whole wholeOf(const QString &text, double factor = 1.0)
{
    double value = 0;
    return Whole{readNumber(text, value) ? value * factor : 0.0};
}

// wholeNumber of a field's text; 0 for a missing field.
Whole wholeOf(const Field &field)
{
    double value = 0;
    return Whole{numberOf(field, value) ? value : 0.0};
}

// Takes each piece of a file as it is made.
using PieceSink = std::function<void(const char *data, qsizetype size)>;

// The lines of a file as the older editor reads them: Windows-1252, each
// ended by CR LF. They are made as bytes at once: the mission file of a large
// map has more than a million lines. Every part of a line is encoded on its
// own, which gives the line's bytes, as no part ends in half a character.
class TextLines {
public:
    TextLines() = default;
    // Moved, never copied: a copy would share the bytes written through m_data.
    TextLines(TextLines &&) = default;
    TextLines &operator=(TextLines &&) = default;
    TextLines(const TextLines &) = delete;
    TextLines &operator=(const TextLines &) = delete;

    template <class... Parts> TextLines &line(const Parts &...parts)
    {
        (put(parts), ...);
        put("\r\n");
        if (m_sink && m_size >= kPiece) [[unlikely]]
            handOver();
        return *this;
    }
    // From now on the lines are handed to sink in pieces as they are made,
    // in one buffer that is filled again, instead of all being kept.
    void handTo(const PieceSink *sink) { m_sink = sink; }
    // The lines made (none when they are handed over: the last piece goes).
    QByteArray take()
    {
        if (m_sink) {
            handOver();
            return {};
        }
        m_bytes.truncate(m_size);
        m_size = 0;
        return std::move(m_bytes);
    }

private:
    // Room for up to n more bytes at the end; the caller counts those it wrote.
    Q_ALWAYS_INLINE char *room(qsizetype n)
    {
        if (m_size + n > m_bytes.size()) [[unlikely]]
            grow(n);
        return m_data + m_size;
    }
    Q_NEVER_INLINE void grow(qsizetype n)
    {
        m_bytes.resize(std::max(2 * m_bytes.size(), m_size + n + 4096));
        m_data = m_bytes.data();
    }
    // An empty piece writes nothing: there may be no buffer yet, nor data.
    Q_ALWAYS_INLINE void write(const char *bytes, qsizetype n)
    {
        if (n > 0) {
            std::memcpy(room(n), bytes, size_t(n));
            m_size += n;
        }
    }
    // Copied as a whole, which takes no call.
    template <size_t N> Q_ALWAYS_INLINE void put(const char (&ascii)[N])
    {
        if constexpr (N > 1) {
            std::memcpy(room(N - 1), ascii, N - 1);
            m_size += N - 1;
        }
    }
    Q_ALWAYS_INLINE void put(char ascii)
    {
        *room(1) = ascii;
        ++m_size;
    }
    void put(QStringView text)
    {
        if (text.isEmpty())
            return;
        m_size += cp1252::encodeInto(text, room(text.size()));
    }
    // The whole buffer is copied, which takes no call; its digits count.
    Q_ALWAYS_INLINE void put(const Digits &digits)
    {
        std::memcpy(room(Digits::kRoom), digits.buffer(), Digits::kRoom);
        m_size += digits.size();
    }
    // The field's text made one line; its bytes as they stand, nearly always.
    Q_ALWAYS_INLINE void put(const Field &field)
    {
        if (field.isOneAsciiLine()) [[likely]]
            write(field.ascii().data(), field.ascii().size());
        else
            putOneLine(field);
    }
    Q_NEVER_INLINE void putOneLine(const Field &field) { put(QStringView(oneLine(field.text()))); }
    void put(Whole whole)
    {
        if (const int n = wholeDigits(whole.value, room(kWholeDigitsRoom)))
            m_size += n;
        else
            put(wholeText(whole.value));
    }

    static constexpr qsizetype kPiece = 256 * 1024;
    void handOver()
    {
        if (m_size > 0)
            (*m_sink)(m_data, m_size);
        m_size = 0;
    }

    const PieceSink *m_sink = nullptr;
    QByteArray m_bytes;     // the first m_size bytes are written
    char *m_data = nullptr; // m_bytes.data(), kept from its last growth
    qsizetype m_size = 0;
};

const QString kOutOfRange = QStringLiteral(
    "%1: %2 %3 is out of range; the ZUL mission file holds coordinates from -32767.99998 to 32767.99998.");

class Walk {
public:
    Walk(const QStringList &script, bool hasScript) : m_hasScript(hasScript)
    {
        if (hasScript)
            renumbering = ScriptRenumbering(script);
    }

    bool general(const XmlNode &root);
    void waypointList(const XmlNode &node);
    void group(const XmlNode &node);
    bool item(const XmlNode &node, Kind kind);
    bool tiles(const XmlNode &terrainTiles, const ExportProgress &progress);
    void finishHead(TextLines &rest, int items);

    TextLines head;
    TextLines body;
    TextLines idRows;
    QString error;
    ScriptRenumbering renumbering;
    int running = 0;

private:
    bool stop(const QString &message)
    {
        error = message;
        return false;
    }
    bool fixed(const QString &label, const QString &element, const QString &text, double value)
    {
        return fitsFixed(value) || stop(kOutOfRange.arg(label, element, oneLine(text)));
    }

    bool m_hasScript;
    int m_nextWaypoint = 1;
    int m_nextGroup = 3;
    bool m_firstGroup = true;
    // Member word -> group number, and -> (list number, 1-based place): the
    // first group or list met that names it. Keyed by the word's UTF-8,
    // which an item's ID of ASCII is as it stands in the map.
    // Numbers start at 1: 0 is none.
    QHash<QByteArrayView, int> m_groupOf;
    QHash<QByteArrayView, std::pair<int, int>> m_waypointOf;
    KeyArena m_keys;

    // General values kept for the head's second part.
    QString m_sunset, m_startTime, m_minutesPerDay, m_viewX, m_viewY, m_wind;
    bool m_hasTiles = false;
    QString m_tileSet;
};

bool Walk::general(const XmlNode &root)
{
    const XmlNode terrain = root.findChild(QStringLiteral("TERRAIN"));
    const auto value = [&](const char *name) { return terrain.findChildText(QLatin1String(name)); };

    const XmlNode tiles = root.findChild(QStringLiteral("TERRAIN_TILES"));
    m_hasTiles = !tiles.isNull();
    if (m_hasTiles)
        m_tileSet = withoutLast(tiles.findChildText(QStringLiteral("TILESET")), 4);

    const QString timeOfDay = value("TIME_OF_DAY");
    if (!startTime(timeOfDay, m_startTime))
        return stop(QStringLiteral("TERRAIN: TIME_OF_DAY \"%1\" does not start with a hexadecimal hour.")
                        .arg(oneLine(timeOfDay)));
    const QString rate = value("TIME_OF_DAY_RATE");
    if (!minutesPerDay(rate, m_minutesPerDay))
        return stop(QStringLiteral("TERRAIN: TIME_OF_DAY_RATE \"%1\" is not a hexadecimal number.").arg(oneLine(rate)));

    m_sunset = withoutLast(value("ENVIRONMENT_FILE"), 4);
    m_wind = wholeNumber(value("SKY_SPEED"));
    m_viewX = m_viewY = QStringLiteral("0");
    if (const XmlNode view = root.findChild(QStringLiteral("GUI_VIEW"))) {
        const XmlNode camera = view.findChild(QStringLiteral("CAMERA")).findChild(QStringLiteral("POSITION"));
        if (const XmlNode x = camera.findChild(QStringLiteral("X")))
            m_viewX = wholeNumber(x.text(), 256);
        if (const XmlNode y = camera.findChild(QStringLiteral("Y")))
            m_viewY = wholeNumber(y.text(), 256);
    }

    double fogDistance = 0;
    if (!readNumber(value("FOG_DISTANCE"), fogDistance))
        fogDistance = 0;
    const QString fogLevel = wholeText(std::round(fogDistance) * 65536.0);

    head.line()
        .line()
        .line("begin general_information")
        .line("  file_version 2")
        .line("  name \"", oneLine(root.findChildText(QStringLiteral("MISSION_NAME"))), '"')
        .line("  designer \"", oneLine(root.findChildText(QStringLiteral("DESIGNER_NAME"))), '"')
        .line("  terrain ", oneLine(withoutLast(value("TERRAIN_FILE"), 4)))
        .line("  attrib 16777287")
        .line("  arty 0")
        .line("  water_level ", wholeOf(value("WATER_LEVEL"), 2))
        .line("  water_color ", RGB_To_Number(value("WATER_COLOR")))
        .line("  murk ", wholeOf(value("WATER_MURK")))
        .line("  fog_level ", fogLevel)
        .line("  fog_color ", RGB_To_Number(value("FOG_COLOR")));
    return true;
}

void Walk::finishHead(TextLines &rest, int items)
{
    rest.line("  num_items ", Digits(items))
        .line("  sunset ", oneLine(m_sunset))
        .line("  start_time ", m_startTime)
        .line("  minutes_per_day ", m_minutesPerDay)
        .line("  viewx ", m_viewX)
        .line("  viewy ", m_viewY)
        .line("  viewzoom 0.003000");
    if (m_hasTiles)
        rest.line("  terrain_tile_tga ", oneLine(m_tileSet));
    rest.line("  wind ", m_wind, " 0").line("  map_zoom 0.2").line("end general_information").line();
}

void Walk::waypointList(const XmlNode &node)
{
    const int number = m_nextWaypoint++;
    body.line("begin waypoint ", Digits(number))
        .line("  description \"", oneLine(node.findChildText(QStringLiteral("NAME"))), '"');
    if (!node.hasChild(QStringLiteral("ATTRIBUTES")))
        body.line("  attrib 1");
    body.line("end waypoint").line();
    int place = 0;
    eachMember(node, m_keys, [&](QByteArrayView key) {
        ++place;
        std::pair<int, int> &list = m_waypointOf[key];
        if (!list.first)
            list = {number, place};
    });
}

void Walk::group(const XmlNode &node)
{
    if (m_firstGroup) {
        m_firstGroup = false;
        body.line("begin group 1")
            .line("  description \"Players Green\"")
            .line("end group")
            .line()
            .line("begin group 2")
            .line("  description \"Players Red\"")
            .line("end group")
            .line();
    }
    const int number = m_nextGroup++;
    body.line("begin group ", Digits(number))
        .line("  description \"", oneLine(node.findChildText(QStringLiteral("NAME"))), '"')
        .line("end group")
        .line();
    eachMember(node, m_keys, [&](QByteArrayView key) {
        int &group = m_groupOf[key];
        if (!group)
            group = number;
    });
}

bool Walk::item(const XmlNode &node, Kind kind)
{
    const auto itemNode = [&] { return node; };
    const Fields fields(node.raw(), itemNode, kItemFieldNames);
    const Field id = fields[Id];
    const Field typeId = fields[TypeId];
    const Field name = fields[Name];
    // Only a message names the item; most exports have none.
    const auto label = [&] { return node.nodeName() + QLatin1Char(' ') + oneLine(id.text()); };
    const int n = running;
    const Digits newId(qint64(n) + 1);

    // The description and the ID stand apart by the comma, so making each
    // one line is making the two one line.
    body.line("begin item ", Digits(n))
        .line("  type_id ", typeId)
        .line("  name \"", name, '"')
        .line("  iai_name \"", fields[Description], ',', id, '"');
    if (kind == Kind::Object) {
        if (const Field aip = fields[Aip]) {
            const QString text = aip.text();
            const qsizetype dot = text.lastIndexOf(QLatin1Char('.'));
            body.line("  ai_textfile \"", oneLine((dot >= 0 ? text.left(dot) : text).toLower()), '"');
        }
    }
    body.line("  id ", newId);
    // The script is renumbered only where there is one.
    if (m_hasScript)
        renumbering.ID_REPLACE(n, id.text());
    idRows.line('\t', newId, '\t', id, '\t', name);

    // Position: the older editor's x is the project's Z, its y the negated X,
    // its height the project's Y.
    const auto positionNode = [&] { return node.findChild(QStringLiteral("POSITION")); };
    const Fields position(fields.node(Position), positionNode, kPositionFieldNames);
    const Field px = position[X];
    const Field py = position[Y];
    const Field pz = position[Z];
    const auto offsetOf = [&](float (*byText)(const QString &), float (*byBytes)(QByteArrayView)) {
        return typeId.isAscii() ? byBytes(typeId.ascii()) : byText(typeId.text());
    };
    const float offset = kind == Kind::Lfp      ? offsetOf(lfpHeightOffset, lfpHeightOffset)
                         : kind == Kind::Object ? offsetOf(objectHeightOffset, objectHeightOffset)
                                                : 0.0f;
    const double x = pz ? fixedOf(pz, 0.0f) : 0;
    const double y = px ? fixedOf(px, 0.0f) : 0;
    // A missing height reads as "0".
    const double z = fixedOf(py, kind == Kind::Ai ? 0.0f : offset);
    const auto outOfRange = [&](const char *element, const QString &text) {
        return stop(kOutOfRange.arg(label(), QLatin1String(element), oneLine(text)));
    };
    if (!fitsFixed(x))
        return outOfRange("POSITION/Z", pz.text());
    if (!fitsFixed(y))
        return outOfRange("POSITION/X", px.text());
    if (!fitsFixed(z))
        return outOfRange("POSITION/Y", py ? py.text() : QStringLiteral("0"));
    body.line("  position ", Whole{x}, ' ', Whole{-y}, ' ', Whole{z});

    // What facingFromTheta writes; 90 without a THETA.
    Whole facing{90};
    if (const Field theta = position[Theta]) {
        double value = 0;
        if (!numberOf(theta, value))
            return stop(
                QStringLiteral("%1: POSITION/THETA \"%2\" is not a number.").arg(label(), oneLine(theta.text())));
        facing = Whole{-std::round(value - 90.0)};
    }
    body.line("  facing ", facing, ' ', wholeOf(position[Phi]), ' ', wholeOf(position[Omega]));

    int bits = 0;
    bool noRadar = false;
    eachWord(fields[Attributes], [&](QByteArrayView word) {
        for (const AttributeBit &b : kAttributeBits)
            if ((kind == Kind::Ai ? b.ai : kind == Kind::Lfp ? b.lfp : b.object) && word == QByteArrayView(b.word))
                bits |= b.bit; // a word named twice counts once
        noRadar = noRadar || word == QByteArrayView("NORADAR");
    });
    const QByteArray idKey =
        id.isAscii() ? QByteArray::fromRawData(id.ascii().data(), id.ascii().size()) : id.text().toUtf8();
    const int group = m_groupOf.value(idKey, 0);
    const auto bitAndGroupLines = [&] {
        if (bits)
            body.line("  bmsi_attributes ", Digits(bits));
        if (group)
            body.line("  group_id ", Digits(group));
    };
    const Field team = fields[Team];

    if (kind == Kind::Ai) {
        bitAndGroupLines();
        if (team)
            body.line("  team ", team);
        if (const Field alert = fields[AlertState])
            body.line("  alert_state ", alert);
        body.line("  waccuracy1 ", fields[Accuracy1]).line("  waccuracy2 ", fields[Accuracy2]);
        if (fields.has(Spawn))
            body.line("  movetimer 28");
        body.line("  shoottimer ", fields[FireTimer])
            .line("  max_attack_distance ", fields[MaxAttack])
            .line("  edistances ", fields[MinAttack], ' ', fields[VisionRange])
            .line("end item ")
            .line();
        ++running;
        return true;
    }

    if (team)
        body.line("  team ", team);
    if (typeId.is(QLatin1String("6005"))) {
        const auto list = m_waypointOf.constFind(idKey);
        if (list != m_waypointOf.constEnd()) {
            body.line("  waypoint_id ", Digits(list->first));
            if (kind == Kind::Object)
                body.line("  wpnumber ", Digits(list->second));
        }
    }
    bitAndGroupLines();
    if (const Field radius = fields[Radius]) {
        double value = 0;
        if (!numberOf(radius, value))
            return stop(QStringLiteral("%1: RADIUS \"%2\" is not a number.").arg(label(), oneLine(radius.text())));
        body.line("  wpdistance ", Whole{value});
    }
    if (position.has(Absolute))
        body.line("  height_lock 1");
    if (const Field lfpGroup = fields[LfpGroup])
        body.line("  lfp_group ", lfpGroup);
    if (noRadar)
        body.line("  color_override 12");
    body.line("end item ").line();
    ++running;
    return true;
}

// "<x> <z> <rotation> <tile>", taken apart by position as the older editor's
// importer expects: x before the first blank, the tile number in the last two
// characters, the rotation code just before the last blank, z between.
bool Walk::tiles(const XmlNode &terrainTiles, const ExportProgress &progress)
{
    int counter = 0;
    int index = 0;
    for (XmlNode tile = terrainTiles.firstChild(); tile; tile = tile.nextSibling(), ++index) {
        if (progress)
            progress(index, false);
        if (QLatin1StringView(tile.raw().name()) != QLatin1String("TILE"))
            continue;
        const QString text = tile.text();
        const QString label = QStringLiteral("TERRAIN_TILES: TILE \"%1\"").arg(oneLine(text));
        const qsizetype first = text.indexOf(QLatin1Char(' '));
        const qsizetype last = text.lastIndexOf(QLatin1Char(' '));
        const bool shaped = first > 0 && last >= 2 && text[last - 2] == QLatin1Char(' ')
                            && text[last - 1] != QLatin1Char(' ') && last - 2 > first + 1;
        double tileX = 0, tileZ = 0;
        qint64 tileKind = 0;
        QString kindText = text.right(2);
        if (kindText.startsWith(QLatin1Char(' ')))
            kindText.remove(0, 1);
        if (!shaped || !readNumber(text.left(first), tileX)
            || !readNumber(text.mid(first + 1, last - 2 - first - 1), tileZ) || !readWholeNumber(kindText, tileKind))
            return stop(label + QStringLiteral(" is not a map tile (x, z, rotation and tile number)."));
        const double x = fixedCoordinate(QString::number(tileZ + 8, 'f', 6));
        const double y = fixedCoordinate(QString::number(tileX + 8, 'f', 6));
        if (!fixed(label, QStringLiteral("z"), text.mid(first + 1, last - 2 - first - 1), x)
            || !fixed(label, QStringLiteral("x"), text.left(first), y))
            return false;
        QString rotation = text.mid(last - 1, 1);
        if (rotation == QLatin1String("7"))
            rotation = QStringLiteral("4");
        else if (rotation == QLatin1String("4"))
            rotation = QStringLiteral("7");
        const int n = running;
        body.line("begin item ", Digits(n))
            .line("  type_id ", Digits(tileKind + 3))
            .line("  name \"MapTile\"")
            .line("  id ", Digits(qint64(n) + 1))
            .line("  position ", Whole{x}, ' ', Whole{-y}, " 0")
            .line("  extra_val1 ", oneLine(rotation))
            .line("  extra_val2 ", Digits(counter))
            .line("  extra_val3 0")
            .line("  extra_val4 0")
            .line("  extra_val5 0")
            .line("  extra_bheight ", kindText)
            .line("end item ")
            .line();
        ++running;
        ++counter;
    }
    return true;
}

bool sameFile(const QString &a, const QString &b)
{
    const QFileInfo fa(a), fb(b);
    return fa.exists() && fb.exists() && fa.canonicalFilePath() == fb.canonicalFilePath();
}

} // namespace

QString stampText(const QDateTime &moment)
{
    return QLocale::system().toString(moment.date(), QLocale::ShortFormat) + QLatin1Char(' ')
           + moment.time().toString(QStringLiteral("HH:mm:ss"));
}

bool loadMapScript(const QString &projectPath, QStringList &lines, bool &present, QString &error)
{
    lines.clear();
    present = false;
    const QString script = paths::sideFile(projectPath, QStringLiteral("zrc"));
    if (!QFileInfo(script).isFile())
        return true;
    if (!textfile::readLines(script, lines, &error))
        return false;
    present = true;
    return true;
}

namespace {

// buildExport, with the mission file's bytes handed to missionSink as they
// are made where it is given (files.mission stays empty then).
bool build(const XmlNode &root, const QString &title, const QString &stamp, const QStringList &script, bool hasScript,
           ExportFiles &files, QString &error, const ExportProgress &progress, const PieceSink *missionSink)
{
    Walk walk(script, hasScript);
    walk.head.line("// mission metafile, saved on ", stamp, ",   by ", title);
    if (!walk.general(root)) {
        error = walk.error;
        return false;
    }

    // The head names how many items follow, so they are counted first: the
    // mission file is then made in one piece, as is the ID table, not
    // copied together from parts (tens of megabytes on a large map).
    // The root's elements are the document's entries.
    XmlDocument &document = *root.document();
    const std::shared_ptr<const std::vector<XmlItemEntry>> entries = document.itemEntries();
    int items = 0;
    for (const XmlItemEntry &entry : *entries) {
        bool exported = false;
        kindOf(entry, exported);
        items += exported ? 1 : 0;
    }
    const XmlNode tiles = root.findChild(QStringLiteral("TERRAIN_TILES"));
    for (XmlNode tile = tiles.firstChild(); tile; tile = tile.nextSibling())
        items += QLatin1StringView(tile.raw().name()) == QLatin1String("TILE") ? 1 : 0;
    walk.finishHead(walk.head, items);
    walk.head.line();
    walk.body = std::move(walk.head);
    walk.body.handTo(missionSink);
    walk.idRows.line("\tcreate by ", title, " --- ", stamp, " ---").line().line("\tZul_IDs, Morl_IDs, Name").line();

    int index = 0;
    for (const XmlItemEntry &entry : *entries) {
        if (progress)
            progress(index++, true);
        const XmlNode child = document.itemNode(entry);
        if (entry.nameIs("WAYPOINT_LIST")) {
            walk.waypointList(child);
        } else if (entry.nameIs("GROUP")) {
            walk.group(child);
        } else {
            bool exported = false;
            const Kind kind = kindOf(entry, exported);
            if (exported && !walk.item(child, kind)) {
                error = walk.error;
                return false;
            }
        }
    }

    const int rows = walk.running;
    if (tiles && !walk.tiles(tiles, progress)) {
        error = walk.error;
        return false;
    }
    Q_ASSERT(walk.running == items);

    files.mission = walk.body.take();
    walk.idRows.line().line('\t', Digits(rows), " total");
    files.idTable = walk.idRows.take();

    files.hasScript = hasScript;
    files.script = hasScript ? walk.renumbering.lines() : QStringList();
    return true;
}

// The files after the mission file, as writeExport writes them.
bool writeAfterMission(const ExportFiles &files, const QString &missionPath, const QString &projectPath,
                       const std::function<bool()> &confirmOwnScript, QString &error)
{
    if (files.hasScript) {
        const QString target = paths::sideFile(missionPath, QStringLiteral("zrc"));
        const bool own = sameFile(target, paths::sideFile(projectPath, QStringLiteral("zrc")));
        if ((!own || confirmOwnScript())
            && !textfile::writeBytesAtomic(target, cp1252::encodeLines(files.script, "\r\n"), &error))
            return false;
    }

    if (!textfile::writeBytesAtomic(paths::sideFile(missionPath, QStringLiteral("IDs")), files.idTable, &error))
        return false;

    const QString briefing = paths::sideFile(projectPath, QStringLiteral("bin"));
    const QString copy = paths::sideFile(missionPath, QStringLiteral("bin"));
    if (QFileInfo(briefing).isFile() && !QFileInfo::exists(copy)) {
        QByteArray bytes;
        if (!textfile::readBytes(briefing, bytes, &error) || !textfile::writeBytesAtomic(copy, bytes, &error))
            return false;
    }
    return true;
}

} // namespace

bool buildExport(const XmlNode &root, const QString &title, const QString &stamp, const QStringList &script,
                 bool hasScript, ExportFiles &files, QString &error, const ExportProgress &progress)
{
    return build(root, title, stamp, script, hasScript, files, error, progress, nullptr);
}

bool writeExport(const ExportFiles &files, const QString &missionPath, const QString &projectPath,
                 const std::function<bool()> &confirmOwnScript, QString &error)
{
    return textfile::writeBytesAtomic(missionPath, files.mission, &error)
           && writeAfterMission(files, missionPath, projectPath, confirmOwnScript, error);
}

bool exportMap(const XmlNode &root, const QString &title, const QString &stamp, const QStringList &script,
               bool hasScript, const QString &missionPath, const QString &projectPath,
               const std::function<bool()> &confirmOwnScript, bool &built, QString &error,
               const ExportProgress &progress)
{
    // After a failed write the pieces are only made: a value that stops the
    // export is told before the file, as writeExport after buildExport tells it.
    textfile::CheckedFile mission(missionPath);
    bool written = mission.open();
    const PieceSink sink = [&](const char *data, qsizetype size) { written = written && mission.write(data, size); };
    ExportFiles files;
    built = build(root, title, stamp, script, hasScript, files, error, progress, &sink);
    if (!built)
        return false; // the temporary file goes with mission
    if (!written || !mission.commit()) {
        error = mission.errorString();
        return false;
    }
    return writeAfterMission(files, missionPath, projectPath, confirmOwnScript, error);
}

} // namespace zul
