/*
 * Builds small project documents in memory and checks what the mod check reads from them and what
 * the clean-up removes. One helper writes a project from a terrain name and a list of type
 * numbers, and the tests hand its root element to modCheckVerdict or cleanUpItems. The first test
 * pins the type and terrain lists on which the verdicts and removals expected further down rest.
 * The clean-up changes a document in place, so each of its runs starts from a newly built project.
 */
#include "maintenance/modcheck.h"

#include <QSet>
#include <gtest/gtest.h>

#include <climits>
#include <memory>

using namespace modcheck;

namespace {

// A project with an optional terrain file and one AI per type number.
std::unique_ptr<XmlDocument> project(const char *terrainFile, const QStringList &types,
                                     const QByteArray &extra = QByteArray())
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\r\n<MORL_PROJECT>\r\n";
    if (terrainFile)
        xml += QByteArray("\t<TERRAIN>\r\n\t\t<TERRAIN_FILE>") + terrainFile + "</TERRAIN_FILE>\r\n\t</TERRAIN>\r\n";
    // IDs count from 1 in list order, so the item for types[3] has ID 4; the clean-up test finds
    // single items by these numbers.
    int id = 1;
    for (const QString &type : types)
        xml += "\t<AI>\r\n\t\t<ID>" + QByteArray::number(id++) + "</ID>\r\n\t\t<TYPE_ID>" + type.toLatin1()
               + "</TYPE_ID>\r\n\t</AI>\r\n";
    xml += extra;
    xml += "</MORL_PROJECT>\r\n";
    auto doc = std::make_unique<XmlDocument>();
    doc->setXml(xml);
    doc->setActive(true);
    return doc;
}

// Reads only the direct children of the root, in document order, so a TYPE_ID inside TERRAIN_TILES
// does not count and a changed order shows up too.
QStringList typesLeft(XmlDocument &doc)
{
    QStringList types;
    for (XmlNode child = doc.documentElement().firstChild(); child; child = child.nextSibling())
        if (child.nodeName() == QLatin1String("AI"))
            types << child.findChildText(QStringLiteral("TYPE_ID"));
    return types;
}

QSet<QString> setOf(const QStringList &list)
{
    return QSet<QString>(list.begin(), list.end());
}

TEST(ModTypeLists, TheCatalogueGivesTheListsTheirKnownShape)
{
    const QStringList &tsr = tsrTypes(), &vrh = vrhTypes(), &tsrv = tsrvTypes();
    // The sizes count repeats: 656 + 474 = 1130, less 59 and 60, gives 1128.
    EXPECT_EQ(tsr.size(), 656);
    EXPECT_EQ(vrh.size(), 474);
    EXPECT_EQ(tsrv.size(), 1128);
    EXPECT_EQ(tsr.mid(0, 12), QStringLiteral("0 1291 1292 1306 1307 1300 1308 1301 1302 1305 1293 2003").split(' '));
    EXPECT_EQ(vrh.mid(0, 12), QStringLiteral("172 171 164 165 114 74 334 507 357 358 311 318").split(' '));
    EXPECT_EQ(tsrv.mid(0, 12), QStringLiteral("0 172 171 164 165 114 74 334 1291 1292 1306 1307").split(' '));

    // TSRV is TSR and VRH without 59 and 60, which only TSR has.
    const QSet<QString> t = setOf(tsr), v = setOf(vrh), tv = setOf(tsrv);
    EXPECT_FALSE(t.intersects(v));
    EXPECT_EQ(tv, (t | v) - QSet<QString>({QStringLiteral("59"), QStringLiteral("60")}));
    EXPECT_TRUE(t.contains(QStringLiteral("59")) && t.contains(QStringLiteral("60")));

    auto range = [](const QStringList &list) {
        int lo = INT_MAX, hi = INT_MIN;
        for (const QString &e : list) {
            // toInt gives 0 for a text that is no number, which would pass for type 0, so ok is
            // checked for each entry.
            bool ok = false;
            const int n = e.toInt(&ok);
            EXPECT_TRUE(ok) << e.toStdString();
            lo = std::min(lo, n);
            hi = std::max(hi, n);
        }
        return std::pair{lo, hi};
    };
    EXPECT_EQ(range(tsr), (std::pair(0, 6241)));
    EXPECT_EQ(range(vrh), (std::pair(66, 6239)));

    // The repeated numbers.
    EXPECT_EQ(tsr.count(QStringLiteral("2044")), 2);
    EXPECT_EQ(tsrv.count(QStringLiteral("2044")), 2);
    for (const char *n : {"415", "439", "508"}) {
        EXPECT_EQ(vrh.count(QLatin1String(n)), 2) << n;
        EXPECT_EQ(tsrv.count(QLatin1String(n)), 2) << n;
    }
    // 656 entries hold 655 different numbers and 474 hold 471, so 2044 in the one list and 415,
    // 439 and 508 in the other are the only repeats.
    EXPECT_EQ(tsr.size() - t.size(), 1);
    EXPECT_EQ(vrh.size() - v.size(), 3);

    EXPECT_EQ(rq4Terrains().size(), 97);
    EXPECT_EQ(rq4Terrains().first(), QStringLiteral("DUNES"));
    EXPECT_TRUE(rq4Terrains().contains(QStringLiteral("RQ2-C4-4A")));
    EXPECT_EQ(solvaneTerrains().size(), 11);
    EXPECT_EQ(solvaneTerrains().last(), QStringLiteral("TSRRSM4"));
}

