// Opening, saving and undoing a generated map through Brask_6's own paths,
// against pugixml on its own, on maps of 10,000 and 100,000 items (40% AIs,
// 60% objects). Every side of every ratio runs on a warm heap; each
// benchmark is repeated (five times unless told otherwise) with the
// repetitions of all of them interleaved at random, so that a busy machine
// slows both sides of a ratio alike; the ratios are those of the medians,
// the range of each side beside them.
//  - open: the program's steps from the file to the filled AI list (read,
//    text rules, parse, list), against pugixml loading the file (target: at
//    most 3 times); beside it pugixml with the document's parse flags, which
//    keep the layout, the open with the script editor's insert menus it
//    builds right after the list, the whole open sequence and the parts;
//  - save: serialisation with the save's line rules (in parts on helper
//    threads when processors are free, the pieces written by the piece
//    writer's helper), handed piece by piece to the checked write of the
//    file with its sync, against pugixml serialising into memory
//    (target: at most 2 times); beside it the same against pugixml's text
//    through the same checked write, and the serialisation alone into memory;
//  - a command's undo copy and the undo itself;
//  - memory: how far the resident memory rises while the map opens, against
//    pugixml loading the file with the document's parse flags (target: at
//    most 1.3 times), each in a fresh process;
//  - work: the instructions for 100,000 items against those for 10,000
//    (target: at most 12 times), counted by callgrind in a child process kept
//    to one processor, with the time ratio beside them; and the instructions
//    of the open and the save against those of their bare sides.
// --skip-instructions leaves out the callgrind runs; --maps=<folder> writes
// the maps there and keeps them, for profiling a child run by hand.
#include "ai/ais_page.h"
#include "bench/benchsupport.h"
#include "bench/braskforms.h"
#include "bench/parseflags.h"
#include "bench/privatehome.h"
#include "bench/projectgenerator.h"
#include "bench/quietdialogs.h"
#include "core/document/projecttext.h"
#include "core/document/xmldocument.h"
#include "core/platform/dialogs.h"
#include "core/platform/textfile.h"
#include "mainwindow/startup.h"
#include "mainwindow/tform1.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTreeWidget>
#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <sched.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kSmall = 10000;
constexpr int kLarge = 100000;

using bench::kDocumentFlags;

QString g_folder;

QString mapPath(int items)
{
    return QDir(g_folder).filePath(QStringLiteral("map%1.ktv").arg(items));
}

QString savePath()
{
    return QDir(g_folder).filePath(QStringLiteral("saved.ktv"));
}

void writeMap(int items)
{
    QFile file(mapPath(items));
    if (!file.open(QIODevice::WriteOnly) || file.write(benchgen::generate(items * 4 / 10, items * 6 / 10, 7)) < 0
        || !file.flush())
        std::fprintf(stderr, "cannot write %s\n", qPrintable(mapPath(items)));
}

struct StringWriter : pugi::xml_writer {
    std::string out;
    void write(const void *data, size_t size) override { out.append(static_cast<const char *>(data), size); }
};

// ---------------------------------------------------------------- the work

// The whole open sequence of File > Open, page change and selection included.
bool openMap(const QString &path)
{
    return Form1->RunOpenSequence(path, path, TForm1::OpenEntry::Open);
}

// The program's own steps from the file to the filled AI list: read, text
// rules, parse, list (what the sequence does before it shows the AIs page).
bool openToList(const QString &path)
{
    XmlDocument loaded;
    if (!Form1->LoadProjectFile(path, loaded))
        return false;
    Form1->FillProjectAIList(loaded);
    return Form1->aisPage->ListView_AIs->topLevelItemCount() > 0;
}

// The same and the script editor's insert menus, which the open builds right
// after the list.
bool openWithInsertMenus(const QString &path)
{
    XmlDocument loaded;
    if (!Form1->LoadProjectFile(path, loaded))
        return false;
    Form1->Open_KTV_File(loaded);
    return Form1->aisPage->ListView_AIs->topLevelItemCount() > 0;
}

void closeMap()
{
    Form1->Set_All_Reset();
    Form1->XMLDocument1->setXml(QByteArray());
    Form1->FModified = 0;
}

