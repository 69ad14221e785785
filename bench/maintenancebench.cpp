// The MOD check and both clean-ups on a generated map of 100,000 items
// against the same on 10,000: each must grow linearly, at most 12 times the
// instructions (counted by valgrind's callgrind, which this program runs on
// itself when valgrind is installed) with the time ratio beside it.
// The items' types come from both lists, so the check walks every item, the
// TSR clean-up removes the expansion's items and the VRH clean-up the two
// types only the base game has.
#include "bench/benchsupport.h"
#include "core/document/xmldocument.h"
#include "maintenance/modcheck.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <valgrind/callgrind.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>

namespace {

constexpr int kSmall = 10000;
constexpr int kLarge = 100000;

const QByteArray &projectText(int items)
{
    static std::map<int, QByteArray> texts;
    auto found = texts.find(items);
    if (found != texts.end())
        return found->second;
    const QStringList &tsr = modcheck::tsrTypes(), &vrh = modcheck::vrhTypes();
    const char *const kinds[] = {"AI", "STATIC", "DYNAMIC", "VEHICLE"};
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\r\n<MORL_PROJECT>\r\n"
                     "\t<TERRAIN>\r\n\t\t<TERRAIN_FILE>desert.trn</TERRAIN_FILE>\r\n\t</TERRAIN>\r\n";
    xml.reserve(qsizetype(items) * 150 + 256);
    for (int i = 0; i < items; ++i) {
        // Seven of ten from the base game (one of them 59 or 60), three from the expansion.
        QString type;
        switch (i % 10) {
        case 0: type = QLatin1String(i % 20 ? "59" : "60"); break;
        case 7:
        case 8:
        case 9: type = vrh.at(i % vrh.size()); break;
        default: type = tsr.at(i % tsr.size()); break;
        }
        const char *kind = kinds[i % 4];
        xml += QByteArray("\t<") + kind + ">\r\n\t\t<ID>" + QByteArray::number(i + 1) + "</ID>\r\n\t\t<TYPE_ID>"
               + type.toLatin1() + "</TYPE_ID>\r\n\t\t<NAME>Item " + QByteArray::number(i) + "</NAME>\r\n\t\t<TEAM>"
               + QByteArray::number(i % 3) + "</TEAM>\r\n\t</" + kind + ">\r\n";
    }
    xml += "</MORL_PROJECT>\r\n";
    return texts.emplace(items, std::move(xml)).first->second;
}

std::unique_ptr<XmlDocument> load(int items)
{
    auto doc = std::make_unique<XmlDocument>();
    doc->setXml(projectText(items));
    doc->setActive(true);
    // The program has looked items up by then: removals keep the index current.
    doc->findItem(QStringLiteral("AI"), QStringLiteral("1"));
    return doc;
}

using Workload = int (*)(XmlDocument &);

int check(XmlDocument &doc)
{
    return modcheck::modCheckVerdict(doc.documentElement()).size();
}

int cleanUpTsr(XmlDocument &doc)
{
    return modcheck::cleanUpItems(doc.documentElement(), modcheck::Keep::Tsr);
}

int cleanUpVrh(XmlDocument &doc)
{
    return modcheck::cleanUpItems(doc.documentElement(), modcheck::Keep::Vrh);
}

const std::pair<const char *, Workload> kWorkloads[] = {
    {"ModCheck", check}, {"CleanUpTsr", cleanUpTsr}, {"CleanUpVrh", cleanUpVrh}};

void run(benchmark::State &state, Workload workload, bool changes)
{
    const int items = int(state.range(0));
    auto doc = load(items);
    for (auto _ : state) {
        if (changes) {
            state.PauseTiming();
            doc = load(items);
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(workload(*doc));
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * items);
}

// Under callgrind: one warm-up run, then one counted run of the workload.
int countOnce(const char *name, int items)
{
    for (const auto &[workloadName, workload] : kWorkloads) {
        if (std::strcmp(workloadName, name) != 0)
            continue;
        auto warm = load(items);
        workload(*warm);
        auto doc = load(items);
        CALLGRIND_START_INSTRUMENTATION;
        CALLGRIND_TOGGLE_COLLECT;
        const int result = workload(*doc);
        CALLGRIND_TOGGLE_COLLECT;
        CALLGRIND_STOP_INSTRUMENTATION;
        benchmark::DoNotOptimize(result);
        return 0;
    }
    std::fprintf(stderr, "no workload %s\n", name);
    return 2;
}

// The instructions callgrind counted for one run; -1 when it could not.
long long instructions(const QString &valgrind, const char *name, int items)
{
    QTemporaryDir dir;
    const QString out = QDir(dir.path()).filePath(QStringLiteral("callgrind.out"));
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(valgrind,
                  {QStringLiteral("--tool=callgrind"), QStringLiteral("-q"), QStringLiteral("--instr-atstart=no"),
                   QStringLiteral("--collect-atstart=no"), QStringLiteral("--callgrind-out-file=") + out,
                   QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget(), QStringLiteral("--count"),
                   QString::fromLatin1(name), QString::number(items)});
    process.closeWriteChannel();
    if (!process.waitForFinished(-1) || process.exitCode() != 0)
        return -1;
    QFile file(out);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    // "totals:" holds what was collected ("summary:" can stay 0 when
    // collection starts late).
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
    if (argc == 4 && std::strcmp(argv[1], "--count") == 0)
        return countOnce(argv[2], std::atoi(argv[3]));

    for (const auto &[name, workload] : kWorkloads) {
        const bool changes = workload != check;
        benchmark::RegisterBenchmark(
            name, [workload = workload, changes](benchmark::State &state) { run(state, workload, changes); })
            ->Arg(kSmall)
            ->Arg(kLarge)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    bench::Collector reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    const QString valgrind = QStandardPaths::findExecutable(QStringLiteral("valgrind"));
    std::printf("%d items against %d (target: at most 12 times the instructions)\n", kLarge, kSmall);
    for (const auto &[name, workload] : kWorkloads) {
        const auto small = reporter.times.find(std::string(name) + "/" + std::to_string(kSmall));
        const auto large = reporter.times.find(std::string(name) + "/" + std::to_string(kLarge));
        const double timeRatio = small != reporter.times.end() && large != reporter.times.end() && small->second > 0
                                     ? large->second / small->second
                                     : 0;
        if (valgrind.isEmpty()) {
            std::printf("  %-11s time %.2f (valgrind not found: no instruction count)\n", name, timeRatio);
            continue;
        }
        const long long a = instructions(valgrind, name, kSmall), b = instructions(valgrind, name, kLarge);
        if (a <= 0 || b <= 0) {
            std::printf("  %-11s time %.2f (callgrind failed)\n", name, timeRatio);
            continue;
        }
        const double ratio = double(b) / double(a);
        std::printf("  %-11s instructions %lld / %lld = %.2f (%s), time %.2f\n", name, b, a, ratio,
                    ratio <= 12 ? "met" : "MISSED", timeRatio);
    }
    benchmark::Shutdown();
    return 0;
}
