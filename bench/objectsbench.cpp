// The Objects tab's whole-list commands on a generated map of 50,000 objects
// against the same map with 5,000: every view, the apply to all selected
// objects, random facing, hiding the emplaced weapons and the Objects Block
// tab's check and uncheck of every row, beside a bare walk over the same maps. Each must grow linearly: for ten times the objects at
// most 12 times the instructions, counted by callgrind when valgrind is
// installed, with the time ratio beside it.
//
// Run without arguments for the times and, through valgrind, the instruction
// counts (--skip-instructions leaves those out); "--instructions=<case>/<n>"
// is the single measured run that valgrind starts.
#include "bench/benchsupport.h"
#include "bench/privatehome.h"
#include "bench/projectgenerator.h"
#include "bench/quietdialogs.h"
#include "core/document/projecttext.h"
#include "core/document/xmldocument.h"
#include "core/helpers/listviews.h"
#include "core/helpers/random.h"
#include "core/platform/dialogs.h"
#include "mainwindow/startup.h"
#include "mainwindow/tform1.h"
#include "objects/object_blocks_page.h"
#include "objects/objects_page.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

namespace {

constexpr int kSmall = 5000;
constexpr int kLarge = 50000;

const QByteArray &project(int objects)
{
    static std::map<int, QByteArray> projects;
    QByteArray &bytes = projects[objects];
    if (bytes.isEmpty()) {
        QByteArray raw = benchgen::generate(objects / 10, objects, 3);
        projecttext::normaliseFile(raw, bytes);
    }
    return bytes;
}

void load(int objects)
{
    XmlDocument *doc = Form1->XMLDocument1;
    doc->setXml(project(objects));
    doc->setActive(true);
    Form1->FillGroupList();
}

ObjectsPage *page()
{
    return Form1->objectsPage;
}

// The bare floor every view stands on: one walk over the root's children
// reading their names, with pugixml alone. Its ratio shows what the memory
// of the larger map costs by itself (the 5,000 map fits the CPU caches, the
// 50,000 map does not).
void bareWalk()
{
    const pugi::xml_node root = Form1->XMLDocument1->documentElement().raw();
    int statics = 0;
    for (pugi::xml_node c = root.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element && std::strcmp(c.name(), "STATIC") == 0)
            ++statics;
    benchmark::DoNotOptimize(statics);
}

void nothing(int)
{}

// The map as opened, its static objects in their view sorted by name and all
// selected for a multi apply of name, team and attributes, as a user's first
// apply finds the list.
void prepareApply(int objects)
{
    load(objects);
    page()->TabSheet_ObjectsShow();
    page()->STATIC1->trigger();
    SortInverted = false;
    ListView_AI_OverviewColumnClick(page()->ListView_Objects, 1);
    page()->ListView_Objects->selectAll();
    page()->ListView_ObjectsClick();
    page()->CheckBox_Object_multi_Name->setChecked(true);
    page()->CheckBox_Object_multi_Team->setChecked(true);
    page()->CheckBox_Object_multi_Attribute->setChecked(true);
    page()->Edit_Objects_Name->setText(QStringLiteral("Bench"));
    page()->ComboBox_Objects_Team->setCurrentIndex(2);
    page()->CheckBox_Object_NoRadar->setChecked(true);
}

void prepareFacing(int)
{
    page()->STATIC1->trigger();
    page()->ListView_Objects->selectAll();
}

// The Objects Block tab as its show leaves it: every object a row, none
// checked, and then all checked for the uncheck.
void prepareBlocks(int)
{
    Form1->objectBlocksPage->TabSheet_Block_ObjectsShow();
}

void prepareBlocksChecked(int objects)
{
    prepareBlocks(objects);
    Form1->objectBlocksPage->SelectAll5Click();
}

// A case: what the map and the page are brought to before each run (not
// measured), and the run.
struct Case {
    void (*prepare)(int objects);
    void (*run)();
};

const std::map<std::string, Case> kCases = {
    {"BareWalk", {nothing, bareWalk}},
    {"ViewAll", {nothing, [] { page()->TabSheet_ObjectsShow(); }}},
    {"ViewCategory", {nothing, [] { page()->STATIC1->trigger(); }}},
    {"ViewEmplacedWeapons", {nothing, [] { page()->ShowEmplacedWeapon1->trigger(); }}},
    {"ViewSameType", {[](int) { page()->TabSheet_ObjectsShow(); }, [] { page()->ShowbyType1->trigger(); }}},
    {"ViewTeam", {nothing, [] { page()->TEAM02->trigger(); }}},
    {"ViewSameGroup", {[](int) { page()->TabSheet_ObjectsShow(); }, [] { page()->SameGroup2->trigger(); }}},
    {"ApplyToAllSelected", {prepareApply, [] { page()->Button_Objects_ApplyClick(); }}},
    {"RandomFacing", {prepareFacing, [] { page()->Button_Objects_random_faceClick(); }}},
    {"HideWeapons", {load, [] { page()->Button_Objects_Hide_WeaponClick(); }}},
    {"BlocksCheckAll", {prepareBlocks, [] { Form1->objectBlocksPage->SelectAll5Click(); }}},
    {"BlocksUncheckAll", {prepareBlocksChecked, [] { Form1->objectBlocksPage->DeselectAll3Click(); }}},
};

void Timed(benchmark::State &state, const Case &c)
{
    const int objects = int(state.range(0));
    load(objects);
    for (auto _ : state) {
        state.PauseTiming();
        c.prepare(objects);
        state.ResumeTiming();
        c.run();
    }
    state.counters["objects"] = double(objects);
}

} // namespace

