// The built-in editor's whole-text work and the insert menus, each at two
// sizes ten times apart: Summarize and the full colouring on 20,000 lines
// against 2,000, the insert menus' model and the editor window's
// RefillMenuItems on a generated map of 20,000 items against 2,000. Each must
// grow linearly: at most 12 times the instructions (counted by callgrind when
// valgrind is installed), the time ratio beside it.
//
// Run without arguments for the times and, through valgrind, the instruction
// counts; "--instructions=<case>/<size>" is the single measured run that
// valgrind starts.
#include "bench/benchsupport.h"
#include "bench/privatehome.h"
#include "bench/projectgenerator.h"
#include "bench/quietdialogs.h"
#include "core/document/xmldocument.h"
#include "core/helpers/openproject.h"
#include "core/platform/textfile.h"
#include "scripts/insertmenumodel.h"
#include "scripts/summarize.h"
#include "scripts/tform_quillet.h"
#include "scripts/zrccolouring.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>

namespace {

constexpr int kSmall = 2000;
constexpr int kLarge = 20000;

// A script as map makers write them: comments, never blocks with a nested
// if, conditions with quoted text and comments, empty lines.
QString scriptText(int lines)
{
    static const char *const block[] = {
        "// block %1: the guards at the bridge",
        "if never() then",
        "\ttext(\"Bridge %1 ; held\") // shown once",
        "\tif ssnalive(%1) then",
        "\t\tssnHp(%1,150)",
        "\tendif",
        "endif",
        "",
        "IF ssndead(%1) enter",
        "\tconsol(\"dead\") ; then",
        "\tKillSSN(%1)",
        "ENDIF",
    };
    QString text;
    for (int n = 0, i = 0; n < lines; ++n, i = (i + 1) % int(std::size(block)))
        text += QString::fromLatin1(block[i]).replace(QLatin1String("%1"), QString::number(n / int(std::size(block))))
                + QStringLiteral("\r\n");
    return text;
}

struct Script {
    QString text;
    QStringList lines;
    explicit Script(int n) : text(scriptText(n)), lines(textfile::splitLines(text)) {}
};

Script &script(int lines)
{
    static std::map<int, std::unique_ptr<Script>> scripts;
    auto &slot = scripts[lines];
    if (!slot)
        slot = std::make_unique<Script>(lines);
    return *slot;
}

// A generated map of that many items, half AIs, half objects of every kind.
XmlDocument &project(int items)
{
    static std::map<int, std::unique_ptr<XmlDocument>> projects;
    auto &slot = projects[items];
    if (!slot) {
        slot = std::make_unique<XmlDocument>();
        slot->setXml(benchgen::generate(items / 2, items / 2));
        slot->setActive(true);
        scripts::insertMenus(slot->documentElement(), 768); // a missing child is made once, here
    }
    return *slot;
}

qsizetype runSummarize(int lines)
{
    return scripts::summarize(script(lines).lines).lines.size();
}

qsizetype runColouring(int lines)
{
    const QString &text = script(lines).text;
    return scripts::rangeColouring(text, 0, text.size()).size();
}

qsizetype runInsertMenus(int items)
{
    const scripts::InsertMenus menus = scripts::insertMenus(project(items).documentElement(), 768);
    qsizetype n = 0;
    for (const auto &entries : menus.entries)
        n += entries.size();
    return n;
}

// The editor window over one of the generated maps, on a screen 768 high.
class BenchProject : public OpenProject {
public:
    XmlDocument &projectDocument() override { return map ? *map : none; }
    void UndoAction() override {}
    bool projectModified() const override { return false; }
    QString projectPath() const override { return {}; }
    QString projectFileName() const override { return {}; }
    QString projectBaseName() const override { return {}; }
    QString missionName() const override { return {}; }
    void setMissionName(const QString &) override {}
    QString gameFolder() const override { return {}; }
    QStringList &groupList() override { return groups; }
    PageSettings pageSettings() const override
    {
        PageSettings settings;
        settings.screenHeight = 768;
        return settings;
    }

