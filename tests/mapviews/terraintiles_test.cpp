/*
 * Checks how the tiles of a map are listed, located and edited, and pins the built-in name tables.
 * showTiles turns the first TERRAIN_TILES group into a tile set name and a sorted list of short
 * entries. Such an entry is what tileCell turns into a rectangle of the tile picture and what
 * editTiles takes to pick the tiles to replace or delete. The last tests compare the tables and
 * the tile format with list files and demo maps on disk, which are found through an environment
 * variable.
 */
#include "mapviews/terrainnames.h"
#include "mapviews/terraintiles.h"

#include <QFile>
#include <gtest/gtest.h>

#include <memory>

using namespace terrain;

namespace {

std::unique_ptr<XmlDocument> document(const QByteArray &body)
{
    auto doc = std::make_unique<XmlDocument>();
    doc->setXml("<MORL_PROJECT>\n" + body + "</MORL_PROJECT>\n");
    doc->setActive(true);
    return doc;
}

// The TILE texts of the first TERRAIN_TILES.
QStringList tileTexts(XmlDocument &doc)
{
    // Reads the document again after an edit, so the tests see what was really stored. TILESET is
    // skipped, and a missing group gives an empty list.
    QStringList texts;
    const XmlNode tiles = doc.documentElement().findChild(QStringLiteral("TERRAIN_TILES"));
    for (const XmlNode &tile : tiles.children())
        if (tile.nodeName() == QLatin1String("TILE"))
            texts << tile.text();
    return texts;
}

// The tile number is the last field, and the lone "5" has no other field. Tile 15 ends in the
// digit 5 and must not be taken for tile 5. The last two tiles of the first group both have number
// 5, which tests deletion of neighbours. The second group must stay out of every result.
const QByteArray kTiles = "<TERRAIN_TILES>\n"
                          "\t<TILESET>TRNTILE3.tga</TILESET>\n"
                          "\t<TILE>0 0 0 5</TILE>\n"
                          "\t<TILE>1 0 4 15</TILE>\n"
                          "\t<TILE>2 0 7 5</TILE>\n"
                          "\t<TILE>3 0 0 63</TILE>\n"
                          "\t<TILE>4 0 0 5</TILE>\n"
                          "\t<TILE>5</TILE>\n"
                          "</TERRAIN_TILES>\n"
                          "<TERRAIN_TILES>\n"
                          "\t<TILE>9 9 0 5</TILE>\n"
                          "</TERRAIN_TILES>\n";

} // namespace

TEST(TerrainTiles, UsedTilesOfTheFirstTileGroup)
{
    auto doc = document(kTiles);
    const TileGroup g = showTiles(doc->documentElement());
    EXPECT_TRUE(g.present);
    EXPECT_EQ(g.tileSet, QLatin1String("TRNTILE3"));
    // Each entry equals the last two characters of a TILE text, so "0 0 0 5" gives " 5" with its
    // space while the lone "5" stays unpadded. Repeats are dropped and the order is by character,
    // with the space before the digits.
    EXPECT_EQ(g.usedTiles, QStringList({" 5", "15", "5", "63"}));

    EXPECT_FALSE(showTiles(document("<TERRAIN/>\n")->documentElement()).present);

    // Without TILESET the caption is empty and the element is added.
    auto bare = document("<TERRAIN_TILES>\n\t<TILE>0 0 0 12</TILE>\n</TERRAIN_TILES>\n");
    // Showing is not a pure read: it also adds the missing TILESET to the document.
    const TileGroup b = showTiles(bare->documentElement());
    EXPECT_TRUE(b.present);
    EXPECT_EQ(b.tileSet, QString());
    EXPECT_EQ(b.usedTiles, QStringList({"12"}));
    EXPECT_TRUE(bare->documentElement().findChild(QStringLiteral("TERRAIN_TILES")).hasChild(QStringLiteral("TILESET")));
}

