#pragma once
// The background colour of each cell of the generated tile sets, shared by
// the generator and the test that checks a cut-out cell: red follows the
// column, green the row, blue the tile set, so every cell of a set differs
// from every other by a wide step.

#include <QtGlobal>

namespace picturegen {

// 0xRRGGBB of tile t (0 to 63) in tile set number set (0 to 12).
inline quint32 tileCellColor(int set, int t)
{
    const quint32 red = 40 + quint32(t % 8) * 26;
    const quint32 green = 40 + quint32(t / 8) * 26;
    const quint32 blue = 60 + quint32(set % 13) * 12;
    return (red << 16) | (green << 8) | blue;
}

} // namespace picturegen
