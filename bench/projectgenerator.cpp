/*
 * Builds the benchmarks' input in memory: a complete MORL_PROJECT map as bytes, and a script text
 * of a chosen number of lines. For a map, one buffer is filled from top to bottom, partly through
 * a small XML writer that holds a reference to it and partly by appending to it directly. Kinds,
 * IDs, names, teams and memberships follow from loop indexes by division and remainder, while
 * positions and a few AI numbers come from one seeded generator passed along by reference. The
 * order of the random draws is therefore part of the result.
 */
#include "bench/projectgenerator.h"

#include <iterator>
#include <random>
#include <string>

namespace {

// Writes elements into a buffer it does not own, which must outlive it. It neither escapes text
// nor tracks nesting: names and values must already be valid XML, and the caller pairs each open
// with a close of the same name and depth.
class Out {
public:
    explicit Out(QByteArray &bytes) : m_bytes(bytes) {}

    // One element on its own line: <name>value</name>, or <name/> when empty.
    void leaf(int depth, const char *name, const std::string &value)
    {
        indent(depth);
        m_bytes += '<';
        m_bytes += name;
        if (value.empty()) {
            m_bytes += "/>\r\n";
            return;
        }
        m_bytes += '>';
        m_bytes.append(value.data(), qsizetype(value.size()));
        m_bytes += "</";
        m_bytes += name;
        m_bytes += ">\r\n";
    }
    // An int argument lands here because an integer conversion outranks the one to std::string, so
    // a literal 0 is written as the digit, not taken as a null pointer.
    void leaf(int depth, const char *name, long long value) { leaf(depth, name, std::to_string(value)); }

    void open(int depth, const char *name)
    {
        indent(depth);
        m_bytes += '<';
        m_bytes += name;
        m_bytes += ">\r\n";
    }
    void close(int depth, const char *name)
    {
        indent(depth);
        m_bytes += "</";
        m_bytes += name;
        m_bytes += ">\r\n";
    }

private:
    void indent(int depth) { m_bytes.append(depth, '\t'); }
    QByteArray &m_bytes;
};

// Joins two separate draws as text. The fraction is not padded, so 12 and 5 give "12.5", and since
// it extends the whole part away from zero, -4000 and 999 give "-4000.999", just past the bound.
std::string decimal(std::mt19937 &rng, int lo, int hi)
{
    std::uniform_int_distribution<int> whole(lo, hi);
    std::uniform_int_distribution<int> frac(0, 999);
    return std::to_string(whole(rng)) + "." + std::to_string(frac(rng));
}

// Belongs between an item's open and close at depth 1. X and Y stay within the ±4096 corners that
// generate writes.
void position(Out &out, std::mt19937 &rng)
{
    out.open(2, "POSITION");
    out.leaf(3, "X", decimal(rng, -4000, 4000));
    out.leaf(3, "Y", decimal(rng, -4000, 4000));
    out.leaf(3, "Z", decimal(rng, 0, 300));
    out.leaf(3, "THETA", decimal(rng, 0, 359));
    out.leaf(3, "PHI", "0.000");
    out.leaf(3, "OMEGA", "0.000");
    out.close(2, "POSITION");
}

// Names as map makers give them, now and then with a Windows-1252 letter.
std::string name(const char *base, int n)
{
    // The bytes are Windows-1252, not UTF-8. The literal after \xDF is split because a hex escape
    // takes in every hex digit that follows, and the "e" would become part of it.
    static const char *const extra[] = {"",
                                        "",
                                        "",
                                        " Nord",
                                        " Se\xF1or",
                                        " Stra\xDF"
                                        "e",
                                        " Caf\xE9",
                                        " \xC4rger"};
    // n must not be negative, as it picks the suffix: 11 % 8 is 3, giving "Squad 11 Nord".
    return std::string(base) + " " + std::to_string(n) + extra[n % 8];
}

// The object loop indexes these two tables with the literals 7 and 11, so a change in either
// length needs the matching remainder changed too.
const char *const kObjectKinds[] = {"MARKER", "SND_MARKER", "DYNAMIC", "STATIC", "VEHICLE", "LFP", "EFFECT"};
const int kEmplaced[] = {166, 167, 181, 182, 183, 184, 191, 1419, 1869, 1871, 1881};

} // namespace

