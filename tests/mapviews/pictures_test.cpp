// The stand-in pictures Brask_6 carries, looked up as the pages do.
#include "core/platform/pictures.h"
#include "mapviews/terrainnames.h"
#include "mapviews/terraintiles.h"
#include "resources/picturegen/tilecolors.h"

#include <QColor>
#include <QImage>
#include <gtest/gtest.h>

// Looks pictures up by bare name and checks their pixel size, then cuts cells out of the tile sets
// and tells by colour which cell was cut. The second test takes the way a tile list entry takes:
// two characters of text become a cell rectangle through terrain::tileCell, the rectangle is
// copied out of the loaded set and scaled to 64 by 64. It compares with picturegen::tileCellColor,
// so the set's position in tileSetNames must be the set number used there.
TEST(Pictures, TerrainsEnvironmentsTileSetsAndTheOthersAreCarried)
{
    // The image is fresh for each key, so the size of an earlier picture cannot pass for a missing
    // one. Both checks go on after a failure, and the key in the message tells which name failed.
    const auto expectPicture = [](const QString &key, QSize size) {
        QImage image;
        EXPECT_TRUE(LoadJpegResource(key, image)) << key.toStdString();
        EXPECT_EQ(image.size(), size) << key.toStdString();
    };
    for (const QString &name : terrain::viewerTerrainNames())
        expectPicture(name, QSize(469, 400));
    for (const QString &name : terrain::environmentsWithPicture())
        expectPicture(name, QSize(469, 400));
    for (const QString &name : terrain::tileSetNames())
        expectPicture(name, QSize(256, 256));
    expectPicture(QStringLiteral("RAIN"), QSize(240, 180));
    expectPicture(QStringLiteral("SNOW"), QSize(240, 180));
    expectPicture(QStringLiteral("BRIEFING"), QSize(640, 536));

    QImage none;
    // For these names the lookup has to report failure rather than deliver a picture.
    for (const char *name : {"DESSERT_01", "DESSERT_02", "TOTALDARK"})
        EXPECT_FALSE(LoadJpegResource(QLatin1String(name), none)) << name;

    // The icons are read by file name from the Qt resources. A QImage of a missing file has size 0
    // by 0, so the size check proves presence as well.
    for (const char *icon : {"wplist_folder.png", "wplist_list.png", "wplist_list_selected.png"})
        EXPECT_EQ(QImage(QStringLiteral(":/pictures/") + QLatin1String(icon)).size(), QSize(16, 16)) << icon;
}

TEST(Pictures, ACutOutTileShowsItsOwnCell)
{
    const QStringList &sets = terrain::tileSetNames();
    for (int set = 0; set < sets.size(); ++set) {
        QImage tileSet;
        ASSERT_TRUE(LoadJpegResource(sets.at(set), tileSet));
        // Tile 5 gives the entry " 5" with a leading blank, tile 12 gives "12".
        for (int t = 0; t < 64; ++t) {
            // As the used-tile list shows it: the last two characters of a TILE text.
            const QString entry = QStringLiteral("0 0 0 %1").arg(t).right(2);
            const std::optional<QRect> cell = terrain::tileCell(entry);
            ASSERT_TRUE(cell);
            const QImage shown = tileSet.copy(*cell).scaled(64, 64);
            // The corners of a cell hold its colour alone; the nearest cell colour
            // of the set tells which cell the picture shows.
            int red = 0, green = 0, blue = 0;
            // The points lie four pixels inside the edges; their sums are divided by 4 below to
            // get the mean colour.
            for (const QPoint at : {QPoint(4, 4), QPoint(59, 4), QPoint(4, 59), QPoint(59, 59)}) {
                const QColor c = shown.pixelColor(at);
                red += c.red();
                green += c.green();
                blue += c.blue();
            }
            int nearest = -1;
            long best = 0;
            for (int u = 0; u < 64; ++u) {
                const quint32 rgb = picturegen::tileCellColor(set, u);
                // The casts to long keep the differences signed; subtracting the unsigned parts
                // directly would wrap whenever the cell is brighter than the sample.
                const long dr = red / 4 - long(rgb >> 16), dg = green / 4 - long((rgb >> 8) & 0xFF),
                           db = blue / 4 - long(rgb & 0xFF);
                const long d = dr * dr + dg * dg + db * db;
                // The first cell is taken whatever its distance. On a tie the lower number stays,
                // so two cells of one colour in a set would fail the test for the higher one.
                if (nearest < 0 || d < best) {
                    nearest = u;
                    best = d;
                }
            }
            EXPECT_EQ(nearest, t) << sets.at(set).toStdString() << " tile " << t;
        }
    }
}