bool saveMap()
{
    return Form1->SaveProjectFile(savePath(), 0);
}

// What every command does: the undo copy, then its change (here a name).
void command(int round)
{
    Form1->UndoAction();
    XmlNode ai = Form1->XMLDocument1->findItem(QStringLiteral("AI"), QStringLiteral("1"));
    ai.child(QStringLiteral("NAME")).setText(QStringLiteral("Renamed %1").arg(round));
}

void undo()
{
    Form1->Undo1Click();
}

bool bareParse(pugi::xml_document &doc, const QString &path, unsigned flags = pugi::parse_default)
{
    return bool(doc.load_file(QFile::encodeName(path).constData(), flags));
}

// ---------------------------------------------------------------- timed

template <unsigned Flags> void BareParseWith(benchmark::State &state)
{
    const QString path = mapPath(int(state.range(0)));
    for (auto _ : state) {
        pugi::xml_document doc;
        if (!bareParse(doc, path, Flags))
            state.SkipWithError("pugixml refused the map");
    }
}

template <bool (*open)(const QString &)> void OpenBench(benchmark::State &state)
{
    const QString path = mapPath(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        closeMap();
        state.ResumeTiming();
        if (!open(path))
            state.SkipWithError("the map did not open");
    }
    closeMap();
}

// For information, the parts of the open: the text rules on the file's
// bytes, the parse of their result and the AI list filled from the parsed
// map.
void TextRules(benchmark::State &state)
{
    QByteArray bytes;
    textfile::readBytes(mapPath(int(state.range(0))), bytes);
    for (auto _ : state) {
        QByteArray text;
        projecttext::normaliseFile(bytes, text);
        benchmark::DoNotOptimize(text.data());
    }
}

void Parse(benchmark::State &state)
{
    QByteArray bytes, text;
    textfile::readBytes(mapPath(int(state.range(0))), bytes);
    projecttext::normaliseFile(bytes, text);
    for (auto _ : state) {
        XmlDocument doc;
        doc.setXml(text);
        doc.setActive(true);
    }
}

void ListFill(benchmark::State &state)
{
    const QString path = mapPath(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        closeMap();
        XmlDocument loaded;
        if (!Form1->LoadProjectFile(path, loaded))
            state.SkipWithError("the map did not open");
        state.ResumeTiming();
        Form1->FillProjectAIList(loaded);
    }
    closeMap();
}

void BareSerialisation(benchmark::State &state)
{
    pugi::xml_document doc;
    bareParse(doc, mapPath(int(state.range(0))));
    for (auto _ : state) {
        StringWriter writer;
        doc.save(writer);
        benchmark::DoNotOptimize(writer.out.data());
    }
}

struct ByteArrayWriter : pugi::xml_writer {
    QByteArray out;
    void write(const void *data, size_t size) override { out.append(static_cast<const char *>(data), qsizetype(size)); }
};

// For information: pugixml's text written through the same checked writer,
// so both sides pay the same file and disk.
void BareSerialisationAndWrite(benchmark::State &state)
{
    pugi::xml_document doc;
    bareParse(doc, mapPath(int(state.range(0))));
    const QString path = QDir(g_folder).filePath(QStringLiteral("bare.xml"));
    for (auto _ : state) {
        ByteArrayWriter writer;
        doc.save(writer);
        if (!textfile::writeBytesAtomic(path, writer.out))
            state.SkipWithError("write failed");
    }
}

void Save(benchmark::State &state)
{
    openMap(mapPath(int(state.range(0))));
    for (auto _ : state)
        if (!saveMap())
            state.SkipWithError("the map was not saved");
    closeMap();
}

// Keeps the calling thread, and the threads it starts, to the processor it
// runs on; returns the processors it could use before.
cpu_set_t keepToOneProcessor()
{
    cpu_set_t before, one;
    CPU_ZERO(&before);
    sched_getaffinity(0, sizeof before, &before);
    CPU_ZERO(&one);
    CPU_SET(sched_getcpu() >= 0 ? sched_getcpu() : 0, &one);
    sched_setaffinity(0, sizeof one, &one);
    return before;
}