namespace benchgen {

// Equal arguments give equal bytes with the same standard library; the distributions' algorithms
// may differ between libraries. The seed changes only the mission name and the drawn numbers, not
// the number or order of elements.
QByteArray generate(int aiCount, int objectCount, unsigned seed)
{
    std::mt19937 rng(seed);
    QByteArray bytes;
    // A rough size per item, to spare regrowth; exceeding it only costs a reallocation.
    bytes.reserve(qsizetype(aiCount) * 620 + qsizetype(objectCount) * 420 + 65536);
    Out out(bytes);
    bytes += "<MORL_PROJECT>\r\n";
    out.leaf(1, "MISSION_NAME", "Generated map " + std::to_string(seed));
    out.leaf(1, "DESIGNER_NAME", "Bench Designer");
    out.leaf(1, "MAP_TYPE", 0);
    out.leaf(1, "MAP_ATTRIB", "NO_RESPAWN ");

    out.open(1, "TERRAIN");
    out.leaf(2, "TERRAIN_FILE", "terrain\\generated.ter");
    out.leaf(2, "ENVIRONMENT_FILE", "env\\day.env");
    out.leaf(2, "FOG_TYPE", 1);
    out.leaf(2, "WATER_LEVEL", "12.500");
    out.leaf(2, "WATER_MURK", "0.300");
    out.leaf(2, "WATER_COLOR", 8421504);
    out.leaf(2, "FOG_DISTANCE", 900);
    out.leaf(2, "FOG_COLOR", 12632256);
    out.leaf(2, "SKYFOG_COLOR", 12632256);
    out.leaf(2, "SKY_HEIGHT", 400);
    out.leaf(2, "SKY_SPEED", "0.100");
    out.leaf(2, "TIME_OF_DAY", 12);
    out.leaf(2, "TIME_OF_DAY_RATE", 0);
    out.close(1, "TERRAIN");

    out.open(1, "TERRAIN_TILES");
    out.leaf(2, "TILESET", 3);
    // A map tile: x, z, the rotation code and the tile number.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            out.leaf(2, "TILE",
                     std::to_string(x) + " " + std::to_string(y) + " " + std::to_string((x + 2 * y) % 8) + " "
                         + std::to_string((x * y) % 5));
    out.close(1, "TERRAIN_TILES");

    out.open(1, "GUI_VIEW");
    out.open(2, "CAMERA");
    out.open(3, "POSITION");
    out.leaf(4, "X", "0.000");
    out.leaf(4, "Y", "0.000");
    out.close(3, "POSITION");
    out.close(2, "CAMERA");
    out.close(1, "GUI_VIEW");
    out.leaf(1, "CORNER1", "-4096 -4096");
    out.leaf(1, "CORNER2", "4096 4096");

    // AIs take IDs 1..aiCount, objects the IDs after them.
    const int groups = aiCount / 10;
    // Group g holds AIs g * 10 + 1 to g * 10 + 10. The division rounds down, so with 25 AIs there
    // are two groups and AIs 21 to 25 are in none. Group IDs start at 1000000 and list IDs at
    // 2000000, clear of item IDs while those stay below a million.
    for (int g = 0; g < groups; ++g) {
        out.open(1, "GROUP");
        out.leaf(2, "ID", 1000000 + g);
        out.leaf(2, "NAME", name("Squad", g));
        std::string members;
        for (int m = 1; m <= 10; ++m)
            members += std::to_string(g * 10 + m) + " ";
        out.leaf(2, "MEMBERS", members);
        out.close(1, "GROUP");
    }

    const int lists = objectCount / 50;
    // Fewer than 50 objects give no lists, which also keeps the remainder by objectCount from
    // dividing by zero. Members lie 7 objects apart, the length of the kind cycle, so a list's
    // members share one kind: with 500 AIs, list 1 names IDs 551, 558, 565, 572 and 579, all
    // SND_MARKER.
    for (int w = 0; w < lists; ++w) {
        out.open(1, "WAYPOINT_LIST");
        out.leaf(2, "ID", 2000000 + w);
        out.leaf(2, "NAME", name("Patrol", w));
        out.leaf(2, "FOLDER", "Waypoints");
        std::string members;
        for (int m = 0; m < 5; ++m)
            members += std::to_string(aiCount + 1 + (w * 50 + m * 7) % objectCount) + " ";
        out.leaf(2, "MEMBERS", members);
        out.leaf(2, "ATTRIBUTES", w % 2 ? "LOOP " : "");
        out.close(1, "WAYPOINT_LIST");
    }