TEST(ModCheck, TheTerrainDecidesFirstThenTheHighestClassOfTheItems)
{
    // The terrain name ends at the "." and is compared without regard to case. It wins over the
    // items: RQ4 although 0 is a TSR number, SOLVANE although 99999 is unknown. With desert the
    // items decide: an unknown number outranks a VRH number, which outranks a TSR number, wherever
    // it stands, so 172, 99999, 0 goes by the 99999. No items give an empty verdict.
    const struct {
        const char *terrain;
        QStringList types;
        const char *verdict;
    } cases[] = {
        {"rq2-c4-4a.trn", {QStringLiteral("0")}, "RQ4"},
        {"TsrRM2.xyz", {QStringLiteral("99999")}, "SOLVANE"},
        {"RQ2-C4-4A", {QStringLiteral("0")}, "TSR/V"}, // no "." : no terrain name
        {"desert.trn", {QStringLiteral("0"), QStringLiteral("59")}, "TSR/V"},
        {nullptr, {QStringLiteral("0"), QStringLiteral("172"), QStringLiteral("1291")}, "Varnhold"},
        {nullptr, {QStringLiteral("172"), QStringLiteral("0")}, "Varnhold"},
        {nullptr, {QStringLiteral("172"), QStringLiteral("99999"), QStringLiteral("0")}, "RQ4 MOD  or another "},
        {nullptr, {QStringLiteral("0 ")}, "RQ4 MOD  or another "}, // exact texts only
        {nullptr, {}, ""},
    };
    for (const auto &c : cases) {
        auto doc = project(c.terrain, c.types);
        EXPECT_EQ(modCheckVerdict(doc->documentElement()), QString::fromLatin1(c.verdict))
            << (c.terrain ? c.terrain : "-") << " " << c.types.join(' ').toStdString();
    }
    // Tiles carry type numbers of their own and are no items.
    auto tiles =
        project("desert.trn", {}, "\t<TERRAIN_TILES>\r\n\t\t<TYPE_ID>99999</TYPE_ID>\r\n\t</TERRAIN_TILES>\r\n");
    // Counting the tile's 99999 would give the verdict for an unknown mod. A null QString equals
    // an empty one.
    EXPECT_EQ(modCheckVerdict(tiles->documentElement()), QString());
}

