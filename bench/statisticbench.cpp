// The Statistic page's show on a generated map of 100,000 items with a
// 50,000-line script against 10,000 items and 5,000 lines: one pass over the
// root's children and one over the script's lines, so at most 12 times the
// instructions (counted by callgrind when valgrind is installed), the time
// ratio beside it.
//
// Run without arguments for the times and, through valgrind, the instruction
// counts; "--instructions=<items>" is the single measured run that valgrind
// starts.
#include "bench/benchsupport.h"
#include "bench/projectgenerator.h"
#include "bench/quietdialogs.h"
#include "core/document/xmldocument.h"
#include "core/helpers/openproject.h"
#include "core/platform/textfile.h"
#include "mapviews/statistic_page.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>

namespace {

constexpr int kSmall = 10000;
constexpr int kLarge = 100000;

// A fifth of the items are AIs, the rest objects of every kind.
QByteArray mapText(int items)
{
    return benchgen::generate(items / 5, items - items / 5);
}

// Script lines in blocks as map makers write them, half as many as the
// map's items.
QStringList scriptLines(int count)
{
    static const char *const block[] = {
        "// the guards at the bridge",
        "if never() then",
        "\ttext(\"Bridge held\") // shown once",
        "\tif ssnalive(12) then ssnHp(12,150) endif",
        "endif",
        "",
        "IF ssndead(12) enter ; then",
        "\tKillSSN(12)",
        "   ENDIF",
        "wait(1)",
    };
    QStringList lines;
    lines.reserve(count);
    for (int i = 0; i < count; ++i)
        lines.append(QString::fromLatin1(block[i % std::size(block)]));
    return lines;
}

class BenchProject : public OpenProject {
public:
    XmlDocument &projectDocument() override { return document; }
    void UndoAction() override {}
    bool projectModified() const override { return false; }
    QString projectPath() const override { return path; }
    QString projectFileName() const override { return QStringLiteral("bench.ktv"); }
    QString projectBaseName() const override { return QStringLiteral("bench"); }
    QString missionName() const override { return QStringLiteral("Bench"); }
    void setMissionName(const QString &) override {}
    QString gameFolder() const override { return QString(); }
    QStringList &groupList() override { return groups; }
    PageSettings pageSettings() const override { return {}; }
    XmlDocument document;
    QStringList groups;
    QString path;
};

// One map, script and page per size.
struct Map {
    QTemporaryDir folder;
    BenchProject project;
    StatisticPage page{project};
    explicit Map(int items)
    {
        project.path = folder.filePath(QStringLiteral("bench.ktv"));
        textfile::writeLines(folder.filePath(QStringLiteral("bench.zrc")), scriptLines(items / 2));
        project.document.setXml(mapText(items));
        project.document.setActive(true);
    }
};

// The pages go before the application does.
std::map<int, std::unique_ptr<Map>> &maps()
{
    static std::map<int, std::unique_ptr<Map>> all;
    return all;
}

Map &map(int items)
{
    auto &slot = maps()[items];
    if (!slot)
        slot = std::make_unique<Map>(items);
    return *slot;
}

qsizetype runShow(int items)
{
    Map &m = map(items);
    m.page.TabSheet_StatisticShow();
    return m.page.Panel1->text().size() + m.page.Label46->text().size();
}

void Show(benchmark::State &state)
{
    const int items = int(state.range(0));
    runShow(items); // warm
    for (auto _ : state)
        benchmark::DoNotOptimize(runShow(items));
}

} // namespace

// The one call callgrind counts (--toggle-collect), after a warm-up run.
extern "C" __attribute__((noinline)) qsizetype brask_bench_measured_statistic(int items)
{
    return runShow(items);
}

namespace {

double instructions(const QString &valgrind, const QString &self, int items)
{
    return bench::toggledInstructions(valgrind, self, "brask_bench_measured_statistic",
                                      QStringLiteral("--instructions=%1").arg(items));
}

// No registry, data folder or screen of the user's.
void usePrivateFolders(const QTemporaryDir &home)
{
    const QByteArray root = home.path().toLocal8Bit();
    qputenv("BRASK_REGISTRY", root + "/registry.reg");
    qputenv("BRASK_DATA", root + "/data");
    qputenv("XDG_CONFIG_HOME", root + "/config");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

} // namespace

int main(int argc, char **argv)
{
    bench::keepHeapWarm();
    QTemporaryDir home;
    usePrivateFolders(home);
    bench::QuietDialogs quiet;
    Dialogs::setInstance(&quiet);
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--instructions=", 15) == 0) {
            QApplication app(argc, argv);
            const int items = std::atoi(argv[i] + 15);
            runShow(items); // warm heap and data
            benchmark::DoNotOptimize(brask_bench_measured_statistic(items));
            maps().clear();
            return 0;
        }

    QApplication app(argc, argv);
    benchmark::RegisterBenchmark("StatisticShow", Show)->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    bench::Collector reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    const auto small = reporter.times.find("StatisticShow/" + std::to_string(kSmall));
    const auto large = reporter.times.find("StatisticShow/" + std::to_string(kLarge));
    const double timeRatio = small != reporter.times.end() && large != reporter.times.end() && small->second > 0
                                 ? large->second / small->second
                                 : 0;
    const QString valgrind = QStandardPaths::findExecutable(QStringLiteral("valgrind"));
    const QString self = QCoreApplication::applicationFilePath();
    const double a = valgrind.isEmpty() ? 0 : instructions(valgrind, self, kSmall);
    const double b = valgrind.isEmpty() ? 0 : instructions(valgrind, self, kLarge);
    if (a > 0 && b > 0)
        std::printf("  StatisticShow %d / %d items (scripts of %d / %d lines): instructions %.0f / %.0f = %.2f "
                    "(target <= 12): %s, time %.2f\n",
                    kLarge, kSmall, kLarge / 2, kSmall / 2, b, a, b / a, b / a <= 12 ? "met" : "MISSED", timeRatio);
    else
        std::printf("  StatisticShow %d / %d items: instructions not counted (no valgrind), time %.2f\n", kLarge,
                    kSmall, timeRatio);
    maps().clear();
    Dialogs::setInstance(nullptr);
    benchmark::Shutdown();
    return 0;
}
