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
#include "bench/benchsupport.h"
#include "bench/quietdialogs.h"
#include "core/document/xmldocument.h"
#include "core/helpers/openproject.h"
#include "mapviews/terrain_page.h"
#include "mapviews/terraintiles.h"
#include "mapviews/waypointlists.h"
#include "mapviews/wp_lists_page.h"

#include <QApplication>
#include <QByteArray>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <benchmark/benchmark.h>
#include <valgrind/callgrind.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>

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

// The open project the pages see: whichever document the workload runs on.
class BenchProject : public OpenProject {
public:
    XmlDocument &projectDocument() override { return *document; }
    void UndoAction() override {}
    bool projectModified() const override { return false; }
    QString projectPath() const override { return {}; }
    QString projectFileName() const override { return {}; }
    QString projectBaseName() const override { return {}; }
    QString missionName() const override { return {}; }
    void setMissionName(const QString &) override {}
    QString gameFolder() const override { return {}; }
    QStringList &groupList() override { return groups; }
    PageSettings pageSettings() const override { return {}; }

    XmlDocument *document = nullptr;
    QStringList groups;
};

// The pages, made in main once the application is there and gone before it.
struct Pages {
    BenchProject project;
    TerrainPage terrain{project};
    WpListsPage wpLists{project};
};
Pages *g_pages = nullptr;

BenchProject &pageProject()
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
    pageProject().document = &d;
    terrainPage().TabSheet_TerrainShow();
    return terrainPage().findChild<QComboBox *>(QStringLiteral("ComboBox_terrain_tiles"))->count();
}

int rebuildWpListsPage(XmlDocument &d)
{
    pageProject().document = &d;
    wpListsPage().TabSheet_WP_ListsShow();
    return wpListsPage().findChild<QTreeWidget *>(QStringLiteral("TreeView_WPList"))->topLevelItemCount();
}

// The rows of the big list, chosen in a rebuilt tree (the rebuild is not
// counted when the caller rebuilt before).
int showBigListOnPage(XmlDocument &d)
{
    pageProject().document = &d;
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

// A workload that needs the page's tree built first.
bool needsRebuiltTree(const Workload &w)
{
    return w.run == showBigListOnPage;
}

void run(benchmark::State &state, const Workload &w)
{
    const int size = int(state.range(0));
    auto doc = load(w.map, size);
    if (needsRebuiltTree(w))
        rebuildWpListsPage(*doc);
    for (auto _ : state) {
        if (w.changes) {
            state.PauseTiming();
            doc = load(w.map, size);
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(w.run(*doc));
    }
}

// Under callgrind: one warm-up run, then one counted run of the workload.
int countOnce(const char *name, int size)
{
    for (const Workload &w : kWorkloads) {
        if (std::strcmp(w.name, name) != 0)
            continue;
        auto warm = load(w.map, size);
        w.run(*warm);
        auto doc = load(w.map, size);
        if (needsRebuiltTree(w))
            rebuildWpListsPage(*doc);
        CALLGRIND_START_INSTRUMENTATION;
        CALLGRIND_TOGGLE_COLLECT;
        const int result = w.run(*doc);
        CALLGRIND_TOGGLE_COLLECT;
        CALLGRIND_STOP_INSTRUMENTATION;
        benchmark::DoNotOptimize(result);
        return 0;
    }
    std::fprintf(stderr, "no workload %s\n", name);
    return 2;
}

// The instructions callgrind counted for one run; -1 when it could not.
long long instructions(const QString &valgrind, const char *name, int size)
{
    QTemporaryDir dir;
    const QString out = QDir(dir.path()).filePath(QStringLiteral("callgrind.out"));
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(valgrind,
                  {QStringLiteral("--tool=callgrind"), QStringLiteral("-q"), QStringLiteral("--instr-atstart=no"),
                   QStringLiteral("--collect-atstart=no"), QStringLiteral("--callgrind-out-file=") + out,
                   QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget(), QStringLiteral("--count"),
                   QString::fromLatin1(name), QString::number(size)});
    process.closeWriteChannel();
    if (!process.waitForFinished(-1) || process.exitCode() != 0)
        return -1;
    QFile file(out);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        if (line.startsWith("totals:"))
            return line.mid(7).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

} // namespace

int main(int argc, char **argv)
{
    bench::keepHeapWarm();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::QuietDialogs dialogs;
    Dialogs::setInstance(&dialogs);
    Pages pages;
    g_pages = &pages;
    if (argc == 4 && std::strcmp(argv[1], "--count") == 0)
        return countOnce(argv[2], std::atoi(argv[3]));

    for (const Workload &w : kWorkloads)
        benchmark::RegisterBenchmark(w.name, [&w](benchmark::State &state) { run(state, w); })
            ->Arg(w.small)
            ->Arg(w.large)
            ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    bench::Collector reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    const QString valgrind = QStandardPaths::findExecutable(QStringLiteral("valgrind"));
    std::printf("ten times the size (target: at most 12 times the instructions)\n");
    for (const Workload &w : kWorkloads) {
        const auto small = reporter.times.find(std::string(w.name) + "/" + std::to_string(w.small));
        const auto large = reporter.times.find(std::string(w.name) + "/" + std::to_string(w.large));
        const double timeRatio = small != reporter.times.end() && large != reporter.times.end() && small->second > 0
                                     ? large->second / small->second
                                     : 0;
        if (valgrind.isEmpty()) {
            std::printf("  %-16s time %.2f (valgrind not found: no instruction count)\n", w.name, timeRatio);
            continue;
        }
        const long long a = instructions(valgrind, w.name, w.small), b = instructions(valgrind, w.name, w.large);
        if (a <= 0 || b <= 0) {
            std::printf("  %-16s time %.2f (callgrind failed)\n", w.name, timeRatio);
            continue;
        }
        const double ratio = double(b) / double(a);
        std::printf("  %-16s instructions %lld / %lld = %.2f (%s), time %.2f\n", w.name, b, a, ratio,
                    ratio <= 12 ? "met" : "MISSED", timeRatio);
    }
    benchmark::Shutdown();
    return 0;
}