TEST(ModCheck, OnlyReadsTheDocument)
{
    auto doc = project(nullptr, {QStringLiteral("172")});
    int changes = 0;
    doc->setChangeCallback([&] { ++changes; });
    const QByteArray before = doc->xml();
    EXPECT_EQ(modCheckVerdict(doc->documentElement()), QStringLiteral("Varnhold"));
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(doc->xml(), before);
}

TEST(ModCheck, MessageTexts)
{
    EXPECT_EQ(
        modCheckMessage(QStringLiteral("TSR/V")),
        QStringLiteral("\nCurrent Map is a typical TSR/V MOD ! \n\n\nTSR/V = Tessaril (compatible to Varnhold) "
                       "\nVarnhold = Tessaril Varnhold only \nRQ4 MOD  or another MOD = not compatible to TSR/V "));
    // An empty verdict leaves the blanks from both sides of it, hence two spaces before MOD; the
    // verdict for other mods ends in a blank of its own and gives two as well.
    EXPECT_TRUE(modCheckMessage(QString()).contains(QStringLiteral("typical  MOD !")));
    EXPECT_TRUE(modCheckMessage(QStringLiteral("RQ4 MOD  or another "))
                    .contains(QStringLiteral("typical RQ4 MOD  or another  MOD !")));
    EXPECT_EQ(cleanUpMessage(0), QStringLiteral("0 Items deleted !  "));
}

TEST(ModCleanUp, RemovesEveryItemTheChosenVariantLacksInOnePass)
{
    // Types to be removed stand side by side, so a loop that loses its place after a removal would
    // miss the neighbour. Tsr loses 172, 172 and 99999. Vrh loses 59, 99999 and 60 but keeps 0 and
    // 1291, which are TSR numbers.
    const QStringList types{QStringLiteral("0"),     QStringLiteral("172"), QStringLiteral("172"), QStringLiteral("59"),
                            QStringLiteral("99999"), QStringLiteral("60"),  QStringLiteral("1291")};
    const QByteArray tiles = "\t<TERRAIN_TILES>\r\n\t\t<TYPE_ID>99999</TYPE_ID>\r\n\t</TERRAIN_TILES>\r\n";

    auto tsr = project(nullptr, types, tiles);
    EXPECT_EQ(cleanUpItems(tsr->documentElement(), Keep::Tsr), 3);
    EXPECT_EQ(typesLeft(*tsr),
              (QStringList{QStringLiteral("0"), QStringLiteral("59"), QStringLiteral("60"), QStringLiteral("1291")}));
    EXPECT_TRUE(tsr->documentElement().hasChild(QStringLiteral("TERRAIN_TILES")));
    EXPECT_TRUE(tsr->findItem(QStringLiteral("AI"), QStringLiteral("2")).isNull());
    EXPECT_FALSE(tsr->findItem(QStringLiteral("AI"), QStringLiteral("4")).isNull());

    // The kept items still carry the IDs 1, 2, 3 and 7, while a fresh project numbers its four
    // items 1 to 4; the expected text below therefore has its last ID replaced.
    auto vrh = project(nullptr, types, tiles);
    EXPECT_EQ(cleanUpItems(vrh->documentElement(), Keep::Vrh), 3);
    EXPECT_EQ(typesLeft(*vrh),
              (QStringList{QStringLiteral("0"), QStringLiteral("172"), QStringLiteral("172"), QStringLiteral("1291")}));
    // The removed items take their lines with them.
    EXPECT_EQ(vrh->xml(),
              project(nullptr,
                      {QStringLiteral("0"), QStringLiteral("172"), QStringLiteral("172"), QStringLiteral("1291")},
                      tiles)
                  ->xml()
                  .replace("<ID>4</ID>", "<ID>7</ID>"));

    auto clean = project(nullptr, {QStringLiteral("0")});
    EXPECT_EQ(cleanUpItems(clean->documentElement(), Keep::Vrh), 0);
}

} // namespace
