// The AI commands on a generated map of 20,000 AIs against the same command
// on 2,000 AIs: filling the list, applying to all selected AIs, each filter,
// the overview and the renumbering must grow linearly (ratio at most 12), and
// filling the list of 20,000 AIs may take at most twice opening that map.
#include "ai/ai_overview_page.h"
#include "ai/ais_page.h"
#include "bench/benchsupport.h"
#include "bench/quietdialogs.h"
#include "bench/privatehome.h"
#include "bench/projectgenerator.h"
#include "core/document/projecttext.h"
#include "core/document/xmldocument.h"
#include "core/platform/dialogs.h"
#include "core/platform/paths.h"
#include "core/platform/registry.h"
#include "mainwindow/startup.h"
#include "mainwindow/tform1.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

const QByteArray &project(int ais)
{
    static std::map<int, QByteArray> projects;
    auto found = projects.find(ais);
    if (found == projects.end()) {
        QByteArray text;
        projecttext::normaliseFile(benchgen::generate(ais, ais / 2, 7), text);
        found = projects.emplace(ais, text).first;
    }
    return found->second;
}

// Puts the generated map into the main window's document with its groups.
void load(int ais)
{
    XmlDocument *doc = Form1->XMLDocument1;
    doc->setXml(project(ais));
    doc->setActive(true);
    Form1->FillGroupList();
    Form1->aisPage->ShowAll1Click();
}

AisPage *page()
{
    return Form1->aisPage;
}

void Open(benchmark::State &state)
{
    const QByteArray bytes = benchgen::generate(int(state.range(0)), int(state.range(0)) / 2, 7);
    for (auto _ : state) {
        QByteArray text;
        projecttext::normaliseFile(bytes, text);
        XmlDocument doc;
        doc.setXml(text);
        doc.setActive(true);
        benchmark::DoNotOptimize(doc.documentElement());
    }
}

void FillList(benchmark::State &state)
{
    load(int(state.range(0)));
    for (auto _ : state)
        page()->ShowAll1Click();
}

void ApplyToAllSelected(benchmark::State &state)
{
    load(int(state.range(0)));
    AisPage *p = page();
    p->CheckBox_AIs_Multi_S_Name->setChecked(true);
    p->CheckBox_AIs_Multi_S_Team->setChecked(true);
    p->CheckBox_AIs_Multi_S_Alert_State->setChecked(true);
    p->CheckBox_AIs_Multi_S_Attribute->setChecked(true);
    p->CheckBox_AIs_Random_Acc1->setChecked(true);
    p->ComboBox_AIs_TEAM->setCurrentIndex(2);
    p->ComboBox_AIs_State->setCurrentIndex(1);
    p->CheckBox_AIs_Coward->setChecked(true);
    p->SelectAll1Click();
    int round = 0;
    for (auto _ : state) {
        // Alternate so that every round adds or removes elements.
        p->ComboBox_AIs_State->setCurrentIndex(round % 2);
        p->Button_AIs_ApplyClick();
        ++round;
    }
}

template <void (AisPage::*Filter)()>
void FilterBench(benchmark::State &state)
{
    load(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        page()->ShowAll1Click();
        QTreeWidget *list = page()->ListView_AIs;
        selectOnly(list, list->topLevelItem(list->topLevelItemCount() / 2));
        state.ResumeTiming();
        (page()->*Filter)();
    }
}

void Overview(benchmark::State &state)
{
    load(int(state.range(0)));
    for (auto _ : state)
        Form1->aiOverviewPage->TabSheet_AI_OverViewShow();
}

void Renumber(benchmark::State &state)
{
    load(int(state.range(0)));
    for (auto _ : state)
        Form1->aiOverviewPage->RenumberAIIDs1Click();
}

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir home;
    bench::usePrivateFolders(home.path());
    QApplication app(argc, argv);
    bench::prepareStartup(home.path());
    bench::QuietDialogs dialogs;
    Dialogs::setInstance(&dialogs);
    if (!CreateBraskForms())
        return 1;
    const bool ownDocument = !Form1->XMLDocument1;
    if (ownDocument)
        Form1->XMLDocument1 = new XmlDocument;

    const std::pair<const char *, void (*)(benchmark::State &)> commands[] = {
        {"FillList", FillList},
        {"ApplyToAllSelected", ApplyToAllSelected},
        {"FilterEnemy", FilterBench<&AisPage::Enemys1Click>},
        {"FilterFriend", FilterBench<&AisPage::Friends1Click>},
        {"FilterNeutral", FilterBench<&AisPage::Neutral1Click>},
        {"FilterViolet", FilterBench<&AisPage::Violet1Click>},
        {"FilterYellow", FilterBench<&AisPage::Yellow1Click>},
        {"FilterGreen", FilterBench<&AisPage::Green1Click>},
        {"FilterRed", FilterBench<&AisPage::Red1Click>},
        {"FilterSameType", FilterBench<&AisPage::SameType1Click>},
        {"FilterSameGroup", FilterBench<&AisPage::SameGroup1Click>},
        {"Overview", Overview},
        {"Renumber", Renumber},
    };
    for (const auto &[name, function] : commands)
        benchmark::RegisterBenchmark(name, function)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Open", Open)->Arg(20000)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    bench::Collector reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    auto ratio = [&](const std::string &a, const std::string &b, double target) {
        const auto x = reporter.times.find(a), y = reporter.times.find(b);
        if (x == reporter.times.end() || y == reporter.times.end() || y->second <= 0)
            return;
        const double r = x->second / y->second;
        std::printf("%s / %s = %.2f (target <= %.0f): %s\n", a.c_str(), b.c_str(), r, target,
                    r <= target ? "met" : "MISSED");
    };
    for (const auto &[name, function] : commands)
        ratio(std::string(name) + "/20000", std::string(name) + "/2000", 12);
    ratio("FillList/20000", "Open/20000", 2);

    benchmark::Shutdown();
    if (ownDocument) {
        delete Form1->XMLDocument1;
        Form1->XMLDocument1 = nullptr;
    }
    DestroyBraskForms();
    Dialogs::setInstance(nullptr);
    return 0;
}