TEST(TerrainTiles, CellOfATileNumber)
{
    // The picture has eight cells of 32 pixels in a row, so number n lies at column n % 8 and row
    // n / 8. 15 is column 7, row 1, hence 224 and 32. 64 is accepted and lands below the eighth
    // row. A space or plus sign before the number is allowed, a space after it is not.
    const struct {
        const char *entry;
        std::optional<QRect> cell;
    } cases[] = {
        {" 0", QRect(0, 0, 32, 32)},
        {" 7", QRect(224, 0, 32, 32)},
        {" 8", QRect(0, 32, 32, 32)},
        {"63", QRect(224, 224, 32, 32)},
        {"15", QRect(224, 32, 32, 32)},
        {"+9", QRect(32, 32, 32, 32)},
        {"64", QRect(0, 256, 32, 32)},
        {"", std::nullopt},
        {"5 ", std::nullopt},
        {"x5", std::nullopt},
        {"-", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(tileCell(QLatin1String(c.entry)), c.cell) << c.entry;
}

TEST(TerrainTiles, DeleteAndReplaceAll)
{
    // Tiles are matched by number, so " 5" and "5" both select the padded and the unpadded form. A
    // replacement is trimmed and changes the last field alone: "2 0 7 5" becomes "2 0 7 12". The
    // count is the number of tiles changed or removed. A delete loop that skipped the tile after a
    // removed one would leave the final "5" behind.
    const struct {
        const char *name;
        TileEdit edit;
        const char *tile, *replacement;
        int count;
        QStringList texts;
    } cases[] = {
        {"replace 5 by 12",
         TileEdit::Replace,
         " 5",
         "12",
         4,
         {"0 0 0 12", "1 0 4 15", "2 0 7 12", "3 0 0 63", "4 0 0 12", "12"}},
        {"replace 15 by 5",
         TileEdit::Replace,
         "15",
         " 5 ",
         1,
         {"0 0 0 5", "1 0 4 5", "2 0 7 5", "3 0 0 63", "4 0 0 5", "5"}},
        {"delete 5, also tiles next to each other", TileEdit::Delete, "5", "", 4, {"1 0 4 15", "3 0 0 63"}},
        {"delete a number no tile has",
         TileEdit::Delete,
         "42",
         "",
         0,
         {"0 0 0 5", "1 0 4 15", "2 0 7 5", "3 0 0 63", "4 0 0 5", "5"}},
    };
    for (const auto &c : cases) {
        // Edits change the document, so each case needs a new one.
        auto doc = document(kTiles);
        EXPECT_EQ(editTiles(doc->documentElement(), QLatin1String(c.tile), c.edit, QLatin1String(c.replacement)),
                  c.count)
            << c.name;
        EXPECT_EQ(tileTexts(*doc), c.texts) << c.name;
        // The second TERRAIN_TILES is never touched.
        EXPECT_TRUE(doc->xml().contains("<TILE>9 9 0 5</TILE>")) << c.name;
    }
    EXPECT_EQ(editTiles(document("<TERRAIN/>\n")->documentElement(), "5", TileEdit::Delete), 0);
}

TEST(TerrainNames, ViewerListsAndGroups)
{
    const QStringList &names = viewerTerrainNames();
    ASSERT_EQ(names.size(), 146);
    EXPECT_EQ(environmentNames().size(), 18);
    EXPECT_EQ(environmentsWithPicture().size(), 15);
    EXPECT_FALSE(environmentsWithPicture().contains(QLatin1String("TOTALDARK")));
    EXPECT_EQ(tileSetNames().size(), 13);

    // The indexes sit on the borders between groups, such as 29 and 30 or 48 and 49, where a wrong
    // range limit would show first.
    const struct {
        int index;
        const char *heading;
    } headings[] = {
        {0, "DVXC1   Tessaril"},       {29, "FLAT   Tessaril"}, {30, "C3   Varnhold MOD"},
        {48, "TSRRSM4   Solvane MOD"}, {49, "DUNES   RQ4 MOD"}, {145, "TRNCHG_F   RQ4 MOD"},
    };
    for (const auto &c : headings)
        EXPECT_EQ(viewerHeading(c.index), QLatin1String(c.heading)) << c.index;

    // The Solvane and RQ4 ranges are the carried terrain lists ("-" as "_").
    auto list = [](const char *name) {
        // A failed open is reported without stopping, since gtest's ASSERT macros cannot be used
        // in a function that returns a value. The list then comes back empty and the comparison
        // fails too.
        QFile file(qEnvironmentVariable("BRASK_TEST_DATA") + QStringLiteral("/../../resources/lists/")
                   + QLatin1String(name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        QStringList lines;
        for (const QByteArray &line : file.readAll().split('\n'))
            if (!line.trimmed().isEmpty())
                lines << QString::fromLatin1(line.trimmed()).replace(QLatin1Char('-'), QLatin1Char('_'));
        return lines;
    };
    // Positions 38 to 48 are compared in order, so the table and the file must agree in sequence
    // as well as in content.
    EXPECT_EQ(names.mid(38, 11), list("SOLVANE_TRN"));
    EXPECT_EQ(names.mid(49), list("RQ4_TRN"));
}

TEST(TerrainTiles, DemoMapsCarryFourFieldTiles)
{
    for (const char *name : {"sample.ktv", "harbour.ktv", "valley.ktv"}) {
        QFile file(qEnvironmentVariable("BRASK_TEST_DATA") + QStringLiteral("/../../demo/maps/") + QLatin1String(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        XmlDocument doc;
        doc.setXml(file.readAll());
        doc.setActive(true);
        const TileGroup g = showTiles(doc.documentElement());
        EXPECT_EQ(g.tileSet, QLatin1String("TRNTILE3")) << name;
        // The tile numbers have one digit each, so every entry keeps the space that stood before
        // it.
        EXPECT_EQ(g.usedTiles, QStringList({" 1", " 2", " 4"})) << name;
        // Tile x, tile z, rotation code, tile number.
        for (const QString &text : tileTexts(doc))
            EXPECT_EQ(text.split(QLatin1Char(' ')).size(), 4) << name << " " << text.toStdString();
    }
}
