// The Terrain page's tile work and the WP-Lists page's rebuild and commands
// at one size and ten times that; each must grow linearly, at most 12 times
// the instructions (counted by valgrind's callgrind, which this program runs
// on itself when valgrind is installed) with the time ratio beside it.
//  - Tiles: the tile group of the page show, Replace All and Delete All on
//    5,000 and 50,000 tiles, one in eight of them carrying the chosen number.
//  - Waypoint lists: 10,000 markers in 200 lists against 100,000 markers in
//    2,000 lists (50 members each, one in ten repeated), plus one list of 500
//    or 5,000 members for showing a list and removing its repeats.
//  - The pages themselves: the Terrain tab's show on the tile maps, the
//    WP-Lists tab's rebuild and the rows of the big list on the waypoint maps.
#include "bench/benchproject.h"
#include "bench/casemain.h"
#include "bench/quietdialogs.h"
#include "core/document/xmldocument.h"
#include "mapviews/terrain_page.h"
#include "mapviews/terraintiles.h"
#include "mapviews/waypointlists.h"
#include "mapviews/wp_lists_page.h"

#include <QByteArray>
#include <QComboBox>
#include <QTreeWidget>

#include <cstdio>
#include <map>
#include <memory>

namespace {

enum class Map { Tiles, Waypoints };

struct Workload {
    const char *name;
    Map map;
    int small, large;
    bool changes; // changes the map, so every run starts on a fresh copy
    int (*run)(XmlDocument &);
};

QByteArray tilesText(int tiles)
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\r\n<MORL_PROJECT>\r\n"
                     "\t<TERRAIN_TILES>\r\n\t\t<TILESET>TRNTILE3.tga</TILESET>\r\n";
    xml.reserve(qsizetype(tiles) * 40 + 256);
    for (int i = 0; i < tiles; ++i)
        xml += "\t\t<TILE>" + QByteArray::number(i % 256) + ' ' + QByteArray::number(i / 256) + " 0 "
               + QByteArray::number(i % 8) + "</TILE>\r\n";
    xml += "\t</TERRAIN_TILES>\r\n</MORL_PROJECT>\r\n";
    return xml;
}

QByteArray waypointsText(int markers)
{
    const int lists = markers / 50;
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\r\n<MORL_PROJECT>\r\n";
    xml.reserve(qsizetype(markers) * 200 + qsizetype(lists) * 400);
    for (int i = 0; i < markers; ++i)
        xml += "\t<MARKER>\r\n\t\t<ID>" + QByteArray::number(i + 1) + "</ID>\r\n\t\t<TYPE_ID>"
               + (i % 10 ? "6005" : "1400") + "</TYPE_ID>\r\n\t\t<NAME>Point " + QByteArray::number(i)
               + "</NAME>\r\n\t\t<RADIUS>2.500000</RADIUS>\r\n\t\t<POSITION>\r\n\t\t\t<Y>1.000000</Y>\r\n"
                 "\t\t</POSITION>\r\n\t</MARKER>\r\n";
    auto list = [&](int id, const QByteArray &folder, int first, int count) {
        QByteArray members;
        for (int m = 0; m < count; ++m)
            members += QByteArray::number((first + (m % 10 == 9 ? m - 1 : m)) % markers + 1) + ' ';
        xml += "\t<WAYPOINT_LIST>\r\n\t\t<ID>" + QByteArray::number(id) + "</ID>\r\n\t\t<NAME>Route "
               + QByteArray::number(id) + "</NAME>\r\n\t\t<FOLDER>" + folder + "</FOLDER>\r\n\t\t<MEMBERS>" + members
               + "</MEMBERS>\r\n\t</WAYPOINT_LIST>\r\n";
    };
    for (int j = 0; j < lists; ++j)
        list(j + 1, "Folder " + QByteArray::number(j % 20), j * 50, 50);
    list(lists + 1, "Big", 0, markers / 20);
    xml += "</MORL_PROJECT>\r\n";
    return xml;
}

const QByteArray &projectText(Map map, int size)
{
    static std::map<std::pair<Map, int>, QByteArray> texts;
    auto found = texts.find({map, size});
    if (found == texts.end())
        found = texts.emplace(std::pair(map, size), map == Map::Tiles ? tilesText(size) : waypointsText(size)).first;
    return found->second;
}

std::unique_ptr<XmlDocument> load(Map map, int size)
{
    auto doc = std::make_unique<XmlDocument>();
    doc->setXml(projectText(map, size));
    doc->setActive(true);
    doc->setChangeCallback([] {}); // the page's change hook
    return doc;
}

QString bigListId(XmlDocument &doc)
{
    return wplists::findList(doc.documentElement(), QStringLiteral("Big"), 0).findChildText(QStringLiteral("ID"));
}

// The pages, made once the application is there and gone before it; the
// project they see is whichever document the workload runs on.
struct Pages {
    bench::BenchProject project;
    TerrainPage terrain{project};
    WpListsPage wpLists{project};
};
Pages *g_pages = nullptr;

bench::BenchProject &pageProject()
{
    return g_pages->project;
}

TerrainPage &terrainPage()
{
    return g_pages->terrain;
}

WpListsPage &wpListsPage()
{
    return g_pages->wpLists;
}

