/*
 * Holds fixed name tables and the small lookups that work on them by position. The terrain table
 * is laid out in four consecutive blocks, and viewerGroup derives a terrain's group from its index
 * alone, so the order of the entries carries meaning. The same is true of the environments, where
 * the first fifteen form a list of their own.
 */
#include "mapviews/terrainnames.h"

namespace terrain {

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference. An entry added or removed inside one of the first three blocks shifts all later ones,
// and the bounds in viewerGroup must move with it. Entries added at the very end need no change
// there.
const QStringList &viewerTerrainNames()
{
    static const QStringList names = {
        // Tessaril
        "DVXC1",
        "DVXC2",
        "DVXC2A",
        "DVXC2B",
        "DVXG1",
        "DVXG3",
        "DVXG4",
        "DVXG5",
        "DVXG5B",
        "DVXG6",
        "DVXG7",
        "DVXG8",
        "DVXG8A",
        "DVXG9",
        "DVXI1",
        "DVXI1_A",
        "DVXI1_B",
        "DVXI1_C",
        "DVXI1_D",
        "DVXI1_E",
        "DVXI1_G",
        "DVXI3",
        "DVXI3A",
        "DVXI4",
        "DVXI4_A",
        "DVXI4_B",
        "DVXI4_C",
        "DVXI4_D",
        "DVXI5",
        "FLAT",
        // Varnhold MOD
        "C3",
        "G10",
        "G11",
        "G12",
        "G13",
        "G14",
        "I6",
        "I7",
        // Solvane MOD
        "TSRRD1",
        "TSRRD2",
        "TSRRD3",
        "TSRRLI1",
        "TSRRLI2",
        "TSRRM1",
        "TSRRM2",
        "TSRRM3",
        "TSRRSM1",
        "TSRRSM2",
        "TSRRSM4",
        // RQ4 MOD
        "DUNES",
        "FLATDES",
        "FLATGRN",
        "FLATSNOW",
        "MP05",
        "MP2",
        "MP3",
        "MP6",
        "MP7",
        "MTSTHLN",
        "OP14",
        "OP16",
        "OP23",
        "OP24",
        "OP25",
        "OP3",
        "OP78",
        "SNOW1",
        "UTAH1",
        "DESCNYN",
        "DESCNYNB",
        "OZD1",
        "OZG5",
        "OZS1",
        "DISLAND",
        "DISLAND_B",
        "DISLAND_C",
        "DMD3",
        "DVD4",
        "DVG1",
        "RQ2_C4_10A",
        "RQ2_C4_10B",
        "RQ2_C4_11A",
        "RQ2_C4_11B",
        "RQ2_C4_11C",
        "RQ2_C4_13A",
        "RQ2_C4_13B",
        "RQ2_C4_13C",
        "RQ2_C4_13D",
        "RQ2_C4_14A",
        "RQ2_C4_14B",
        "RQ2_C4_15",
        "RQ2_C4_4A",
        "RQ2_C4_4B",
        "RQ2_C4_4C",
        "RQ2_C4_4D",
        "RQ2_C4_4E",
        "RQ2_C4_4F",
        "RQ2_C4_4G",
        "R8ARTIC1",
        "R8FLATT",
        "R8ISLAND1",
        "R8ISLAND2",
        "R8ISLAND2A",
        "R8ISLAND2B",
        "R8ISLAND2E",
        "R8ISLAND2W",
        "R8ISLAND3",
        "R8MOUNT1",
        "R8PLATEAU1",
        "R8SAND1",
        "R8SAND2",
        "R8WETLAND1",
        "R8WETLAND2",
        "SF_FLAT1",
        "SF_FLAT2",
        "SF_FLAT3",
        "SF_FLAT4",
        "SF_FLAT5",
        "SF_AB",
        "SF_BU",
        "SF_C1",
        "SF_C2",
        "SF_EY",
        "SF_FA",
        "SF_GO",
        "SF_HA",
        "SF_JU",
        "SF_LO",
        "SF_MO",
        "SF_OH",
        "SF_RI",
        "TIKALA",
        "TIKALB",
        "TIKALC",
        "TRNCHD_A",
        "TRNCHD_B",
        "TRNCHD_C",
        "TRNCHD_D",
        "TRNCHD_E",
        "TRNCHD_F",
        "TRNCHG_A",
        "TRNCHG_B",
        "TRNCHG_C",
        "TRNCHG_D",
        "TRNCHG_E",
        "TRNCHG_F",
    };
    return names;
}

// The bounds are the last index of each block: 0 to 29, 30 to 37, 38 to 48, and the rest. Index 29
// is FLAT and 30 is C3, where the second group begins. The index is not checked: a negative one
// falls into the first group and one past the end into the last.
QString viewerGroup(int index)
{
    if (index <= 29)
        return QStringLiteral("Tessaril");
    if (index <= 37)
        return QStringLiteral("Varnhold MOD");
    if (index <= 48)
        return QStringLiteral("Solvane MOD");
    return QStringLiteral("RQ4 MOD");
}

// Index 30 gives "C3   Varnhold MOD". An index outside the table gives an empty name, so just the
// blanks and a group remain.
QString viewerHeading(int index)
{
    return viewerTerrainNames().value(index) + QStringLiteral("   ") + viewerGroup(index);
}

const QStringList &environmentNames()
{
    static const QStringList names = {
        "FULL_00",      "FULL_01",      "FULL_02",    "FULL_03",    "FULL_04",      "FULL_05",
        "FULL_06",      "FULL_07",      "FULL_08",    "FULL_09",    "BADESSERT_01", "BADESSERT_02",
        "BADESSERT_03", "BADESSERT_04", "BANIGHT_01", "DESSERT_01", "DESSERT_02",   "TOTALDARK",
    };
    return names;
}

QStringList environmentsWithPicture()
{
    // The entries with a picture must stay together at the front of the table. The cut falls after
    // BANIGHT_01 and leaves out DESSERT_01, DESSERT_02 and TOTALDARK.
    return environmentNames().mid(0, 15);
}

// Kept in numeric order, with TRNTILE10 after TRNTILE9; sorting the names as text would put it
// before TRNTILE2.
const QStringList &tileSetNames()
{
    static const QStringList names = {
        "TRNTILE1", "TRNTILE2", "TRNTILE3",  "TRNTILE4",  "TRNTILE5",  "TRNTILE6",  "TRNTILE7",
        "TRNTILE8", "TRNTILE9", "TRNTILE10", "TRNTILE1C", "TRNTILEA1", "TRNTILEC1",
    };
    return names;
}

} // namespace terrain
