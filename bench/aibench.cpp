// The AI commands on a generated map of 20,000 AIs against the same command
// on 2,000 AIs: filling the list, applying to all selected AIs, each filter,
// the overview, the renumbering and removing every member of a group of all
// AIs must grow linearly (ratio at most 12), and filling the list of 20,000
// AIs may take at most twice opening that map. Every side runs on a warm
// heap. The work of the list fill, the apply and the member removal is
// counted by callgrind in a child process (instructions for 10 times the AIs,
// target at most 12 times), the time ratio beside it; --skip-instructions
// leaves that out.
#include "ai/ai_overview_page.h"
#include "ai/ais_page.h"
#include "ai/groups_page.h"
#include "bench/benchsupport.h"
#include "bench/braskforms.h"
#include "bench/privatehome.h"
#include "bench/projectgenerator.h"
#include "bench/quietdialogs.h"
#include "core/document/elementnames.h"
#include "core/document/projecttext.h"
#include "core/document/xmldocument.h"
#include "core/helpers/listviews.h"
#include "core/platform/dialogs.h"
#include "core/platform/paths.h"
#include "core/platform/registry.h"
#include "mainwindow/startup.h"
#include "mainwindow/tform1.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QTreeWidget>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <functional>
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

// The list as an open and the tab's show leave it, every AI selected, and a
// name, team, alert state, attribute and random accuracy to write: the first
// apply after an open, whose rows the list has never been asked to find.
void prepareApply()
{
    AisPage *p = page();
    p->projectReset();
    p->FillAIList({});
    p->TabSheet_AIsShow();
    p->CheckBox_AIs_Multi_S_Name->setChecked(true);
    p->CheckBox_AIs_Multi_S_Team->setChecked(true);
    p->CheckBox_AIs_Multi_S_Alert_State->setChecked(true);
    p->CheckBox_AIs_Multi_S_Attribute->setChecked(true);
    p->CheckBox_AIs_Random_Acc1->setChecked(true);
    p->ComboBox_AIs_TEAM->setCurrentIndex(2);
    p->ComboBox_AIs_State->setCurrentIndex(1);
    p->CheckBox_AIs_Coward->setChecked(true);
    p->SelectAll1Click();
}

void apply(int round)
{
    // Alternate so that every round adds or removes elements.
    page()->ComboBox_AIs_State->setCurrentIndex(round % 2);
    page()->Button_AIs_ApplyClick();
}

void ApplyToAllSelected(benchmark::State &state)
{
    load(int(state.range(0)));
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        prepareApply();
        state.ResumeTiming();
        apply(round++);
    }
}

template <void (AisPage::*Filter)()> void FilterBench(benchmark::State &state)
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

// A group of every AI shown on the groups page, all its members selected.
void prepareRemoveMembers()
{
    XmlNode root = Form1->XMLDocument1->documentElement();
    const QString id = QStringLiteral("999999");
    XmlNode group = Form1->XMLDocument1->findItem(element::GROUP, id);
    if (group.isNull()) {
        group = root.appendChild(element::GROUP);
        group.child(element::ID).setText(id);
        group.child(element::NAME).setText(QStringLiteral("Everyone"));
    }
    QString members;
    for (XmlNode item = root.firstChild(); !item.isNull(); item = item.nextSibling())
        if (item.nodeName() == element::AI)
            members += item.findChildText(element::ID) + QLatin1Char(' ');
    group.child(element::MEMBERS).setText(members);
    GroupsPage *groups = Form1->groupsPage;
    groups->GroupsShow();
    QTreeWidget *list = groups->ListView_group;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->text(0) == id)
            selectOnly(list, list->topLevelItem(i));
    groups->ListView_groupClick();
    groups->ListView_group_member->selectAll();
}

void RemoveMembers(benchmark::State &state)
{
    load(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        prepareRemoveMembers();
        state.ResumeTiming();
        Form1->groupsPage->DeleteSel1Click();
    }
}

const char *const kCounted[] = {"FillList", "ApplyToAllSelected", "RemoveMembers"};

// A child run under callgrind: sets up uncounted, then counts one run of the
// command on a map of that many AIs.
int countInstructions(const QString &what, int ais)
{
    load(ais);
    std::function<void()> work;
    if (what == QLatin1String("FillList")) {
        work = [] { page()->ShowAll1Click(); };
    } else if (what == QLatin1String("ApplyToAllSelected")) {
        prepareApply();
        work = [] { apply(1); };
    } else if (what == QLatin1String("RemoveMembers")) {
        prepareRemoveMembers();
        work = [] { Form1->groupsPage->DeleteSel1Click(); };
    } else {
        return 1;
    }
    bench::countOnly(work);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    // --instructions=<command> <AIs> is the child run callgrind counts.
    const bench::Arguments arguments(argc, argv);
    const QString &childWhat = arguments.childWhat;
    const int childAis = arguments.childMap.toInt();
    const bool skipInstructions = arguments.skipInstructions;
    if (childWhat.isEmpty())
        bench::keepHeapWarm();

    const bench::PrivateHome home;
    QApplication app(argc, argv);
    bench::QuietDialogs dialogs;
    if (!bench::createBraskForms(home, dialogs))
        return 1;
    const bool ownDocument = !Form1->XMLDocument1;
    if (ownDocument)
        Form1->XMLDocument1 = new XmlDocument;

    if (!childWhat.isEmpty()) {
        const int status = countInstructions(childWhat, childAis);
        if (ownDocument) {
            delete Form1->XMLDocument1;
            Form1->XMLDocument1 = nullptr;
        }
        DestroyBraskForms();
        Dialogs::setInstance(nullptr);
        return status;
    }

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
        {"RemoveMembers", RemoveMembers},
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
    for (const auto &[name, function] : commands) {
        // The counted commands are judged by their work below.
        if (!skipInstructions
            && std::find(std::begin(kCounted), std::end(kCounted), std::string(name)) != std::end(kCounted))
            continue;
        ratio(std::string(name) + "/20000", std::string(name) + "/2000", 12);
    }
    ratio("FillList/20000", "Open/20000", 2);

    if (!skipInstructions) {
        std::printf("\nWork for 10 times the AIs (callgrind; time ratio beside it):\n");
        for (const char *name : kCounted) {
            long long counts[2];
            for (int k = 0; k < 2; ++k)
                counts[k] = bench::countedInstructions(
                    {QStringLiteral("--instructions=") + QLatin1String(name), QString::number(k == 0 ? 2000 : 20000)});
            if (counts[0] <= 0 || counts[1] <= 0) {
                std::printf("  %s: not counted (is valgrind installed?)\n", name);
                continue;
            }
            const double r = double(counts[1]) / double(counts[0]);
            const auto small = reporter.times.find(std::string(name) + "/2000");
            const auto large = reporter.times.find(std::string(name) + "/20000");
            const double t = small != reporter.times.end() && large != reporter.times.end() && small->second > 0
                                 ? large->second / small->second
                                 : 0;
            std::printf("  %-20s %lld / %lld instructions = %.2f (target <= 12): %s", name, counts[1], counts[0], r,
                        r <= 12 ? "met" : "MISSED");
            if (t > 0)
                std::printf("; time ratio %.2f", t);
            std::printf("\n");
        }
    }

    benchmark::Shutdown();
    if (ownDocument) {
        delete Form1->XMLDocument1;
        Form1->XMLDocument1 = nullptr;
    }
    DestroyBraskForms();
    Dialogs::setInstance(nullptr);
    return 0;
}