// For information: the save kept to one processor, as on a machine with
// nothing to spare (the text then comes from the calling thread alone).
void SaveOneProcessor(benchmark::State &state)
{
    openMap(mapPath(int(state.range(0))));
    const cpu_set_t all = keepToOneProcessor();
    for (auto _ : state)
        if (!saveMap())
            state.SkipWithError("the map was not saved");
    sched_setaffinity(0, sizeof all, &all);
    closeMap();
}

// For information: what the CPU does of a save, without the file.
void Serialisation(benchmark::State &state)
{
    openMap(mapPath(int(state.range(0))));
    for (auto _ : state)
        benchmark::DoNotOptimize(Form1->XMLDocument1->savedXml());
    closeMap();
}

void Command(benchmark::State &state)
{
    openMap(mapPath(int(state.range(0))));
    int round = 0;
    for (auto _ : state)
        command(++round);
    closeMap();
}

void Undo(benchmark::State &state)
{
    openMap(mapPath(int(state.range(0))));
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        command(++round);
        state.ResumeTiming();
        undo();
    }
    closeMap();
}

// ---------------------------------------------------------------- children

int measureMemory(const QString &what, const QString &path)
{
    pugi::xml_document doc;
    if (what == QLatin1String("pugixml"))
        bench::printMemoryGrowth([&] { bareParse(doc, path, kDocumentFlags); });
    else if (what == QLatin1String("pugixml-default"))
        bench::printMemoryGrowth([&] { bareParse(doc, path); });
    else if (what == QLatin1String("open"))
        bench::printMemoryGrowth([&] { openMap(path); });
    else
        return 1;
    return 0;
}

// The processors this process may run on.
int usableProcessors()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    return sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 1;
}

// Sets up uncounted, then counts only the work itself. The child keeps to
// one processor: callgrind counts the thread that toggles its collection
// only, so the save makes its text on that thread instead of on helpers, and
// every instruction of the work is counted.
int countInstructions(const QString &what, const QString &path)
{
    keepToOneProcessor();

    pugi::xml_document doc;
    std::function<void()> work;
    if (what == QLatin1String("BareParse")) {
        work = [&] { bareParse(doc, path); };
    } else if (what == QLatin1String("BareParseSameFlags")) {
        work = [&] { bareParse(doc, path, kDocumentFlags); };
    } else if (what == QLatin1String("Open")) {
        work = [&] { openToList(path); };
    } else if (what == QLatin1String("OpenAndInsertMenus")) {
        work = [&] { openWithInsertMenus(path); };
    } else if (what == QLatin1String("OpenSequence")) {
        work = [&] { openMap(path); };
    } else if (what == QLatin1String("BareSerialisation")) {
        bareParse(doc, path);
        work = [&] {
            StringWriter writer;
            doc.save(writer);
        };
    } else if (what == QLatin1String("BareSerialisationAndWrite")) {
        bareParse(doc, path);
        const QString bare = QDir(g_folder).filePath(QStringLiteral("bare.xml"));
        work = [&doc, bare] {
            ByteArrayWriter writer;
            doc.save(writer);
            textfile::writeBytesAtomic(bare, writer.out);
        };
    } else if (what == QLatin1String("Save")) {
        openMap(path);
        work = [] { saveMap(); };
    } else if (what == QLatin1String("Command")) {
        openMap(path);
        command(1);
        work = [] { command(2); };
    } else if (what == QLatin1String("Undo")) {
        openMap(path);
        command(1);
        work = [] { undo(); };
    } else {
        return 1;
    }
    bench::countOnly(work);
    return 0;
}

const char *const kMeasured[] = {"BareParse",
                                 "BareParseSameFlags",
                                 "Open",
                                 "OpenAndInsertMenus",
                                 "OpenSequence",
                                 "BareSerialisation",
                                 "BareSerialisationAndWrite",
                                 "Save",
                                 "Command",
                                 "Undo"};