    XmlDocument *map = nullptr;
    XmlDocument none;
    QStringList groups;
};

BenchProject &benchProject()
{
    static BenchProject project;
    return project;
}

TForm_QUILLET &editorWindow()
{
    static TForm_QUILLET *window = new TForm_QUILLET(benchProject());
    return *window;
}

qsizetype runRefillMenuItems(int items)
{
    benchProject().map = &project(items);
    editorWindow().RefillMenuItems();
    qsizetype n = 0;
    for (int c = 0; c < scripts::InsertCategoryCount; ++c)
        n += editorWindow().InsertMenu(scripts::InsertCategory(c))->actions().size();
    return n;
}

const std::map<std::string, qsizetype (*)(int)> kCases = {
    {"Summarize", runSummarize},
    {"FullColouring", runColouring},
    {"InsertMenus", runInsertMenus},
    {"RefillMenuItems", runRefillMenuItems},
};

void Case(benchmark::State &state, qsizetype (*run)(int))
{
    const int n = int(state.range(0));
    run(n); // warm
    for (auto _ : state)
        benchmark::DoNotOptimize(run(n));
}

} // namespace

// The one call callgrind counts (--toggle-collect), after a warm-up run.
extern "C" __attribute__((noinline)) qsizetype brask_bench_measured_scripts(qsizetype (*run)(int), int n)
{
    return run(n);
}

namespace {

double instructions(const QString &valgrind, const QString &self, const std::string &name, int n)
{
    return bench::toggledInstructions(valgrind, self, "brask_bench_measured_scripts",
                                      QStringLiteral("--instructions=%1/%2").arg(QString::fromStdString(name)).arg(n));
}

} // namespace

int main(int argc, char **argv)
{
    bench::keepHeapWarm();
    QTemporaryDir home;
    bench::usePrivateFolders(home.path());
    bench::QuietDialogs dialogs;
    Dialogs::setInstance(&dialogs);
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--instructions=", 15) == 0) {
            QApplication app(argc, argv);
            bench::prepareStartup(home.path());
            const std::string measured = argv[i] + 15;
            const auto slash = measured.find('/');
            const auto found = kCases.find(measured.substr(0, slash));
            if (found == kCases.end())
                return 2;
            const int n = std::atoi(measured.c_str() + slash + 1);
            found->second(n); // warm heap and data
            benchmark::DoNotOptimize(brask_bench_measured_scripts(found->second, n));
            return 0;
        }

    QApplication app(argc, argv);
    bench::prepareStartup(home.path());
    for (const auto &[name, run] : kCases)
        benchmark::RegisterBenchmark(name.c_str(), Case, run)->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    bench::Collector reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::printf("Items in the generated maps: %d and %d root children\n",
                project(kSmall).documentElement().childCount(), project(kLarge).documentElement().childCount());
    const QString valgrind = QStandardPaths::findExecutable(QStringLiteral("valgrind"));
    const QString self = QCoreApplication::applicationFilePath();
    for (const auto &[name, run] : kCases) {
        const auto small = reporter.times.find(name + "/" + std::to_string(kSmall));
        const auto large = reporter.times.find(name + "/" + std::to_string(kLarge));
        const double timeRatio = small != reporter.times.end() && large != reporter.times.end() && small->second > 0
                                     ? large->second / small->second
                                     : 0;
        const double a = valgrind.isEmpty() ? 0 : instructions(valgrind, self, name, kSmall);
        const double b = valgrind.isEmpty() ? 0 : instructions(valgrind, self, name, kLarge);
        if (a > 0 && b > 0)
            std::printf("  %s %d / %d: instructions %.0f / %.0f = %.2f (target <= 12): %s, time %.2f\n", name.c_str(),
                        kLarge, kSmall, b, a, b / a, b / a <= 12 ? "met" : "MISSED", timeRatio);
        else
            std::printf("  %s %d / %d: instructions not counted (no valgrind), time %.2f\n", name.c_str(), kLarge,
                        kSmall, timeRatio);
    }
    benchmark::Shutdown();
    return 0;
}
