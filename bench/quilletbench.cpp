// Quillet on a 10,000-line and a 100,000-line script, through its window's
// own commands: loading (Open), "Orderly Code View", saving and the full
// syntax check; and the insert menus of maps of 2,000 and 20,000 AIs. Each
// must grow linearly: ten times the size at most 12 times the instructions.
//
// Times (Google Benchmark) and their ratios are printed at the end. For the
// instructions, run one operation under callgrind:
//   valgrind --tool=callgrind --collect-atstart=no brask_bench_quillet --count=Load/100000
// (bench/quillet_instructions.sh runs all of them and prints the ratios); outside
// valgrind --count runs the operation once and prints nothing more.
#include "bench/benchsupport.h"
#include "bench/privatehome.h"
#include "bench/projectgenerator.h"
#include "bench/quietdialogs.h"

#include "script_editor/alerts.h"
#include "script_editor/memo.h"
#include "script_editor/tform1.h"

#include "core/platform/paths.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <benchmark/benchmark.h>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_TOGGLE_COLLECT
#endif

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

namespace {

class QuietAlerts : public quillet::Alerts {
public:
    void show(const QString &, QWidget *) override {}
};

// Answers the open dialog with the script to load, and No when asked to
// save the text the last command changed.
class BenchDialogs : public bench::QuietDialogs {
public:
    int messageBox(const QString &, const QString &, dlg::Buttons, dlg::Icon) override { return dlg::No; }
    QString openFileName(const QString &, const QString &, const QString &) override { return script; }
    QString script;
};

BenchDialogs *dialogs = nullptr;
QString folder;

// A script of nested blocks, comments, strings, TABs and ";" as map makers
// write them; with errors, an unknown word and a decimal number in each
// block for the syntax check to find.
QString scriptFor(int lines, bool withErrors = false)
{
    const QString path = folder + (withErrors ? QStringLiteral("/e%1.zrc") : QStringLiteral("/s%1.zrc")).arg(lines);
    if (QFile::exists(path))
        return path;
    QByteArray text;
    text.reserve(lines * 24);
    const char *const block[] = {
        "// block %d\r\n",
        "if ontick(%d) then\r\n",
        "\tkill(%d); wave(\"a.wav\")\r\n",
        "\tif humans > 2 then\r\n",
        "\t\ttext(\"msg %d\")\r\n",
        "\telse\r\n",
        withErrors ? "\t\tfrob(v1, %d.5)\r\n" : "\t\tset(v1, %d)\r\n",
        "\tendif\r\n",
        "endif\r\n",
        "\r\n",
    };
    char line[64];
    int n = 0;
    for (int i = 0; i < lines; ++i) {
        std::snprintf(line, sizeof line, block[i % 10], n);
        text += line;
        if (i % 10 == 9)
            ++n;
    }
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(text);
    return path;
}

// A map of that many AIs (and a tenth as many objects of each kind) with a
// script beside it.
QString mapFor(int ais)
{
    const QString script = folder + QStringLiteral("/map%1.zrc").arg(ais);
    if (QFile::exists(script))
        return script;
    QFile project(folder + QStringLiteral("/map%1.ktv").arg(ais));
    project.open(QIODevice::WriteOnly);
    project.write(benchgen::generate(ais, ais / 10));
    QFile(script).open(QIODevice::WriteOnly);
    return script;
}

void load(int lines)
{
    dialogs->script = scriptFor(lines);
    quillet::Form1->ToolBarButton_openClick();
    QApplication::processEvents();
}

void loadWithErrors(int lines)
{
    dialogs->script = scriptFor(lines, true);
    quillet::Form1->ToolBarButton_openClick();
    QApplication::processEvents();
}

void check()
{
    quillet::Form1->CheckAllSyntax();
    QApplication::processEvents();
}

void openMap(int ais)
{
    dialogs->script = mapFor(ais);
    quillet::Form1->ToolBarButton_openClick();
    QApplication::processEvents();
}

// The menus made again from the parsed project, as every load does.
void menus()
{
    quillet::Form1->DeriveFileNames();
    quillet::Form1->FillProjectPopup();
}

void orderly()
{
    quillet::Form1->OrderlyCode1Click();
    QApplication::processEvents();
}

void save()
{
    quillet::Form1->EnableSave();
    quillet::Form1->ToolBarButton_saveClick();
    QApplication::processEvents();
}

void Load(benchmark::State &state)
{
    for (auto _ : state)
        load(int(state.range(0)));
    state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}

void OrderlyCode(benchmark::State &state)
{
    load(int(state.range(0)));
    for (auto _ : state)
        orderly();
    state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}

void Save(benchmark::State &state)
{
    load(int(state.range(0)));
    for (auto _ : state)
        save();
    state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}

void Check(benchmark::State &state)
{
    loadWithErrors(int(state.range(0)));
    for (auto _ : state)
        check();
    state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}

void Menus(benchmark::State &state)
{
    openMap(int(state.range(0)));
    for (auto _ : state)
        menus();
    state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}

// One operation for callgrind: set up, warm up once, then count one run.
int countOnce(const std::string &which)
{
    const auto slash = which.find('/');
    if (slash == std::string::npos)
        return 2;
    const std::string name = which.substr(0, slash);
    const int lines = std::stoi(which.substr(slash + 1));
    std::function<void()> op;
    if (name == "Load") {
        load(lines);
        op = [lines] { load(lines); };
    } else if (name == "OrderlyCode") {
        load(lines);
        op = orderly;
    } else if (name == "Save") {
        load(lines);
        op = save;
    } else if (name == "Check") {
        loadWithErrors(lines);
        op = check;
    } else if (name == "Menus") {
        openMap(lines);
        op = menus;
    } else {
        return 2;
    }
    op();
    CALLGRIND_TOGGLE_COLLECT;
    op();
    CALLGRIND_TOGGLE_COLLECT;
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    const bench::PrivateHome home;
    QApplication app(argc, argv);
    folder = home.path();
    paths::setProgramFolder(home.path() + QStringLiteral("/program"));
    QDir().mkpath(home.path() + QStringLiteral("/program/bin"));

    BenchDialogs benchDialogs;
    dialogs = &benchDialogs;
    Dialogs::setInstance(&benchDialogs);
    QuietAlerts alerts;
    quillet::Alerts::setInstance(&alerts);
    quillet::CreateQuilletForms({});
    quillet::Form1->findChild<QAction *>(QStringLiteral("ZrcBackup1"))->setChecked(false);
    quillet::Form1->resize(900, 600);
    quillet::Form1->show();
    QApplication::processEvents();

    int result = 0;
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--count=", 8) == 0) {
            result = countOnce(argv[i] + 8);
            quillet::DestroyQuilletForms();
            return result;
        }

