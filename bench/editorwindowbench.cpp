// The built-in editor window on scripts of 2,000 and 20,000 lines: the show
// with its colouring of the whole text must grow linearly (at most 12 times
// the instructions, counted by callgrind when valgrind is installed, the time
// ratio beside it); a typed key recolours only the caret's line, so it costs
// about the same on both.
//
// Run without arguments for the times and, through valgrind, the instruction
// counts; "--instructions=<case>/<size>" is the single measured run that
// valgrind starts.
#include "bench/benchsupport.h"
#include "bench/quietdialogs.h"
#include "core/helpers/openproject.h"
#include "scripts/scriptfiles.h"
#include "scripts/tform_quillet.h"
#include "scripts/zrcmemo.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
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

class BenchProject : public OpenProject {
public:
    XmlDocument &projectDocument() override { return document; }
    void UndoAction() override {}
    bool projectModified() const override { return false; }
    QString projectPath() const override { return QStringLiteral("/nowhere/river.ktv"); }
    QString projectFileName() const override { return QStringLiteral("river.ktv"); }
    QString projectBaseName() const override { return QStringLiteral("river"); }
    QString missionName() const override { return QStringLiteral("River"); }
    void setMissionName(const QString &) override {}
    QString gameFolder() const override { return QString(); }
    QStringList &groupList() override { return groups; }
    PageSettings pageSettings() const override { return {}; }
    XmlDocument document;
    QStringList groups;
};

// One window per size, shown on its script once.
struct Editor {
    BenchProject project;
    TForm_QUILLET window{project};
    QString text;
    explicit Editor(int lines) : text(scriptText(lines))
    {
        window.ShowEditor(text, scripts::zrcFileSetting(QStringLiteral("/nowhere/river.zrc")));
        window.FormShow();
    }
};

// The windows go before the application does.
std::map<int, std::unique_ptr<Editor>> &editors()
{
    static std::map<int, std::unique_ptr<Editor>> all;
    return all;
}

Editor &editor(int lines)
{
    auto &slot = editors()[lines];
    if (!slot)
        slot = std::make_unique<Editor>(lines);
    return *slot;
}

// The caller's fill and the show's colouring of the whole text.
qsizetype runShow(int lines)
{
    Editor &e = editor(lines);
    e.window.ShowEditor(e.text, scripts::zrcFileSetting(QStringLiteral("/nowhere/river.zrc")));
    e.window.FormShow();
    return e.window.RichEdit1->length();
}

// One key typed in the middle of the text, as the control gets it.
qsizetype runTyping(int lines)
{
    ZrcMemo *memo = editor(lines).window.RichEdit1;
    memo->select({memo->lineStart(lines / 2) + 1, 0});
    memo->forgetMoves();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QApplication::sendEvent(memo, &press);
    return memo->length();
}

const std::map<std::string, qsizetype (*)(int)> kCases = {
    {"Show", runShow},
    {"Typing", runTyping},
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
extern "C" __attribute__((noinline)) qsizetype brask_bench_measured_editor(qsizetype (*run)(int), int n)
{
    return run(n);
}

namespace {

double instructions(const QString &valgrind, const QString &self, const std::string &name, int n)
{
    return bench::toggledInstructions(valgrind, self, "brask_bench_measured_editor",
                                      QStringLiteral("--instructions=%1/%2").arg(QString::fromStdString(name)).arg(n));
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
            const std::string measured = argv[i] + 15;
            const auto slash = measured.find('/');
            const auto found = kCases.find(measured.substr(0, slash));
            if (found == kCases.end())
                return 2;
            const int n = std::atoi(measured.c_str() + slash + 1);
            found->second(n); // warm heap and data
            benchmark::DoNotOptimize(brask_bench_measured_editor(found->second, n));
            editors().clear();
            return 0;
        }

    QApplication app(argc, argv);
    for (const auto &[name, run] : kCases)
        benchmark::RegisterBenchmark(name.c_str(), Case, run)->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    bench::Collector reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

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
    editors().clear();
    Dialogs::setInstance(nullptr);
    benchmark::Shutdown();
    return 0;
}
