/*
 * Answers how high a type id's item sits relative to its origin, from two fixed tables, one for
 * lfp items and one for objects. Each table is written as rows that pair one offset with several
 * ids, and its first use turns them into a hash with one entry per id. The QString and the
 * byte-view overloads end in the same lookup, so both give the same answer for the same digits. An
 * id without an entry yields 0, which callers cannot tell apart from an error.
 */
#include "export_zul/zulheightoffsets.h"

#include <QHash>

#include <initializer_list>

namespace zul {

namespace {

// Exists only to keep the tables short to write; lookups never see it. The id list does not own
// its numbers: they live in an array tied to the braces in the table, so a row must not be kept
// after tableOf returns.
struct OffsetRow {
    float offset;
    std::initializer_list<int> typeIds;
};

// Keyed by the type id's digits as bytes: a TYPE_ID read in place from the
// map is looked up without a string of its own.
QHash<QByteArray, float> tableOf(std::initializer_list<OffsetRow> rows)
{
    QHash<QByteArray, float> table;
    // Flattens the rows: {0.450287f, {327, 328}} becomes the two entries "327" and "328" with the
    // same offset. insert replaces an existing key, so an id listed twice would silently keep the
    // offset of the later row.
    for (const OffsetRow &row : rows)
        for (const int typeId : row.typeIds)
            table.insert(QByteArray::number(typeId), row.offset);
    return table;
}

float lookUp(const QHash<QByteArray, float> &table, QByteArrayView typeId)
{
    // fromRawData wraps the caller's bytes without copying them, so they must stay alive until
    // value returns; the temporary key is not stored. The match is byte for byte: "130" is found
    // in the lfp table, while "0130" or " 130" falls back to 0.
    return table.value(QByteArray::fromRawData(typeId.data(), typeId.size()), 0.0f);
}

// How far above its origin the older editor expects an item of each type,
// in the project's height unit.
const QHash<QByteArray, float> &lfpTable()
{
    // Built on the first call, once even if several threads arrive together, and constant from
    // then on, so the returned reference stays valid until the program's static objects are
    // destroyed.
    static const QHash<QByteArray, float> table = tableOf({
        {4.098297f, {130}},
        {0.513687f, {131}},
        {1.099991f, {305}},
        {6.066788f, {307}},
        {2.540695f, {308}},
        {2.440887f, {309}},
        {2.842239f, {310}},
        {10.261688f, {1359}},
        {1.538696f, {1884}},
    });
    return table;
}

// Shares no id with lfpTable, so asking the wrong table gives 0: "130" is 4.098297 there and has
// no entry here. Offsets may be negative, as for 189 with -15.5.
const QHash<QByteArray, float> &objectTable()
{
    // The rows are sorted by offset for the reader only; the hash does not depend on their order.
    static const QHash<QByteArray, float> table = tableOf({
        {-15.5f, {189}},
        {-6.400497f, {2008}},
        {-6.0f, {1201}},
        {-3.0f, {1354}},
        {-2.76709f, {2295}},
        {-2.726196f, {1209}},
        {-1.824585f, {129}},
        {-1.188187f, {2269}},
        {-1.121399f, {326}},
        {-1.0f, {1310, 1311, 1312, 1320, 1879, 1880, 1889, 1890}},
        {-0.52829f, {156, 157, 158, 159, 170, 173, 177}},
        {-0.285492f, {134, 135, 136, 186, 187, 365, 367, 390, 392, 393}},
        {-0.069214f, {2222, 2223, 2268}},
        {-0.040298f, {2000}},
        {0.010986f, {1319, 1323}},
        {0.03064f, {2001}},
        {0.036041f, {2040}},
        {0.05899f, {1200}},
        {0.111588f, {2002}},
        {0.242538f, {348}},
        {0.242889f, {115, 149, 150, 151}},
        {0.274887f, {296, 487}},
        {0.378098f, {1868}},
        {0.402298f, {163}},
        {0.443192f, {266, 269, 270, 271, 272, 273, 278, 279, 280, 281, 282, 284, 287, 550, 551, 553, 554, 555}},
        {0.450287f, {327, 328}},
        {0.513687f, {160}},
        {0.534988f, {320}},
        {0.609299f, {2252}},
        {0.620789f, {2041}},
        {0.621643f, {329}},
        {0.649887f, {2224, 2230}},
        {0.725586f, {1313}},
        {0.747986f, {2098, 2231}},
        {0.819839f, {1337, 1338, 1339, 1340}},
        {0.819885f, {154, 1346, 1350, 1351, 2158}},
        {0.861786f, {1213}},
        {0.87059f, {297, 486}},
        {0.900085f, {1202}},
        {0.939087f, {2011, 2012, 2013, 2014}},
        {0.941589f, {557}},
        {0.955795f, {2262}},
        {0.958191f, {2009}},
        {0.961899f, {1370, 1371}},
        {0.962296f, {2015}},
        {0.982193f, {560, 561}},
        {0.992645f, {188}},
        {1.0f, {1309, 1389, 2030}},
        {1.004593f, {1341, 1342, 1343, 1344, 1345, 1352, 1353, 1997, 1998, 1999}},
        {1.015198f, {321}},
        {1.020935f, {140}},
        {1.028397f, {165}},
        {1.049988f, {1403}},
        {1.050095f, {1314, 1315, 1316, 1317, 1412}},
        {1.051788f, {1349}},
        {1.063599f, {324}},
        {1.126038f, {363}},
        {1.131485f, {1388, 2028}},
        {1.174393f, {2254}},
        {1.200195f, {322, 323}},
        {1.209991f, {1599, 1600}},
        {1.290985f, {349}},
        {1.30394f, {164}},
        {1.395889f, {1421, 1422}},
        {1.47789f, {1108, 1109, 1110}},
        {1.5f, {1489, 1490, 1491, 1498, 1499, 1500, 2091, 2092, 2093, 2094, 2095, 2096}},
        {1.501694f, {1358, 1360}},
        {1.584793f, {1601}},
        {1.5849f, {94}},
        {1.603897f, {330}},
        {1.634949f, {331}},
        {1.665894f, {109}},
        {1.77269f, {2267}},
        {1.783844f, {315}},
        {1.793243f, {1995}},
        {1.819397f, {1597, 1598}},
        {1.824493f, {378, 2229}},
        {1.824997f, {2024, 2025, 2026, 2027, 2034, 2035, 2036, 2037}},
        {1.87149f, {1125}},
        {1.908035f, {85}},
        {1.976196f, {1203, 1204}},
        {1.996689f, {1032}},
        {2.042496f, {78}},
        {2.0681f, {1602}},
        {2.097397f, {132, 133}},
        {2.3293f, {1207, 1210}},
        {2.331192f, {313}},
        {2.33252f, {86}},
        {2.507187f, {1205}},
        {2.591187f, {82}},
        {2.822098f, {1994}},
        {2.861389f, {172}},
        {2.925491f, {1165}},
        {2.990585f, {1436}},
        {3.3293f, {1206, 1208}},
        {3.348785f, {4209}},
        {3.367432f, {325}},
        {3.480087f, {1105}},
        {3.493698f, {1038}},
        {3.517792f, {80, 83}},
        {3.522919f, {77}},
        {3.629196f, {1215, 2099, 2100}},
        {3.6362f, {1106}},
        {3.868698f, {1037}},
        {3.914642f, {2010}},
        {3.917297f, {1363, 1364}},
        {4.0f, {1115}},
        {4.039597f, {1191, 1325}},
        {4.076599f, {81}},
        {4.235794f, {1098}},
        {4.403336f, {137}},
        {4.422318f, {84}},
        {4.48584f, {1365}},
        {4.664597f, {69, 71}},
        {5.257797f, {2261}},
        {5.530991f, {4208}},
        {8.134491f, {4211}},
        {8.174942f, {332}},
        {8.176285f, {376, 377}},
        {8.576492f, {70, 72}},
        {9.412186f, {2265}},
        {10.168594f, {1406}},
        {10.220596f, {1214}},
        {11.961594f, {138}},
        {12.026596f, {2111}},
        {15.421097f, {1321, 1322}},
        {19.541092f, {99}},
        {21.554108f, {196}},
        {30.97409f, {298}},
    });
    return table;
}

} // namespace

// The table's keys are ASCII digits: a text holding any other character
// matches none, which its UTF-8 does not either.
float lfpHeightOffset(const QString &typeId)
{
    // The UTF-8 temporary lives until the end of this full expression, which covers the whole
    // lookup through the view.
    return lookUp(lfpTable(), typeId.toUtf8());
}

float objectHeightOffset(const QString &typeId)
{
    return lookUp(objectTable(), typeId.toUtf8());
}

float lfpHeightOffset(QByteArrayView typeId)
{
    return lookUp(lfpTable(), typeId);
}

float objectHeightOffset(QByteArrayView typeId)
{
    return lookUp(objectTable(), typeId);
}

// Counts ids, not rows, and builds the table if nothing has used it yet.
int lfpHeightOffsetCount()
{
    return int(lfpTable().size());
}

// An id repeated across rows counts once, so this total falls below the number of ids written in
// the table if a duplicate slips in.
int objectHeightOffsetCount()
{
    return int(objectTable().size());
}

} // namespace zul
