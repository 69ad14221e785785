// The Objects tab's whole-list commands on a generated map of 50,000 objects
// against the same map with 5,000: every view, the apply to all selected
// objects, random facing and hiding the emplaced weapons. Prints the ratio
// 50,000 / 5,000 of each (target: at most 12, linear), beside the ratio of a
// bare walk over the same maps.
#include "bench/benchsupport.h"
#include "bench/quietdialogs.h"
#include "bench/privatehome.h"
#include "bench/projectgenerator.h"
#include "core/document/projecttext.h"
#include "core/document/xmldocument.h"
#include "core/helpers/random.h"
#include "core/platform/dialogs.h"
#include "core/platform/paths.h"
#include "core/platform/registry.h"
#include "mainwindow/startup.h"
#include "mainwindow/tform1.h"
#include "objects/objects_page.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

namespace {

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

void selectAll()
{
    page()->ListView_Objects->selectAll();
}

void setObjects(benchmark::State &state)
{
    state.counters["objects"] = double(state.range(0));
}

void ViewAll(benchmark::State &state)
{
    load(int(state.range(0)));
    for (auto _ : state)
        page()->TabSheet_ObjectsShow();
    setObjects(state);
}

void ViewCategory(benchmark::State &state)
{
    load(int(state.range(0)));
    for (auto _ : state)
        page()->STATIC1->trigger();
    setObjects(state);
}

void ViewEmplacedWeapons(benchmark::State &state)
{
    load(int(state.range(0)));
    for (auto _ : state)
        page()->ShowEmplacedWeapon1->trigger();
    setObjects(state);
}

void ViewSameType(benchmark::State &state)
{
    load(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        page()->TabSheet_ObjectsShow();
        state.ResumeTiming();
        page()->ShowbyType1->trigger();
    }
    setObjects(state);
}

void ViewTeam(benchmark::State &state)
{
    load(int(state.range(0)));
    for (auto _ : state)
        page()->TEAM02->trigger();
    setObjects(state);
}

void ViewSameGroup(benchmark::State &state)
{
    load(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        page()->TabSheet_ObjectsShow();
        state.ResumeTiming();
        page()->SameGroup2->trigger();
    }
    setObjects(state);
}

void ApplyToAllSelected(benchmark::State &state)
{
    load(int(state.range(0)));
    page()->STATIC1->trigger();
    selectAll();
    page()->ListView_ObjectsClick();
    page()->CheckBox_Object_multi_Name->setChecked(true);
    page()->CheckBox_Object_multi_Team->setChecked(true);
    page()->CheckBox_Object_multi_Attribute->setChecked(true);
    page()->Edit_Objects_Name->setText(QStringLiteral("Bench"));
    page()->ComboBox_Objects_Team->setCurrentIndex(2);
    page()->CheckBox_Object_NoRadar->setChecked(true);
    for (auto _ : state)
        page()->Button_Objects_ApplyClick();
    state.counters["selected"] = double(page()->ListView_Objects->topLevelItemCount());
    setObjects(state);
}

void RandomFacing(benchmark::State &state)
{
    load(int(state.range(0)));
    page()->STATIC1->trigger();
    selectAll();
    for (auto _ : state)
        page()->Button_Objects_random_faceClick();
    setObjects(state);
}

void HideWeapons(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        load(int(state.range(0)));
        state.ResumeTiming();
        page()->Button_Objects_Hide_WeaponClick();
    }
    setObjects(state);
}

// The floor every view stands on: one walk over the root's children reading
// their names, with pugixml alone. Its ratio shows what the memory of the
// larger map costs by itself (the 5,000 map fits the CPU caches, the 50,000
// map does not).
void BareWalk(benchmark::State &state)
{
    load(int(state.range(0)));
    const pugi::xml_node root = Form1->XMLDocument1->documentElement().raw();
    for (auto _ : state) {
        int statics = 0;
        for (pugi::xml_node c = root.first_child(); c; c = c.next_sibling())
            if (c.type() == pugi::node_element && std::strcmp(c.name(), "STATIC") == 0)
                ++statics;
        benchmark::DoNotOptimize(statics);
    }
    setObjects(state);
}

} // namespace

int main(int argc, char **argv)
{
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
    rng::setFixedSeed(11);

    const char *names[] = {"BareWalk",      "ViewAll",       "ViewCategory",       "ViewEmplacedWeapons", "ViewSameType", "ViewTeam",
                           "ViewSameGroup", "ApplyToAllSelected", "RandomFacing",        "HideWeapons"};
    void (*functions[])(benchmark::State &) = {BareWalk,      ViewAll,       ViewCategory,       ViewEmplacedWeapons,
                                               ViewSameType,  ViewTeam,           ViewSameGroup,
                                               ApplyToAllSelected, RandomFacing, HideWeapons};
    for (int i = 0; i < int(std::size(names)); ++i)
        benchmark::RegisterBenchmark(names[i], functions[i])->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    bench::Collector reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char *name : names) {
        const auto small = reporter.times.find(std::string(name) + "/5000");
        const auto large = reporter.times.find(std::string(name) + "/50000");
        if (small == reporter.times.end() || large == reporter.times.end() || small->second <= 0)
            continue;
        const double ratio = large->second / small->second;
        std::printf("%s 50000 / 5000 = %.2f (target <= 12): %s\n", name, ratio, ratio <= 12 ? "met" : "MISSED");
    }
    benchmark::Shutdown();
    DestroyBraskForms();
    Dialogs::setInstance(nullptr);
    return 0;
}
