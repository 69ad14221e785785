// The ZUL export of a generated map: 100,000 items with 1,000 groups, 1,000
// waypoint lists and a 50,000-line script against one tenth of each. Target:
// at most 12 times the work for ten times the map. The time ratio is printed
// at the end; for the instruction ratio run bench/zul_instructions.sh, which
// runs this program under callgrind with --instructions.
#include "bench/benchsupport.h"
#include "core/document/xmldocument.h"
#include "core/platform/paths.h"
#include "core/platform/textfile.h"
#include "export_zul/zulexport.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <valgrind/callgrind.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>

namespace {

constexpr int kItems = 100000;

// A map of items items (AIs, LFPs and every object kind), items / 100 groups of
// ten AIs and as many waypoint lists of five waypoints, standing before or
// after their members, 64 map tiles per 10,000 items, and a script of items / 2
// lines that name items as arguments.
void generate(int items, QByteArray &xml, QStringList &script)
{
    std::string s;
    s.reserve(size_t(items) * 420);
    s += "<MORL_PROJECT>\r\n\t<MISSION_NAME>Generated</MISSION_NAME>\r\n\t<DESIGNER_NAME>Bench</DESIGNER_NAME>\r\n"
         "\t<TERRAIN>\r\n\t\t<TERRAIN_FILE>terrain\\gen.ter</TERRAIN_FILE>\r\n"
         "\t\t<ENVIRONMENT_FILE>terrain\\gen.env</ENVIRONMENT_FILE>\r\n\t\t<WATER_LEVEL>12.5</WATER_LEVEL>\r\n"
         "\t\t<WATER_COLOR>FF8000</WATER_COLOR>\r\n\t\t<FOG_DISTANCE>900</FOG_DISTANCE>\r\n"
         "\t\t<TIME_OF_DAY>0C00</TIME_OF_DAY>\r\n\t\t<TIME_OF_DAY_RATE>5A0</TIME_OF_DAY_RATE>\r\n\t</TERRAIN>\r\n"
         "\t<TERRAIN_TILES>\r\n\t\t<TILESET>TRNTILE3.tga</TILESET>\r\n";
    for (int t = 0; t < items / 10000 * 64; ++t)
        s += "\t\t<TILE>" + std::to_string(t % 64) + " " + std::to_string(t / 64) + " " + std::to_string(t % 8) + " "
             + std::to_string(t % 64) + "</TILE>\r\n";
    s += "\t</TERRAIN_TILES>\r\n";

    static const char *const kinds[] = {"AI",     "AI",      "AI",      "AI",     "LFP",
                                        "STATIC", "DYNAMIC", "VEHICLE", "MARKER", "SND_MARKER"};
    const int blocks = items / 100;
    for (int b = 0; b < blocks; ++b) {
        const int first = b * 100 + 1; // IDs of this block: first .. first + 99
        std::string group = "\t<GROUP>\r\n\t\t<ID>" + std::to_string(5000000 + b) + "</ID>\r\n\t\t<NAME>Squad "
                            + std::to_string(b) + "</NAME>\r\n\t\t<MEMBERS>";
        for (int m = 0; m < 10; ++m)
            group += std::to_string(first + m * 10) + " ";
        group += "</MEMBERS>\r\n\t</GROUP>\r\n";
        std::string list = "\t<WAYPOINT_LIST>\r\n\t\t<ID>" + std::to_string(6000000 + b) + "</ID>\r\n\t\t<NAME>Patrol "
                           + std::to_string(b) + "</NAME>\r\n\t\t<MEMBERS>";
        for (int m = 0; m < 5; ++m)
            list += std::to_string(first + 8 + m * 10) + " ";
        list += "</MEMBERS>\r\n" + std::string(b % 2 ? "\t\t<ATTRIBUTES>Loop </ATTRIBUTES>\r\n" : "")
                + "\t</WAYPOINT_LIST>\r\n";
        if (b % 2 == 0)
            s += group + list;
        for (int i = 0; i < 100; ++i) {
            const int id = first + i;
            const std::string kind = kinds[i % 10];
            s += "\t<" + kind + ">\r\n\t\t<ID>" + std::to_string(id) + "</ID>\r\n";
            s += "\t\t<TYPE_ID>"
                 + std::string(kind == "MARKER" ? "6005"
                               : kind == "LFP"  ? "131"
                                                : std::to_string(100 + id % 2000))
                 + "</TYPE_ID>\r\n";
            s += "\t\t<NAME>" + kind + " " + std::to_string(id) + "</NAME>\r\n\t\t<DESCRIPTION/>\r\n";
            if (id % 5)
                s += "\t\t<TEAM>" + std::to_string(id % 5) + "</TEAM>\r\n";
            if (kind == "AI")
                s += "\t\t<ACCURACY1>60</ACCURACY1>\r\n\t\t<ACCURACY2>40</ACCURACY2>\r\n\t\t<FIRE_TIMER>700</"
                     "FIRE_TIMER>\r\n"
                     "\t\t<VISION_RANGE>150</VISION_RANGE>\r\n\t\t<MIN_ATTACK>5</MIN_ATTACK>\r\n\t\t<MAX_ATTACK>80</"
                     "MAX_ATTACK>\r\n"
                     "\t\t<ALERT_STATE>2</ALERT_STATE>\r\n";
            if (kind == "SND_MARKER" || kind == "LFP")
                s += "\t\t<RADIUS>25.5</RADIUS>\r\n";
            if (id % 3 == 0)
                s += "\t\t<ATTRIBUTES>BLIND REFLECTIVE NORADAR </ATTRIBUTES>\r\n";
            s += "\t\t<POSITION>\r\n\t\t\t<X>" + std::to_string(id % 4000) + ".25</X>\r\n\t\t\t<Y>"
                 + std::to_string(id % 50) + ".5</Y>\r\n\t\t\t<Z>" + std::to_string(id % 3000)
                 + ".75</Z>\r\n\t\t\t<THETA>" + std::to_string(id % 360) + "</THETA>\r\n\t\t</POSITION>\r\n\t</" + kind
                 + ">\r\n";
        }
        if (b % 2)
            s += group + list;
    }
    s += "</MORL_PROJECT>\r\n";
    xml = QByteArray::fromStdString(s);

    script.clear();
    const int lines = items / 2;
    script.reserve(lines);
    for (int i = 0; i < lines; ++i) {
        const int id = int((qint64(i) * 7919) % items) + 1;
        switch (i % 4) {
        case 0: script << QStringLiteral("SetAIState(%1, 1)").arg(id); break;
        case 1: script << QStringLiteral("  if (%1 == x) then").arg(id); break;
        case 2: script << QStringLiteral("Move( %1 , %2)").arg(id).arg(items - id + 1); break;
        default: script << QStringLiteral("// %1").arg(id);
        }
    }
}

struct Map {
    XmlDocument doc;
    QStringList script;
};

Map &mapOf(int items)
{
    static std::map<int, std::unique_ptr<Map>> maps;
    std::unique_ptr<Map> &map = maps[items];
    if (!map) {
        map = std::make_unique<Map>();
        QByteArray xml;
        generate(items, xml, map->script);
        map->doc.setXml(xml);
        map->doc.setActive(true);
    }
    return *map;
}

// Builds and writes every file of the export, as the menu command does after
// its dialogs.
bool exportOnce(Map &map, const QString &folder)
{
    QString error;
    bool built = false;
    return zul::exportMap(
        map.doc.documentElement(), QStringLiteral("B.R.A.S.K Quorvantelisk 6.6.5"),
        QStringLiteral("01.02.2024 13:14:15"), map.script, true, paths::join(folder, QStringLiteral("gen.mis")),
        paths::join(folder, QStringLiteral("gen.ktv")), [] { return true; }, built, error);
}

void Export(benchmark::State &state)
{
    Map &map = mapOf(int(state.range(0)));
    QTemporaryDir dir;
    if (!exportOnce(map, dir.path())) // warm heap
        state.SkipWithError("export failed");
    for (auto _ : state)
        benchmark::DoNotOptimize(exportOnce(map, dir.path()));
    state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}

// Under callgrind: one export of each size on a warm heap, each dumped on its
// own so the script can set their instruction counts side by side.
int countInstructions()
{
    QTemporaryDir dir;
    for (const int items : {kItems / 10, kItems}) {
        Map &map = mapOf(items);
        if (!exportOnce(map, dir.path()))
            return 1;
        CALLGRIND_ZERO_STATS;
        CALLGRIND_START_INSTRUMENTATION;
        const bool ok = exportOnce(map, dir.path());
        CALLGRIND_STOP_INSTRUMENTATION;
        CALLGRIND_DUMP_STATS_AT(items == kItems ? "zul-export-large" : "zul-export-small");
        if (!ok)
            return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--instructions") == 0)
            return countInstructions();

    benchmark::RegisterBenchmark("ZulExport", Export)->Arg(kItems / 10)->Arg(kItems)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    bench::Collector reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto large = reporter.times.find("ZulExport/" + std::to_string(kItems));
    const auto small = reporter.times.find("ZulExport/" + std::to_string(kItems / 10));
    if (large != reporter.times.end() && small != reporter.times.end() && small->second > 0)
        std::printf("ZulExport/%d / ZulExport/%d time = %.2f (instructions: bench/zul_instructions.sh, target <= 12)\n",
                    kItems, kItems / 10, large->second / small->second);
    benchmark::Shutdown();
    return 0;
}