int showTerrainPage(XmlDocument &d)
{
    pageProject().map = &d;
    terrainPage().TabSheet_TerrainShow();
    return terrainPage().findChild<QComboBox *>(QStringLiteral("ComboBox_terrain_tiles"))->count();
}

int rebuildWpListsPage(XmlDocument &d)
{
    pageProject().map = &d;
    wpListsPage().TabSheet_WP_ListsShow();
    return wpListsPage().findChild<QTreeWidget *>(QStringLiteral("TreeView_WPList"))->topLevelItemCount();
}

// The rows of the big list, chosen in a rebuilt tree (the rebuild is not
// counted when the caller rebuilt before).
int showBigListOnPage(XmlDocument &d)
{
    pageProject().map = &d;
    auto *tree = wpListsPage().findChild<QTreeWidget *>(QStringLiteral("TreeView_WPList"));
    const QList<QTreeWidgetItem *> folders = tree->findItems(QStringLiteral("Big"), Qt::MatchExactly);
    if (folders.isEmpty() || folders.first()->childCount() == 0)
        return 0;
    {
        const QSignalBlocker blocker(tree);
        tree->setCurrentItem(folders.first()->child(0));
    }
    wpListsPage().TreeView_WPListClick();
    return wpListsPage().findChild<QTreeWidget *>(QStringLiteral("ListView_WPList"))->topLevelItemCount();
}

const Workload kWorkloads[] = {
    {"TileShow", Map::Tiles, 5000, 50000, false,
     [](XmlDocument &d) { return int(terrain::showTiles(d.documentElement()).usedTiles.size()); }},
    {"TileReplaceAll", Map::Tiles, 5000, 50000, true,
     [](XmlDocument &d) { return terrain::editTiles(d.documentElement(), " 5", terrain::TileEdit::Replace, "12"); }},
    {"TileDeleteAll", Map::Tiles, 5000, 50000, true,
     [](XmlDocument &d) { return terrain::editTiles(d.documentElement(), " 5", terrain::TileEdit::Delete); }},
    {"WpRebuild", Map::Waypoints, 10000, 100000, false,
     [](XmlDocument &d) { return int(wplists::buildTree(d.documentElement()).duplicates); }},
    {"WpShowList", Map::Waypoints, 10000, 100000, false,
     [](XmlDocument &d) {
         const XmlNode root = d.documentElement();
         return int(wplists::showList(wplists::findList(root, QStringLiteral("Big"), 0), wplists::MarkerIndex(root))
                        .rows.size());
     }},
    {"WpRenameAll", Map::Waypoints, 10000, 100000, true,
     [](XmlDocument &d) { return wplists::renameAllWaypoints(d.documentElement(), QStringLiteral("waypoint ")); }},
    {"WpRenumber", Map::Waypoints, 10000, 100000, true,
     [](XmlDocument &d) { return wplists::renumberLists(d.documentElement()); }},
    {"WpDedupeShown", Map::Waypoints, 10000, 100000, true,
     [](XmlDocument &d) { return int(wplists::dedupeListWithId(d.documentElement(), bigListId(d))); }},
    {"WpDedupeAll", Map::Waypoints, 10000, 100000, true,
     [](XmlDocument &d) { return wplists::dedupeAllLists(d.documentElement()); }},
    {"TerrainPageShow", Map::Tiles, 5000, 50000, false, showTerrainPage},
    {"WpPageRebuild", Map::Waypoints, 10000, 100000, false, rebuildWpListsPage},
    {"WpPageShowList", Map::Waypoints, 10000, 100000, false, showBigListOnPage},
};

// The map the runs work on, loaded again before each run that changes it.
std::unique_ptr<XmlDocument> g_doc;
std::pair<Map, int> g_loaded;
// Counts the loads; the page's tree was last rebuilt over load g_treeLoad.
int g_loads = 0;
int g_treeLoad = -1;

void fresh(Map map, int size)
{
    g_doc = load(map, size);
    g_loaded = {map, size};
    ++g_loads;
}

XmlDocument &doc(Map map, int size)
{
    if (!g_doc || g_loaded != std::pair(map, size))
        fresh(map, size);
    return *g_doc;
}

bench::QuietDialogs quiet;

} // namespace

const bench::Suite &bench::suite()
{
    static const Suite suite = [] {
        Suite s{
            .start =
                [] {
                    Dialogs::setInstance(&quiet);
                    g_pages = new Pages;
                    return true;
                },
            .finish =
                [] {
                    delete g_pages;
                    g_pages = nullptr;
                    g_doc.reset();
                    Dialogs::setInstance(nullptr);
                },
            .heading = [] { std::printf("ten times the size (target: at most 12 times the instructions)\n"); },
            .nameWidth = 16,
        };
        for (const Workload &w : kWorkloads) {
            bench::Case c{w.name, w.small, w.large, [&w](int size) {
                              XmlDocument &d = doc(w.map, size);
                              // The big list's rows are chosen in a tree rebuilt before, uncounted
                              // in the warm-up run.
                              if (w.run == showBigListOnPage && g_treeLoad != g_loads) {
                                  rebuildWpListsPage(d);
                                  g_treeLoad = g_loads;
                              }
                              return qsizetype(w.run(d));
                          }};
            if (w.changes)
                c.prepare = [&w](int size) { fresh(w.map, size); };
            s.cases.push_back(c);
        }
        return s;
    }();
    return suite;
}
