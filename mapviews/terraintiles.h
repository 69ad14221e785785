#pragma once
// The tiles of the Terrain page without widgets: the used-tile list, the
// cell of a tile in its tile-set picture, and deleting or renumbering every
// placed tile of one number. Only the first TERRAIN_TILES of the map counts.
//
// How the page uses it:
//  - Show: g = showTiles(root). When g.present, Label_terrain_tileset =
//    g.tileSet and Image5 = LoadJpegResource(g.tileSet) (cleared when none);
//    otherwise the caption stays "NO TileSet". ComboBox_terrain_tiles gets
//    g.usedTiles in their order (already sorted; do not sort again).
//  - Tile picture: cell = tileCell(list text); none: show no picture and
//    leave the enabling as it is. Otherwise cut *cell out of the tile-set
//    picture "BILD_" + Label_terrain_tileset, scale it to 64x64 for Image6 or
//    Image7, then enable the buttons as the page's rules say.
//  - Delete All / Replace All, after the question: UndoAction (also when
//    nothing matches), count = editTiles(root, used-tile text, edit,
//    replacement text), refill the page, then the message with count.

#include "core/document/xmldocument.h"

#include <QRect>
#include <QString>
#include <QStringList>

#include <optional>

namespace terrain {

// The TILE text's tile number: its last two characters, blanks trimmed.
QString tileNumber(const QString &tileText);

struct TileGroup {
    bool present = false; // the map has a TERRAIN_TILES
    QString tileSet;      // TILESET without its four-character extension
    // The distinct last two characters of the TILE texts ("5" keeps its
    // blank: " 5"), sorted as texts, so one-digit numbers come first.
    QStringList usedTiles;
};

// The first TERRAIN_TILES of the root (never created), read in one pass. A
// missing TILESET is added empty (a change of the project).
TileGroup showTiles(const XmlNode &root);

// The 32x32 cell of a tile in its 256x256 tile set: tile t at column t mod 8,
// row t div 8, counted from the top left. The text is read as a whole number
// (leading blanks allowed); none when it is no number. Numbers outside 0 to
// 63 give a rectangle outside the picture, which shows nothing.
std::optional<QRect> tileCell(const QString &tileEntry);

enum class TileEdit { Delete, Replace };

// Every TILE child of the first TERRAIN_TILES whose tile number equals tile
// (blanks trimmed) is removed, or gets the replacement number (trimmed) in
// place of everything after its last blank (the number alone when it has
// no blank). One pass; returns how many tiles matched.
int editTiles(const XmlNode &root, const QString &tile, TileEdit edit, const QString &replacement = {});

} // namespace terrain