    std::uniform_int_distribution<int> percent(0, 99);
    for (int i = 1; i <= aiCount; ++i) {
        out.open(1, "AI");
        out.leaf(2, "ID", i);
        out.leaf(2, "TYPE_ID", 10 + i % 40);
        out.leaf(2, "NAME", name("Soldier", i));
        out.leaf(2, "DESCRIPTION", i % 3 ? "" : "Guard post");
        // A remainder of 0 writes no TEAM at all, so every fifth AI lacks the element.
        if (const int team = i % 5)
            out.leaf(2, "TEAM", team);
        out.leaf(2, "ACCURACY1", percent(rng));
        out.leaf(2, "ACCURACY2", percent(rng));
        out.leaf(2, "FIRE_TIMER", 500 + percent(rng) * 10);
        out.leaf(2, "VISION_RANGE", 100 + percent(rng));
        out.leaf(2, "MIN_ATTACK", 5);
        out.leaf(2, "MAX_ATTACK", 80);
        if (i % 7 == 0)
            out.leaf(2, "SPAWN", 1);
        // Every alert state: absent, green, red and the red the counters also see.
        static const char *const alert[] = {nullptr, "0", "2", "3"};
        if (const char *a = alert[i % 4])
            out.leaf(2, "ALERT_STATE", a);
        if (i % 6 == 0)
            out.leaf(2, "ATTRIBUTES", "NO_RADAR INVULNERABLE ");
        position(out, rng);
        out.close(1, "AI");
    }

    for (int i = 0; i < objectCount; ++i) {
        const char *kind = kObjectKinds[i % 7];
        const std::string k = kind;
        out.open(1, kind);
        out.leaf(2, "ID", aiCount + 1 + i);
        out.leaf(2, "NAME", name(kind, i));
        // Object 9 is a DYNAMIC divisible by 3 and gets kEmplaced[9], 1871. The plain range
        // overlaps that table: object 66 is a STATIC with type 166, so the type number alone does
        // not tell the two apart.
        const int type = (k == "DYNAMIC" && i % 3 == 0) ? kEmplaced[i % 11] : 100 + i % 3000;
        out.leaf(2, "TYPE_ID", type);
        out.leaf(2, "DESCRIPTION", "");
        // Dividing by 7 first gives a whole round of kinds the same team: objects 0 to 6 have
        // none, 7 to 13 have team 1.
        if (const int team = (i / 7) % 5)
            out.leaf(2, "TEAM", team);
        if (k == "LFP") {
            out.leaf(2, "LFP_GROUP", i % 4);
            out.leaf(2, "TEAM_BUDGET", 1000);
        }
        if (k == "SND_MARKER" || k == "MARKER")
            out.leaf(2, "RADIUS", 10 + i % 90);
        if (k == "VEHICLE")
            out.leaf(2, "AIP", "aip\\convoy.aip");
        if (i % 5 == 0)
            out.leaf(2, "ATTRIBUTES", "HIDE_FROM_RADAR ");
        position(out, rng);
        out.close(1, kind);
    }

    // The level editor's own events, whose VALUE lines the text rules clean.
    out.open(1, "EVENTS");
    for (int e = 0; e < 20; ++e) {
        out.open(2, "EVENT");
        out.leaf(3, "NAME", "Event " + std::to_string(e));
        out.open(3, "TRIGGERS");
        out.open(4, "TRIGGER");
        out.leaf(5, "TYPE", 3);
        // Depth sets only the tabs: VALUE is a sibling of TYPE, though indented one deeper.
        out.leaf(6, "VALUE", std::to_string(e * 10));
        out.leaf(6, "VALUE", "Area|" + std::to_string(e));
        out.close(4, "TRIGGER");
        out.close(3, "TRIGGERS");
        out.close(2, "EVENT");
    }
    out.close(1, "EVENTS");
    out.open(1, "INTERFACE_DATA");
    out.leaf(2, "LAYOUT", "1 0 0 800 600");
    out.close(1, "INTERFACE_DATA");
    bytes += "</MORL_PROJECT>\r\n";
    return bytes;
}

// Repeats the block until the count is reached, so a count that is not a multiple of 12 ends
// inside a block, possibly with an if still open. Zero or less gives an empty text.
QString scriptText(int lines)
{
    static const char *const block[] = {
        "// block %1: the guards at the bridge",
        "if never() then",
        "\ttext(\"Bridge %1 ; held\") // shown once",
        "\tif ssnalive(%1) then",
        "\t\tssnHp(%1,150)",
        "\tendif",
        "endif",
        "",
        "IF ssndead(%1) enter",
        "\tconsol(\"dead\") ; then",
        "\tKillSSN(%1)",
        "ENDIF",
    };
    QString text;
    for (int n = 0, i = 0; n < lines; ++n, i = (i + 1) % int(std::size(block)))
        text += QString::fromLatin1(block[i]).replace(QLatin1String("%1"), QString::number(n / int(std::size(block))))
                + QStringLiteral("\r\n");
    return text;
}

} // namespace benchgen
