// The two event catalogues the program carries: their bytes, their layout,
// the readings the dialogs rely on, and the reader's errors.
#include "events/eventcatalogue.h"
#include "events/eventvalues.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

using namespace events;

namespace {

// A failed open is reported with the name, but the function still returns, then with empty bytes.
// ASSERT_TRUE cannot be used here because it needs a function returning void, so callers that
// depend on the content check for emptiness themselves.
QByteArray resource(const char *name)
{
    QFile file(QStringLiteral(":/lists/") + QLatin1String(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

struct Layout {
    const char *name;
    int conditionTypes, conditions, actionTypes, actions;
    // The numbers add up to the totals beside them. For N_EVENT the first seven, 7+14+2+12+6+2+10,
    // give 53 conditions, and the other seven, 10+31+7+25+4+1+3, give 81 actions.
    QList<int> entriesPerType; // condition types, then action types
};

// The fixture has no state of its own; it only hands each test its Layout, so every TEST_P below
// runs once for each catalogue in the instantiation.
class CatalogueLayout : public ::testing::TestWithParam<Layout> {};

// The format rules hold to the byte: EVENT_DATA is written out unchanged as
// the level editor's event_data.xml.
TEST_P(CatalogueLayout, BytesFollowTheFormat)
{
    const QByteArray bytes = resource(GetParam().name);
    ASSERT_FALSE(bytes.isEmpty());
    EXPECT_TRUE(bytes.startsWith("<!--TYPE id's must be unique for type level blocks-->\r\n"
                                 "<!--id's must be unique for condition/action level blocks-->\r\n"
                                 "<EVENTS_RSRC>\r\n"));
    EXPECT_TRUE(bytes.endsWith("</EVENTS_RSRC>\r\n"));
    // Equal counts of the pair, of line feeds and of carriage returns mean that neither character
    // occurs alone: a single bare line feed would make the second count larger than the first.
    EXPECT_EQ(bytes.count("\r\n"), bytes.count('\n'));
    EXPECT_EQ(bytes.count("\r\n"), bytes.count('\r'));
    EXPECT_FALSE(bytes.contains('\t'));
    EXPECT_FALSE(bytes.contains("<?xml"));

    // Each nesting level three blanks deeper; texts hold no raw markup
    // characters, so ">" and "<" stand as "&gt;" and "&lt;".
    static const QRegularExpression open(QStringLiteral("^( *)<([A-Z_]+)( id=\"\\d+\")?>$"));
    static const QRegularExpression close(QStringLiteral("^( *)</([A-Z_]+)>$"));
    // The back reference \2 demands that the closing tag repeats the opening name, so a NAME
    // closed as FORMAT matches none of the three patterns and is reported as an unknown line.
    static const QRegularExpression leaf(QStringLiteral("^( *)<(NAME|FORMAT|ZRC)>([^<>]*)</\\2>$"));
    const QStringList lines = QString::fromUtf8(bytes).split(QStringLiteral("\r\n"));
    int depth = 0;
    // Indexes 0 and 1 are the two leading comments. The last element is the empty string that
    // split leaves behind the final line break, so the loop stops before it.
    for (qsizetype i = 2; i + 1 < lines.size(); ++i) {
        const QString &line = lines[i];
        if (const auto m = close.match(line); m.hasMatch()) {
            // A closing tag stands as far in as its opening tag, so the depth falls before the
            // comparison here and rises after it for an opening tag. The root has 0 blanks, a type
            // 3, an entry 6 and the parts of an entry 9.
            --depth;
            EXPECT_EQ(m.capturedLength(1), 3 * depth) << qPrintable(line);
        } else if (const auto m = leaf.match(line); m.hasMatch()) {
            EXPECT_EQ(m.capturedLength(1), 3 * depth) << qPrintable(line);
        } else if (const auto m = open.match(line); m.hasMatch()) {
            EXPECT_EQ(m.capturedLength(1), 3 * depth) << qPrintable(line);
            ++depth;
        } else {
            ADD_FAILURE() << "line " << i + 1 << ": " << qPrintable(line);
        }
    }
    // A depth other than 0 means an element was left open or closed once too often. The line
    // patterns alone do not notice that, since they look at one line at a time.
    EXPECT_EQ(depth, 0);
    EXPECT_TRUE(bytes.contains("<NAME>Var &gt;= Num</NAME>"));
}

TEST_P(CatalogueLayout, TypesAndEntriesKeepTheLayoutTheReadersRelyOn)
{
    const EventCatalogue catalogue(resource(GetParam().name));
    const CatalogueNode root = catalogue.documentElement();
    EXPECT_EQ(root.nodeName(), "EVENTS_RSRC");

    // All condition types first, then all action types, ids by position;
    // NAME first in a type, then only entries of the type's kind, each with
    // exactly NAME, FORMAT and ZRC; entry ids unique within a kind and
    // following the type's hundred.
    int conditionTypes = 0, actionTypes = 0, conditions = 0, actions = 0;
    QList<int> perType;
    QSet<QString> conditionIds, actionIds;
    for (const CatalogueNode &type : root.children()) {
        const bool condition = type.nodeName() == QLatin1String("CONDITION_TYPE");
        ASSERT_TRUE(condition || type.nodeName() == QLatin1String("ACTION_TYPE")) << qPrintable(type.nodeName());
        if (condition) {
            // The order matters for the comparison at the end: perType is filled in document
            // order, while the expected list has the condition types first.
            ASSERT_EQ(actionTypes, 0) << "a condition type after an action type";
        }
        // The reference selects the counter of the type's own kind, and the increment at the end
        // of the loop body goes through it. Action types therefore count from 0 again after the
        // last condition type.
        int &position = condition ? conditionTypes : actionTypes;
        EXPECT_EQ(type.attribute(QStringLiteral("id")), QString::number(position));
        const QList<CatalogueNode> children = type.children();
        ASSERT_FALSE(children.isEmpty());
        EXPECT_EQ(children.first().nodeName(), "NAME");
        // Starting below zero lets the first entry have id 0, which condition type 0 uses.
        int previousId = -1;
        for (qsizetype i = 1; i < children.size(); ++i) {
            const CatalogueNode &entry = children[i];
            EXPECT_EQ(entry.nodeName(), condition ? "CONDITION" : "ACTION");
            const QList<CatalogueNode> parts = entry.children();
            // This has to be an ASSERT, because the three lines after it index parts and a shorter
            // list would be read past its end.
            ASSERT_EQ(parts.size(), 3);
            EXPECT_EQ(parts[0].nodeName(), "NAME");
            EXPECT_EQ(parts[1].nodeName(), "FORMAT");
            EXPECT_EQ(parts[2].nodeName(), "ZRC");
            const QString id = entry.attribute(QStringLiteral("id"));
            // The kinds have separate sets because the same number may stand for a condition and
            // an action: 112, for instance, exists as both.
            QSet<QString> &ids = condition ? conditionIds : actionIds;
            EXPECT_FALSE(ids.contains(id)) << qPrintable(id);
            ids.insert(id);
            // Integer division drops the last two digits, so id 309 belongs to type 3 and ids 0 to
            // 99 belong to type 0. A type can thus hold at most a hundred entries.
            EXPECT_EQ(id.toInt() / 100, position) << qPrintable(id);
            // Ids must rise within a type but may leave gaps: N_EVENT has no action 306 or 314,
            // although higher ids follow. An entry's position is therefore not always its id less
            // the type's hundred.
            EXPECT_GT(id.toInt(), previousId);
            previousId = id.toInt();
        }
        // The type's NAME is the first child and is not an entry, hence one less than the number
        // of children.
        perType.append(int(children.size()) - 1);
        (condition ? conditions : actions) += int(children.size()) - 1;
        ++position;
    }
    EXPECT_EQ(conditionTypes, GetParam().conditionTypes);
    EXPECT_EQ(conditions, GetParam().conditions);
    EXPECT_EQ(actionTypes, GetParam().actionTypes);
    EXPECT_EQ(actions, GetParam().actions);
    EXPECT_EQ(perType, GetParam().entriesPerType);

    // The lists are filled by id, the chosen entry is read by position: both
    // lead to the same entry.
    for (const EntryKind kind : {EntryKind::Condition, EntryKind::Action}) {
        const QStringList types = catalogue.typeNames(kind);
        EXPECT_EQ(types.size(), kind == EntryKind::Condition ? conditionTypes : actionTypes);
        for (int t = 0; t < types.size(); ++t) {
            const QStringList names = catalogue.entryNames(kind, t);
            for (int e = 0; e < names.size(); ++e)
                EXPECT_EQ(catalogue.entryAt(kind, t, e).name, names[e]);
        }
    }
}

// The lambda turns the catalogue name into the suffix of the test name. GoogleTest accepts only
// letters, digits and underscores there, and no duplicates, so a further catalogue needs a name of
// that form.
INSTANTIATE_TEST_SUITE_P(
    Catalogues, CatalogueLayout,
    ::testing::Values(Layout{"N_EVENT", 7, 53, 7, 81, {7, 14, 2, 12, 6, 2, 10, 10, 31, 7, 25, 4, 1, 3}},
                      Layout{"EVENT_DATA", 7, 51, 5, 78, {7, 14, 2, 12, 3, 3, 10, 10, 32, 5, 27, 4}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(EventCatalogue, CharacterSets)
{
    const QByteArray data = resource("EVENT_DATA");
    // The cast is needed where char is signed: a byte such as 0xC2 would be negative there, count
    // as less than 0x80 and pass as ASCII.
    EXPECT_TRUE(std::all_of(data.begin(), data.end(), [](char c) { return uchar(c) < 0x80; }));

    // N_EVENT: ASCII but for the degree sign of two patterns, one character
    // each when read as UTF-8.
    const QByteArray bytes = resource("N_EVENT");
    QByteArray ascii = bytes;
    ascii.replace("\xc2\xb0", "");
    // The degree sign takes two bytes in UTF-8, C2 B0, so removing it from two patterns shortens
    // the text by 4 bytes.
    EXPECT_EQ(bytes.size() - ascii.size(), 4);
    EXPECT_TRUE(std::all_of(ascii.begin(), ascii.end(), [](char c) { return uchar(c) < 0x80; }));
    const EventCatalogue catalogue(bytes);
    // Positions, not ids: N_EVENT has no action 104, so from there on the position lags one
    // behind. Position 16 of type 1 is action 117 and position 22 is action 123.
    EXPECT_EQ(catalogue.entryAt(EntryKind::Action, 1, 16).format, QString::fromUtf8("'%1' turn to %2\u00b0"));
    EXPECT_EQ(catalogue.entryAt(EntryKind::Action, 1, 22).format, QString::fromUtf8("Set '%1' to %2 \u00b0 degrees"));
}

// Every template of N_EVENT keeps the token rule: replacing each token's
// first occurrence in turn puts every value at its token's own place, which
// is where the dialog puts it.
TEST(EventCatalogue, EventCatalogueTemplatesKeepTheTokenRule)
{
    const EventCatalogue catalogue(resource("N_EVENT"));
    int checked = 0;
    for (const EntryKind kind : {EntryKind::Condition, EntryKind::Action})
        for (int t = 0; t < catalogue.typeNames(kind).size(); ++t)
            for (int e = 0; e < catalogue.entryNames(kind, t).size(); ++e) {
                const QString zrc = catalogue.entryAt(kind, t, e).zrc;
                const QStringList kinds = parameterKinds(zrc);
                ASSERT_LE(kinds.size(), 3) << qPrintable(zrc);
                QStringList values;
                QString firstOccurrence = zrc;
                for (qsizetype k = 0; k < kinds.size(); ++k) {
                    // The values contain no token text, so a value already put in cannot be found
                    // again when the next token is looked for.
                    values.append(QStringLiteral("<%1>").arg(k + 1));
                    // The search respects case. In ssnonssn(SSN,SSN) it skips the function name
                    // and gives ssnonssn(<1>,SSN), then ssnonssn(<1>,<2>). In a template such as
                    // SSN2SSN(SSN,SSN), which EVENT_DATA has, the first hit would be the function
                    // name.
                    const qsizetype at = firstOccurrence.indexOf(kinds[k]);
                    ASSERT_GE(at, 0);
                    firstOccurrence.replace(at, kinds[k].size(), values.last());
                }
                EXPECT_EQ(fillTemplate(zrc, values), firstOccurrence) << qPrintable(zrc);
                ++checked;
            }
    // Without this total the loops would pass unnoticed if the catalogue returned no types or
    // entries at all. A change in the number of entries has to be made here and in the Layout
    // values.
    EXPECT_EQ(checked, 53 + 81);
}

// Every token of N_EVENT is a kind the value lists know; only AREA, FX and
// SOUNDSET have no list.
TEST(EventCatalogue, EveryEventCatalogueTokenHasItsValueList)
{
    // One record of each element, together with one value for each of the other sources, keeps an
    // empty result meaningful: it then comes from the token and not from missing data.
    XmlDocument project;
    project.setXml("<P><AI><ID>1</ID><NAME>a</NAME></AI><VEHICLE><ID>2</ID><NAME>v</NAME></VEHICLE>"
                   "<DYNAMIC><ID>3</ID><NAME>g</NAME><TYPE_ID>166</TYPE_ID></DYNAMIC>"
                   "<MARKER><ID>4</ID><NAME>t</NAME><TYPE_ID>6088</TYPE_ID></MARKER>"
                   "<WAYPOINT_LIST><ID>5</ID><NAME>w</NAME></WAYPOINT_LIST></P>");
    project.setActive(true);
    ValueSources sources;
    sources.projectRoot = project.documentElement();
    sources.events = {{QStringLiteral("E"), {QStringLiteral("Ev_1"), QStringLiteral("1")}}};
    sources.messages = QStringList{QStringLiteral("hello")};
    sources.waves = {QStringLiteral("a.wav")};
    sources.ammo = {QStringLiteral("ammo_x")};
    // This stands for the real type check and accepts only 166, the TYPE_ID of the DYNAMIC record
    // above. Changing one of the two numbers alone breaks the match.
    sources.isEmplacedWeaponType = [](const QString &type) { return type == QLatin1String("166"); };

    const EventCatalogue catalogue(resource("N_EVENT"));
    const QSet<QString> withoutList{QStringLiteral("AREA"), QStringLiteral("FX"), QStringLiteral("SOUNDSET")};
    const QStringList tokens = {
        "SSN",   "AI_SSN",       "AIV_SSN",  "RV_SSN",   "V_SSN",        "G_SSN",  "PLAYER",  "HUMANS",
        "GROUP", "WAYPOINTLIST", "TARGET",   "PLACE",    "VAR",          "NUMBER", "SECONDS", "DISTANCE",
        "%",     "ACCURACY",     "F_NUMBER", "SPEED",    "HEADING",      "FOV",    "OFF/ON",  "FACE",
        "ANIM",  "TIME",         "TEAM",     "FOG_TYPE", "FOG_DISTANCE", "RED",    "GREEN",   "BLUE",
        "TEXT",  "EVENT",        "WAV",      "AMMO",     "AREA",         "FX",     "SOUNDSET"};
    QSet<QString> seen;
    for (const EntryKind kind : {EntryKind::Condition, EntryKind::Action})
        for (int t = 0; t < catalogue.typeNames(kind).size(); ++t)
            for (int e = 0; e < catalogue.entryNames(kind, t).size(); ++e)
                for (const QString &token : parameterKinds(catalogue.entryAt(kind, t, e).zrc)) {
                    seen.insert(token);
                    // The comparison works both ways. A token that loses its values fails, and so
                    // does one of the three listed exceptions once it gets some.
                    EXPECT_EQ(boxValues(token, sources).items.isEmpty(), withoutList.contains(token))
                        << qPrintable(token);
                }
    // Comparing whole sets catches a token newly used in the catalogue but not listed here, and
    // equally a listed token that no template uses any longer.
    EXPECT_EQ(seen, QSet<QString>(tokens.begin(), tokens.end()));
}

// The editor catalogue is the event catalogue with exactly these differences.
TEST(EventCatalogue, EditorCatalogueDiffersOnlyWhereItShould)
{
    struct Entry {
        int type;
        QString name, format, zrc;
    };
    using Entries = std::map<std::pair<EntryKind, int>, Entry>;
    // Entries are keyed by kind and id because positions do not agree between the catalogues:
    // action 105 is at position 4 of its type in N_EVENT but at position 5 in EVENT_DATA, which
    // also has 104.
    auto read = [](const EventCatalogue &catalogue) {
        Entries entries;
        for (const CatalogueNode &type : catalogue.documentElement().children()) {
            const EntryKind kind =
                type.nodeName() == QLatin1String("ACTION_TYPE") ? EntryKind::Action : EntryKind::Condition;
            const QList<CatalogueNode> children = type.children();
            // Index 0 is skipped because the type's own NAME stands there. The parts are fetched
            // by element name, so their order plays no role in this comparison.
            for (qsizetype i = 1; i < children.size(); ++i)
                entries[{kind, children[i].attribute(QStringLiteral("id")).toInt()}] = {
                    type.attribute(QStringLiteral("id")).toInt(), children[i].child(QStringLiteral("NAME")).text(),
                    children[i].child(QStringLiteral("FORMAT")).text(),
                    children[i].child(QStringLiteral("ZRC")).text()};
        }
        return entries;
    };
    const EventCatalogue eventCatalogue(resource("N_EVENT"));
    const EventCatalogue editorCatalogue(resource("EVENT_DATA"));
    const Entries ours = read(eventCatalogue);
    const Entries editor = read(editorCatalogue);
    const EntryKind C = EntryKind::Condition, A = EntryKind::Action;

    // The expected names start as a copy of the event catalogue's, so the four types not
    // overwritten below must read the same in both catalogues.
    QStringList conditionTypes = eventCatalogue.typeNames(C);
    conditionTypes[1] = QStringLiteral("Mission Variables");
    conditionTypes[5] = QStringLiteral("Player (coop)  TEXT = HUMANS always !!");
    conditionTypes[6] = QStringLiteral("Player (single player mode) TEXT = 10000");
    EXPECT_EQ(editorCatalogue.typeNames(C), conditionTypes);
    // Only the first five action types are shared. The entries of the remaining two, 500 and 600
    // to 602, therefore appear among the entries that only the event catalogue has.
    QStringList actionTypes = eventCatalogue.typeNames(A).mid(0, 5);
    actionTypes[2] = QStringLiteral("Vars");
    EXPECT_EQ(editorCatalogue.typeNames(A), actionTypes);

    // Entries of one catalogue only.
    const Entries onlyEditor = {
        {{C, 502}, {5, "Any Player touch a SSN", "An Player/AI is on '%1'", "ssnride(SSN)"}},
        {{A, 104}, {1, "Play SSNWave", "Play SSNWave %2 to '%1' at %3", "ssnWave(SSN,TEXT,DISTANCE)"}},
        {{A, 306}, {3, "Sound to Target", "Sound set %1 on target '%2'", "sound2tgt(SOUNDSET,TARGET)"}},
        {{A, 314}, {3, "Play Wave", "Play Wave %1", "Wave(TEXT)"}},
    };
    // These lists account for the totals in the Layout values: 53 conditions less 3 plus 1 give
    // 51, and 81 actions less 6 plus 3 give 78. An entry added to one catalogue only must be
    // entered here or in onlyEditor.
    const QList<std::pair<EntryKind, int>> onlyOurs = {{C, 403}, {C, 404}, {C, 405}, {A, 205}, {A, 206},
                                                       {A, 500}, {A, 600}, {A, 601}, {A, 602}};
    // The editor's own VARs actions.
    const Entries editorVars = {
        {{A, 200}, {2, "Set", "%1 = %2", "set(VAR,NUMBER)"}},      {{A, 201}, {2, "Add", "%1 + %2", "add(VAR,NUMBER)"}},
        {{A, 202}, {2, "Subtract", "%1 - %2", "sub(VAR,NUMBER)"}}, {{A, 203}, {2, "Increment", "%1 + 1", "inc(VAR)"}},
        {{A, 204}, {2, "Decrement", "%1 - 1", "dec(VAR)"}},
    };
    // Changed names and templates ("" where the event catalogue's stands).
    const std::map<std::pair<EntryKind, int>, std::pair<QString, QString>> changed = {
        {{C, 0}, {"", "Previous()"}},
        {{C, 1}, {"Chain", ""}},
        {{C, 3}, {"Elapse", ""}},
        {{C, 7}, {"Night (18:46 - 5:59)", "night()"}},
        {{C, 300}, {"", "ssndead(SSN)"}},
        {{C, 301}, {"", "ssnwounded(SSN)"}},
        {{C, 302}, {"SSN Occupied", "ssnride(SSN)"}},
        {{C, 303}, {"", "ssnonssn(SSN,SSN)"}},
        {{C, 304}, {"", "ssnnearssn(SSN,SSN,DISTANCE)"}},
        {{C, 305}, {"", "ssnlosssn(SSN,SSN,DISTANCE)"}},
        {{C, 306}, {"", "ssnseesssn(SSN,SSN,DISTANCE)"}},
        {{C, 307}, {"", "ssnarea3d(SSN,AREA)"}},
        {{C, 309}, {"", "NOT ssnalive(SSN)"}},
        {{C, 310}, {"SSN near Any Player", "ssnnearssn(SSN,TEXT,DISTANCE)"}},
        {{C, 311}, {"", "ssnseesssn(SSN,TEXT,DISTANCE)"}},
        {{C, 401}, {"", "waveready()"}},
        {{C, 500}, {"", "true(TEXT)"}},
        {{C, 501}, {"", "false(TEXT)"}},
        {{C, 600}, {"", "meride(SSN)"}},
        {{C, 602}, {"", "medrive(SSN)"}},
        {{C, 603}, {"", "meongun(SSN)"}},
        {{C, 604}, {"", "ssndead(TEXT)"}},
        {{C, 605}, {"", "ssnwounded(TEXT)"}},
        {{C, 606}, {"", "ssnonssn(TEXT,SSN)"}},
        {{C, 607}, {"", "ssnnearssn(TEXT,SSN,DISTANCE)"}},
        {{C, 608}, {"", "ssnlosssn(TEXT,SSN,DISTANCE)"}},
        {{A, 10}, {"", "Gsetaccuracy(GROUP,NUMBER,NUMBER)"}},
        {{A, 100}, {"Unit to Waypoint", "SSNtoWP(SSN,WAYPOINTLIST)"}},
        {{A, 101}, {"", "KillSSN(SSN)"}},
        {{A, 102}, {"", "removeSSN(SSN)"}},
        {{A, 103}, {"", "teleSSN(SSN,TARGET)"}},
        {{A, 105}, {"", "ssncspd(SSN,NUMBER)"}},
        {{A, 106}, {"", "ssnpspd(SSN,NUMBER)"}},
        {{A, 107}, {"", "SSNanim(SSN,ANIM)"}},
        {{A, 108}, {"", "SSNMin(SSN,DISTANCE)"}},
        {{A, 109}, {"", "SSNMax(SSN,DISTANCE)"}},
        {{A, 110}, {"", "SSNAtt(SSN,DISTANCE)"}},
        {{A, 111}, {"", "SSNSpawn(SSN,NUMBER)"}},
        {{A, 112}, {"", "SSNHP(SSN,NUMBER)"}},
        {{A, 113}, {"", "ssnUse(SSN)"}},
        {{A, 114}, {"", "ssnRelease(SSN)"}},
        {{A, 115}, {"", "SSN2SSN(SSN,SSN)"}},
        {{A, 116}, {"", "ssnface(SSN,FACE)"}},
        {{A, 117}, {"", "ssnTurn(SSN,HEADING)"}},
        {{A, 118}, {"Unit to Waypoint 123,124,125,126,127", "SSNtoWP(SSN,NUMBER)"}},
        {{A, 119}, {"", "hideSSN(SSN)"}},
        {{A, 120}, {"", "unhideSSN(SSN)"}},
        {{A, 121}, {"", "enableSSN(SSN)"}},
        {{A, 122}, {"", "disableSSN(SSN)"}},
        {{A, 123}, {"", "fov(SSN,NUMBER)"}},
        {{A, 124}, {"Unit Guard, (0 -> off, 1 -> on)", "ssnguard(SSN,NUMBER)"}},
        {{A, 125}, {"Unit Blind (0 -> off, 1 -> on)", "ssnblind(SSN,NUMBER)"}},
        {{A, 126}, {"Unit Climber(0 -> off, 1 -> on)", "ssnclimb(SSN,NUMBER)"}},
        {{A, 127}, {"", "setaccuracy(SSN,NUMBER,NUMBER)"}},
        {{A, 128}, {"", "holdSSN(SSN)"}},
        {{A, 129}, {"", "unholdSSN(SSN)"}},
        {{A, 130}, {"", "SSNLeadSSN2SSN(SSN,SSN,SSN)"}},
        {{A, 310}, {"", "fogdist(DISTANCE)"}},
        {{A, 311}, {"", "win(NUMBER)"}},
        {{A, 312}, {"", "rain(NUMBER,NUMBER)"}},
        {{A, 313}, {"", "overcast(NUMBER,NUMBER)"}},
        {{A, 315}, {"Fog Type (0,1,2,3)", "fogtype(NUMBER)"}},
        {{A, 316}, {"", "gain(NUMBER,NUMBER,NUMBER)"}},
        {{A, 317}, {"", "skyspeed(NUMBER)"}},
        {{A, 318}, {"", "snow(NUMBER,NUMBER)"}},
        {{A, 319}, {"", "movefog(DISTANCE,NUMBER)"}},
        {{A, 320}, {"", "wind(DISTANCE)"}},
        {{A, 321}, {"", "floor(NUMBER,NUMBER,NUMBER)"}},
        {{A, 322}, {"", "ceiling(NUMBER,NUMBER,NUMBER)"}},
        {{A, 323}, {"", "fog(NUMBER,NUMBER,NUMBER)"}},
        {{A, 324}, {"Accuracy Spread to all AIs", "accuracyspread = (NUMBER)"}},
        {{A, 326}, {"Fall Meter per Second", "fallmps = (NUMBER)"}},
    };

    for (const auto &key : onlyOurs) {
        EXPECT_EQ(ours.count(key), 1u) << key.second;
        EXPECT_EQ(editor.count(key), 0u) << key.second;
    }
    // This direction finds shared entries that the editor catalogue lacks. The loop over the
    // editor's entries further down finds those it has in excess.
    for (const auto &[key, entry] : ours)
        if (!onlyOurs.contains(key)) {
            EXPECT_EQ(editor.count(key), 1u) << key.second;
        }
    std::map<std::pair<EntryKind, int>, std::pair<QString, QString>> formatChanges;
    for (const auto &[key, entry] : editor) {
        // Set for entries whose expected content is written out in full above. The VARs actions
        // also exist in the event catalogue, but are not compared with it.
        const Entry *special = nullptr;
        if (onlyEditor.count(key)) {
            special = &onlyEditor.at(key);
            EXPECT_EQ(ours.count(key), 0u) << key.second;
        } else if (editorVars.count(key)) {
            special = &editorVars.at(key);
        }
        if (special) {
            EXPECT_EQ(entry.type, special->type) << key.second;
            EXPECT_EQ(entry.name, special->name) << key.second;
            EXPECT_EQ(entry.format, special->format) << key.second;
            EXPECT_EQ(entry.zrc, special->zrc) << key.second;
            // Leaving here keeps the entries that exist only in the editor catalogue away from the
            // lookup in ours, where they would fail. It also keeps the VARs patterns out of the
            // count of changed formats.
            continue;
        }
        ASSERT_EQ(ours.count(key), 1u) << key.second;
        const Entry &mine = ours.at(key);
        EXPECT_EQ(entry.type, mine.type);
        const auto change = changed.find(key);
        // An empty string in the table means unchanged, so each half falls back separately.
        // Condition 1 changes only its name, to Chain, condition 0 only its template, to
        // Previous(), and condition 302 both. An entry missing from the table must agree in both.
        const QString name =
            change != changed.end() && !change->second.first.isEmpty() ? change->second.first : mine.name;
        const QString zrc =
            change != changed.end() && !change->second.second.isEmpty() ? change->second.second : mine.zrc;
        EXPECT_EQ(entry.name, name) << key.second;
        EXPECT_EQ(entry.zrc, zrc) << key.second;
        // A different pattern is no failure yet; it is collected with the event catalogue's text
        // first and judged below by number and placeholders.
        if (entry.format != mine.format)
            formatChanges[key] = {mine.format, entry.format};
    }

    // Display patterns differ in 34 shared entries, in wording only: the
    // placeholders stay.
    EXPECT_EQ(formatChanges.size(), 34u);
    static const QRegularExpression placeholder(QStringLiteral("%[1-4]"));
    auto placeholders = [](const QString &format) {
        QStringList found;
        for (auto it = placeholder.globalMatch(format); it.hasNext();)
            found.append(it.next().captured());
        // Sorting lets a reworded pattern name its placeholders in another order. Repeated ones
        // stay in the list, so using %1 twice in one catalogue and once in the other still fails.
        found.sort();
        return found;
    };
    for (const auto &[key, formats] : formatChanges)
        EXPECT_EQ(placeholders(formats.first), placeholders(formats.second)) << key.second;
    // Samples with their exact wording, since the checks above would accept any text with the
    // right placeholders. Action 117, for example, has the degree sign after %2 in N_EVENT and
    // lacks it here.
    const std::map<std::pair<EntryKind, int>, QString> telling = {
        {{C, 112}, "%1 > 0"},
        {{C, 113}, "%1 == 0"},
        {{A, 4}, "'%1' Min Engage set to %2"},
        {{A, 400}, "text %1 , %2"},
        {{A, 401}, "consol %1"},
        {{A, 117}, "'%1' turn to %2"},
        {{A, 123}, "Set AI SSN '%1' to %2 degrees"},
    };
    for (const auto &[key, format] : telling)
        EXPECT_EQ(editor.at(key).format, format) << key.second;
    // The group in apostrophes, the text unquoted, the degree sign gone.
    for (const auto &[key, entry] : editor) {
        if (key.first == A && entry.type == 0) {
            EXPECT_TRUE(entry.format.contains(QLatin1String("'%1'"))) << key.second;
        }
        if (key.first == A && entry.type == 4) {
            EXPECT_FALSE(entry.format.contains(QLatin1Char('"'))) << key.second;
        }
    }
    // Action 302 is the counterexample: its pattern must be the same in both catalogues, so it may
    // not turn up among the changed formats.
    EXPECT_EQ(editor.at({A, 302}).format, ours.at({A, 302}).format);
}

TEST(EventCatalogue, ReadsByPositionFromTheFirstActionType)
{
    const EventCatalogue catalogue(resource("N_EVENT"));
    EXPECT_EQ(catalogue.entryAt(EntryKind::Action, 0, 0).name, "Group to WaypointList");
    EXPECT_EQ(catalogue.entryAt(EntryKind::Condition, 0, 0).name, "Previous");
    const CatalogueEntry notAlive = catalogue.entryAt(EntryKind::Condition, 3, 9);
    // The blank before the exclamation mark is part of the template, so the reader must hand texts
    // over untrimmed.
    EXPECT_EQ(notAlive.zrc, " !ssnalive(SSN)");
    EXPECT_EQ(parameterKinds(notAlive.zrc), QStringList{QStringLiteral("SSN")});
    EXPECT_EQ(catalogue.entryNames(EntryKind::Condition, 5),
              (QStringList{QStringLiteral("Any Player is in the game"), QStringLiteral("NO Player is in the game")}));
    // The action types run from 0 to 6, so 7 is the first index past the end. Asking for names
    // there gives an empty list, while asking for an entry throws, as the last line shows.
    EXPECT_TRUE(catalogue.entryNames(EntryKind::Action, 7).isEmpty());
    // Action type 6 has three entries at positions 0 to 2, which makes 3 the first invalid
    // position.
    EXPECT_THROW(catalogue.entryAt(EntryKind::Action, 6, 3), CatalogueError);
    EXPECT_THROW(catalogue.entryAt(EntryKind::Action, 7, 0), CatalogueError);
}

TEST(EventCatalogue, ReaderErrors)
{
    // A missing child is an error and is not created.
    const EventCatalogue lacking("<EVENTS_RSRC><CONDITION_TYPE id=\"0\"><NAME>T</NAME>"
                                 "<CONDITION id=\"0\"><NAME>E</NAME><ZRC>z</ZRC></CONDITION>"
                                 "</CONDITION_TYPE></EVENTS_RSRC>");
    // Caught by hand because the message is compared too. The failure after the call is reached
    // only if nothing was thrown.
    try {
        lacking.entryAt(EntryKind::Condition, 0, 0);
        ADD_FAILURE() << "no error";
    } catch (const CatalogueError &error) {
        EXPECT_EQ(error.message(), "Node \"FORMAT\" not found");
    }
    // The entry still has just NAME and ZRC after the failed read. It is child 1 of the type
    // because the type's own NAME is child 0.
    EXPECT_EQ(lacking.documentElement().childAt(0).childAt(1).childCount(), 2);
    // This catalogue has no action type at all. The request must throw and not end up at the
    // condition type, which does have an entry at that position.
    EXPECT_THROW(lacking.entryAt(EntryKind::Action, 0, 0), CatalogueError);

    struct Case {
        const char *text;
        const char *message;
    };
    // Each message is only searched for as a part of the error text, so the parser may add its own
    // wording. In the first case the wrong closing tag is on the second line, which also shows
    // that a carriage return and line feed count as one break.
    for (const Case &c : {Case{"<EVENTS_RSRC>\r\n<NAME>x</EVENTS_RSRC>", "line 2"}, Case{"", "No document element"},
                          Case{"<!--only a comment-->", "No document element"},
                          Case{"<A/><B/>", "Only one top level element is allowed"}}) {
        try {
            // The constructor itself must throw; the object is not used afterwards.
            EventCatalogue catalogue{QByteArray(c.text)};
            ADD_FAILURE() << c.text;
        } catch (const CatalogueError &error) {
            EXPECT_TRUE(error.message().contains(QLatin1String(c.message))) << qPrintable(error.message());
        }
    }

    // UTF-8 whatever the declaration says.
    const EventCatalogue declared("<?xml version=\"1.0\" encoding=\"windows-1252\"?><R><N>2\xc2\xb0</N></R>");
    EXPECT_EQ(declared.documentElement().child(QStringLiteral("N")).text(), QString::fromUtf8("2\u00b0"));
}

TEST(EventCatalogue, BuiltInCataloguesAreParsedOnce)
{
    const EventCatalogue *events = builtInCatalogue(QStringLiteral("N_EVENT"));
    ASSERT_NE(events, nullptr);
    // The same address on the second request shows that the catalogue is kept and shared, so a
    // caller must not delete it.
    EXPECT_EQ(builtInCatalogue(QStringLiteral("N_EVENT")), events);
    const EventCatalogue *editor = builtInCatalogue(QStringLiteral("EVENT_DATA"));
    ASSERT_NE(editor, nullptr);
    EXPECT_NE(editor, events);
    // Five action types identify the editor catalogue; the event catalogue has seven.
    EXPECT_EQ(editor->typeNames(EntryKind::Action).size(), 5);
    // An unknown name gives a null pointer and no exception, so callers with a name that may not
    // exist have to check the result.
    EXPECT_EQ(builtInCatalogue(QStringLiteral("NO_SUCH_LIST")), nullptr);
}

} // namespace