// Every repetition's time of every benchmark by its name.
class Repetitions : public bench::Collector {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                all[run.benchmark_name()].push_back(run.GetAdjustedRealTime());
        bench::Collector::ReportRuns(runs);
    }
    // The median of a benchmark's repetitions; 0 when it did not run.
    double median(const std::string &name) const
    {
        const auto it = all.find(name);
        if (it == all.end() || it->second.empty())
            return 0;
        std::vector<double> v = it->second;
        std::sort(v.begin(), v.end());
        return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
    }
    std::pair<double, double> range(const std::string &name) const
    {
        const auto it = all.find(name);
        if (it == all.end() || it->second.empty())
            return {0, 0};
        const auto [lo, hi] = std::minmax_element(it->second.begin(), it->second.end());
        return {*lo, *hi};
    }
    std::map<std::string, std::vector<double>> all;
};

// A target of 0 prints the ratio for information only.
void printRatio(const Repetitions &reporter, const std::string &ours, const std::string &bare, double target = 0)
{
    const double a = reporter.median(ours), b = reporter.median(bare);
    if (a <= 0 || b <= 0)
        return;
    const double r = a / b;
    const auto [aLo, aHi] = reporter.range(ours);
    const auto [bLo, bHi] = reporter.range(bare);
    char verdict[64] = "";
    if (target > 0)
        std::snprintf(verdict, sizeof verdict, " (target <= %.1f): %s", target, r <= target ? "met" : "MISSED");
    std::printf("  %-26s / %-27s = %5.2f%-24s  %.1f ms [%.0f-%.0f] / %.1f ms [%.0f-%.0f]\n", ours.c_str(), bare.c_str(),
                r, verdict, a, aLo, aHi, b, bLo, bHi);
}

} // namespace

