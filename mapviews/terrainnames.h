#pragma once
// The terrains, environments and tile sets the program carries pictures of,
// for the terrain viewer, the Terrain page and the picture generator.
//
// How the terrain viewer uses it: ComboBox_Terrain gets viewerTerrainNames()
// and ComboBox_Environment environmentNames(), in order. Choosing terrain i
// sets Label1 to viewerHeading(i) and Image1 to LoadJpegResource(name),
// cleared when that fails; choosing an environment sets Label1 to its name
// alone. DESSERT_01, DESSERT_02 and TOTALDARK have no picture.

#include <QString>
#include <QStringList>

namespace terrain {

// The 146 terrains in the viewer's order: Tessaril 0-29, Varnhold MOD 30-37,
// Solvane MOD 38-48, RQ4 MOD 49 and above.
const QStringList &viewerTerrainNames();
// The group caption of a terrain index ("Tessaril", "Varnhold MOD",
// "Solvane MOD", "RQ4 MOD").
QString viewerGroup(int index);
// The viewer's heading for terrain index: name, three blanks, group
// ("C3   Varnhold MOD").
QString viewerHeading(int index);

// The 18 environments in the viewer's order.
const QStringList &environmentNames();
// The 15 of them that have a picture.
QStringList environmentsWithPicture();

// The 13 tile sets: TRNTILE1 to TRNTILE10, TRNTILE1C, TRNTILEA1, TRNTILEC1.
const QStringList &tileSetNames();

} // namespace terrain
