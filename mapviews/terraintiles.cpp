/*
 * Reads and edits the TILE children of a map's first TERRAIN_TILES element. showTiles collects the
 * tile-set name and the distinct tile endings, tileCell turns such an ending into a rectangle of
 * the tile-set picture, and editTiles deletes or renumbers the tiles that match one. The endings
 * keep their blank, so editTiles trims both sides before comparing them.
 */
#include "mapviews/terraintiles.h"

#include "mapviews/numbertext.h"
#include "mapviews/terrainrules.h"

#include <QSet>

#include <algorithm>
#include <cstring>

namespace {

const QString kTerrainTiles = QStringLiteral("TERRAIN_TILES");
bool isTile(const XmlNode &node)
{
    return std::strcmp(node.raw().name(), "TILE") == 0;
}

} // namespace

namespace terrain {

QString tileNumber(const QString &tileText)
{
    return numbertext::trimLow(tileText.right(2));
}

TileGroup showTiles(const XmlNode &root)
{
    TileGroup group;
    XmlNode tiles = firstChildNamed(root, kTerrainTiles);
    if (tiles.isNull())
        return group;
    group.present = true;
    const QString tileSet = tiles.child(QStringLiteral("TILESET")).text();
    group.tileSet = tileSet.left(std::max<qsizetype>(0, tileSet.size() - 4));
    QSet<QString> seen;
    for (XmlNode tile = tiles.firstChild(); tile; tile = tile.nextSibling()) {
        if (!isTile(tile))
            continue;
        const QString entry = tile.text().right(2);
        if (!seen.contains(entry)) {
            seen.insert(entry);
            group.usedTiles.append(entry);
        }
    }
    std::sort(group.usedTiles.begin(), group.usedTiles.end());
    return group;
}

std::optional<QRect> tileCell(const QString &tileEntry)
{
    // Leading blanks, an optional sign, digits and nothing else.
    qsizetype i = 0;
    while (i < tileEntry.size() && tileEntry.at(i) == QLatin1Char(' '))
        ++i;
    const QStringView digits = QStringView(tileEntry).mid(i);
    const qsizetype first = digits.startsWith(QLatin1Char('-')) || digits.startsWith(QLatin1Char('+')) ? 1 : 0;
    // At most nine characters, sign included, keep toInt from overflowing.
    if (digits.size() == first || digits.size() > 9
        || !std::all_of(digits.begin() + first, digits.end(), [](QChar c) { return c.isDigit() && c.unicode() < 128; }))
        return std::nullopt;
    const int t = digits.toInt();
    // The cell's right and bottom edges, as the tile set is laid out.
    const int n = t + 1;
    // Tile 7 has n = 8 and right edge 256, so its cell starts at (224, 0); tile 8 has n = 9 and
    // starts at (0, 32).
    const int x = n % 8 == 0 ? 256 : (n % 8) * 32;
    const int y = ((n + 7) / 8) * 32;
    return QRect(x - 32, y - 32, 32, 32);
}

int editTiles(const XmlNode &root, const QString &tile, TileEdit edit, const QString &replacement)
{
    XmlNode tiles = firstChildNamed(root, kTerrainTiles);
    if (tiles.isNull())
        return 0;
    const QString t = numbertext::trimLow(tile);
    const QString r = numbertext::trimLow(replacement);
    int count = 0;
    for (XmlNode child = tiles.firstChild(); child;) {
        // Take the successor first: once child is removed it no longer leads to its siblings.
        XmlNode next = child.nextSibling();
        if (isTile(child)) {
            QString text = child.text();
            if (tileNumber(text) == t) {
                ++count;
                if (edit == TileEdit::Delete) {
                    tiles.removeChild(child);
                } else {
                    // Keeps the text up to and including its last blank: "1 2 5" with replacement
                    // 12 becomes "1 2 12". Without a blank, -1 + 1 cuts the text to nothing.
                    text.truncate(text.lastIndexOf(QLatin1Char(' ')) + 1);
                    child.setText(text + r);
                }
            }
        }
        child = next;
    }
    return count;
}

} // namespace terrain