int main(int argc, char **argv)
{
    // A child measures one thing and ends: --memory=<what> <map> or
    // --instructions=<what> <map>.
    const bench::Arguments arguments(argc, argv);
    const QString &childMode = arguments.childMode;
    if (childMode.isEmpty())
        bench::keepHeapWarm();

    const bench::PrivateHome home;
    QApplication app(argc, argv);
    bench::QuietDialogs dialogs;
    if (!bench::createBraskForms(home, dialogs))
        return 1;
    g_folder = arguments.maps.isEmpty() ? home.path() : arguments.maps;

    int status = 0;
    if (childMode == QLatin1String("--memory")) {
        status = measureMemory(arguments.childWhat, arguments.childMap);
    } else if (childMode == QLatin1String("--instructions")) {
        status = countInstructions(arguments.childWhat, arguments.childMap);
    } else {
        for (int items : {kSmall, kLarge})
            writeMap(items);
        std::printf("Maps: %d and %d items (%lld bytes), 40%% AIs, 60%% objects\n", kSmall, kLarge,
                    static_cast<long long>(QFileInfo(mapPath(kLarge)).size()));
        const std::pair<const char *, void (*)(benchmark::State &)> timed[] = {
            {"BareParse", BareParseWith<pugi::parse_default>},
            {"BareParseSameFlags", BareParseWith<kDocumentFlags>},
            {"Open", OpenBench<openToList>},
            {"OpenAndInsertMenus", OpenBench<openWithInsertMenus>},
            {"OpenSequence", OpenBench<openMap>},
            {"TextRules", TextRules},
            {"Parse", Parse},
            {"ListFill", ListFill},
            {"BareSerialisation", BareSerialisation},
            {"Save", Save},
            {"SaveOneProcessor", SaveOneProcessor},
            {"BareSerialisationAndWrite", BareSerialisationAndWrite},
            {"Serialisation", Serialisation},
            {"Command", Command},
            {"Undo", Undo},
        };
        for (const auto &[name, function] : timed)
            benchmark::RegisterBenchmark(name, function)->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMillisecond);
        // Repeated and interleaved unless the command line says otherwise.
        std::vector<char *> args(argv, argv + argc);
        std::string repetitions = "--benchmark_repetitions=5",
                    interleave = "--benchmark_enable_random_interleaving=true";
        bool repeatGiven = false;
        for (int i = 1; i < argc; ++i)
            repeatGiven = repeatGiven || std::strncmp(argv[i], "--benchmark_repetitions", 23) == 0;
        if (!repeatGiven) {
            args.push_back(repetitions.data());
            args.push_back(interleave.data());
        }
        int count = int(args.size());
        args.push_back(nullptr);
        benchmark::Initialize(&count, args.data());
        Repetitions reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);

        const std::string large = "/" + std::to_string(kLarge), small = "/" + std::to_string(kSmall);
        std::printf("\nTime on %d items, warm heap, medians [ranges], %d processors usable (the save makes its\n"
                    "text on helper threads when it has processors to spare):\n",
                    kLarge, usableProcessors());
        printRatio(reporter, "Open" + large, "BareParse" + large, 3);
        printRatio(reporter, "Save" + large, "BareSerialisation" + large, 2);
        std::printf("For information:\n");
        printRatio(reporter, "SaveOneProcessor" + large, "BareSerialisation" + large);
        printRatio(reporter, "Save" + large, "BareSerialisationAndWrite" + large);
        printRatio(reporter, "Serialisation" + large, "BareSerialisation" + large);
        printRatio(reporter, "Open" + large, "BareParseSameFlags" + large);
        printRatio(reporter, "OpenAndInsertMenus" + large, "BareParse" + large);
        printRatio(reporter, "OpenSequence" + large, "BareParse" + large);
        printRatio(reporter, "TextRules" + large, "BareParse" + large);
        printRatio(reporter, "Parse" + large, "BareParse" + large);
        printRatio(reporter, "ListFill" + large, "BareParse" + large);
        printRatio(reporter, "BareParseSameFlags" + large, "BareParse" + large);

        const QString large8 = mapPath(kLarge);
        const long long open = bench::childPeakKiB({QStringLiteral("--memory=open"), large8});
        const long long same = bench::childPeakKiB({QStringLiteral("--memory=pugixml"), large8});
        const long long plain = bench::childPeakKiB({QStringLiteral("--memory=pugixml-default"), large8});
        std::printf("\nMemory while %d items open (peak rise of the resident set, fresh process):\n", kLarge);
        std::printf("  Brask_6 %lld MiB, pugixml with the document's flags %lld MiB, with its own %lld MiB\n",
                    open / 1024, same / 1024, plain / 1024);
        if (open > 0 && same > 0 && plain > 0) {
            const double r = double(open) / double(same);
            std::printf("  Brask_6 / pugixml same flags = %.2f (target <= 1.3): %s; / pugixml default = %.2f\n", r,
                        r <= 1.3 ? "met" : "MISSED", double(open) / double(plain));
        }

        if (!arguments.skipInstructions) {
            std::printf("\nWork for 10 times the items (callgrind, on one processor; time ratio of the medians beside "
                        "it):\n");
            std::map<std::string, long long> largeCounts;
            for (const char *name : kMeasured) {
                long long counts[2];
                for (int k = 0; k < 2; ++k) {
                    const int items = k == 0 ? kSmall : kLarge;
                    counts[k] = bench::countedInstructions(
                        {QStringLiteral("--instructions=") + QLatin1String(name), mapPath(items)});
                }
                if (counts[0] <= 0 || counts[1] <= 0) {
                    std::printf("  %s: not counted (is valgrind installed?)\n", name);
                    continue;
                }
                largeCounts[name] = counts[1];
                const double r = double(counts[1]) / double(counts[0]);
                const double a = reporter.median(name + large), b = reporter.median(name + small);
                std::printf("  %-26s %12lld / %11lld instructions = %6.2f (target <= 12): %-6s  time %6.2f\n", name,
                            counts[1], counts[0], r, r <= 12 ? "met" : "MISSED", b > 0 ? a / b : 0.0);
            }
            std::printf("\nWork beside the bare side on %d items (callgrind, for information):\n", kLarge);
            const std::pair<const char *, const char *> beside[] = {{"Open", "BareParse"},
                                                                    {"Open", "BareParseSameFlags"},
                                                                    {"OpenAndInsertMenus", "BareParse"},
                                                                    {"Save", "BareSerialisation"},
                                                                    {"Save", "BareSerialisationAndWrite"}};
            for (const auto &[ours, bare] : beside)
                if (largeCounts[ours] > 0 && largeCounts[bare] > 0)
                    std::printf("  %-26s / %-27s = %5.2f\n", ours, bare,
                                double(largeCounts[ours]) / double(largeCounts[bare]));
        }
        benchmark::Shutdown();
    }
    DestroyBraskForms();
    Dialogs::setInstance(nullptr);
    return status;
}