    struct Sizes {
        void (*function)(benchmark::State &);
        int small, large;
    };
    const std::map<std::string, Sizes> benchmarks = {
        {"Load", {Load, 10000, 100000}}, {"OrderlyCode", {OrderlyCode, 10000, 100000}},
        {"Save", {Save, 10000, 100000}}, {"Check", {Check, 10000, 100000}},
        {"Menus", {Menus, 2000, 20000}},
    };
    for (const auto &[name, b] : benchmarks)
        benchmark::RegisterBenchmark(name.c_str(), b.function)
            ->Arg(b.small)
            ->Arg(b.large)
            ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    bench::Collector reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const auto &[name, b] : benchmarks) {
        const auto large = reporter.times.find(name + "/" + std::to_string(b.large));
        const auto small = reporter.times.find(name + "/" + std::to_string(b.small));
        if (large == reporter.times.end() || small == reporter.times.end() || small->second <= 0)
            continue;
        std::printf("%s %d / %d time ratio = %.2f (instructions: bench/quillet_instructions.sh, target <= 12)\n",
                    name.c_str(), b.large, b.small, large->second / small->second);
    }
    benchmark::Shutdown();
    quillet::DestroyQuilletForms();
    Dialogs::setInstance(nullptr);
    quillet::Alerts::setInstance(nullptr);
    return result;
}