// The one call callgrind counts (--toggle-collect), after a warm-up run.
extern "C" __attribute__((noinline)) void brask_bench_measured_objects(void (*run)())
{
    run();
}

namespace {

// The instructions of one measured run of the case on the map, counted by
// valgrind in a child run of this program; 0 when they could not be counted.
double instructions(const QString &valgrind, const std::string &name, int objects)
{
    return bench::toggledInstructions(
        valgrind, QCoreApplication::applicationFilePath(), "brask_bench_measured_objects",
        QStringLiteral("--instructions=%1/%2").arg(QString::fromStdString(name)).arg(objects));
}

// The child run: the case once to warm the heap and the page, then measured.
int measureOnce(const std::string &measured)
{
    const auto slash = measured.find('/');
    const auto found = kCases.find(measured.substr(0, slash));
    if (slash == std::string::npos || found == kCases.end())
        return 2;
    const int objects = std::atoi(measured.c_str() + slash + 1);
    load(objects);
    found->second.prepare(objects);
    found->second.run();
    found->second.prepare(objects);
    brask_bench_measured_objects(found->second.run);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    std::string measured;
    bool countInstructions = true;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--instructions=", 15) == 0)
            measured = argv[i] + 15;
        else if (std::strcmp(argv[i], "--skip-instructions") == 0)
            countInstructions = false;
    }
    if (measured.empty())
        bench::keepHeapWarm();

    // A private registry and folders, and no screen needed.
    QTemporaryDir home;
    bench::usePrivateFolders(home.path());
    QApplication app(argc, argv);
    bench::prepareStartup(home.path());
    bench::QuietDialogs dialogs;
    Dialogs::setInstance(&dialogs);
    if (!CreateBraskForms()) {
        std::fprintf(stderr, "the main window could not be created\n");
        return 1;
    }
    Form1->GroupBox_global->setEnabled(true);
    // The page shown as the user has it: the list's rows are on the screen.
    Form1->show();
    Form1->PageControl1->setCurrentWidget(page());
    QApplication::processEvents();
    rng::setFixedSeed(11);

    int status = 0;
    if (!measured.empty()) {
        status = measureOnce(measured);
    } else {
        for (const auto &[name, c] : kCases)
            benchmark::RegisterBenchmark(name.c_str(), Timed, c)
                ->Arg(kSmall)
                ->Arg(kLarge)
                ->Unit(benchmark::kMillisecond);
        benchmark::Initialize(&argc, argv);
        bench::Collector reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);

        const QString valgrind =
            countInstructions ? QStandardPaths::findExecutable(QStringLiteral("valgrind")) : QString();
        for (const auto &[name, c] : kCases) {
            const auto small = reporter.times.find(name + "/" + std::to_string(kSmall));
            const auto large = reporter.times.find(name + "/" + std::to_string(kLarge));
            if (small == reporter.times.end() || large == reporter.times.end() || small->second <= 0)
                continue;
            const double time = large->second / small->second;
            const double a = valgrind.isEmpty() ? 0 : instructions(valgrind, name, kSmall);
            const double b = valgrind.isEmpty() ? 0 : instructions(valgrind, name, kLarge);
            if (a > 0 && b > 0)
                std::printf("  %-20s %d / %d: instructions %.0f / %.0f = %.2f (target <= 12): %s, time %.2f\n",
                            name.c_str(), kLarge, kSmall, b, a, b / a, b / a <= 12 ? "met" : "MISSED", time);
            else
                std::printf("  %-20s %d / %d: instructions not counted%s, time %.2f\n", name.c_str(), kLarge, kSmall,
                            valgrind.isEmpty() ? "" : " (the child run failed)", time);
        }
        benchmark::Shutdown();
    }
    DestroyBraskForms();
    Dialogs::setInstance(nullptr);
    return status;
}
