// The EVENTS page's two costs that grow with the map and the store, each at
// two sizes ten times apart: the condition and action dialog opened on a
// stored action with three unit parameters and closed with OK, on a generated
// map of 20,000 items against 2,000, and the page's show on a store of 2,000
// events against 200. Each must grow linearly: at most 12 times the
// instructions (counted by callgrind when valgrind is installed), the time
// ratio beside it.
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
#include "events/eventcatalogue.h"
#include "events/events_page.h"
#include "events/eventsstore.h"
#include "events/tform_events.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>

namespace {

constexpr int kSmallMap = 2000;
constexpr int kLargeMap = 20000;
constexpr int kFewEvents = 200;
constexpr int kManyEvents = 2000;

// The dialog as the user closes it: shown, then OK.
class OkDialogs : public bench::QuietDialogs {
public:
    int showModal(QDialog *form) override
    {
        form->show();
        if (auto *events = qobject_cast<TForm_Events *>(form))
            events->Button_OK->click();
        form->hide();
        return form->result();
    }
};

class BenchProject : public OpenProject {
public:
    XmlDocument &projectDocument() override { return map ? *map : none; }
    void UndoAction() override {}
    bool projectModified() const override { return false; }
    QString projectPath() const override { return {}; }
    QString projectFileName() const override { return fileName; }
    QString projectBaseName() const override { return {}; }
    QString missionName() const override { return {}; }
    void setMissionName(const QString &) override {}
    QString gameFolder() const override { return {}; }
    QStringList &groupList() override { return groups; }
    PageSettings pageSettings() const override { return {}; }
    XmlDocument *map = nullptr;
    XmlDocument none;
    QString fileName;
    QStringList groups;
};

BenchProject &benchProject()
{
    static BenchProject project;
    return project;
}

EventsPage &page()
{
    static EventsPage *page = [] {
        auto *p = new EventsPage(benchProject());
        new TForm_Events(benchProject());
        return p;
    }();
    return *page;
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
    }
    return *slot;
}

// "Unit Lead Unit to Unit": two AI_SSN and one SSN parameter.
int leadEntry()
{
    const QStringList names =
        events::builtInCatalogue(QStringLiteral("N_EVENT"))->entryNames(events::EntryKind::Action, 1);
    return int(names.indexOf(QStringLiteral("Unit Lead Unit to Unit")));
}

QByteArray eventXml(int n, bool withEntries)
{
    const QByteArray number = QByteArray::number(n);
    QByteArray xml = "\t<Ev_" + number + ">\r\n\t\t<NAME>Event " + number
                     + "</NAME>\r\n\t\t<once>1</once>\r\n\t\t<delay>0</delay>\r\n\t\t<reset>0</reset>\r\n"
                       "\t\t<constant>0</constant>\r\n\t\t<need>0</need>\r\n";
    if (withEntries) {
        xml += "\t\t<CONDITION>\r\n\t\t\t<Condition_" + number
               + ">\r\n\t\t\t\t<VIEW>Previous EVENT was true  AND</VIEW>"
                 "\r\n\t\t\t\t<ZRC>Previous</ZRC>\r\n";
        for (int j = 0; j < 9; ++j)
            xml += "\t\t\t\t<Sub_" + QByteArray::number(j) + ">" + (j == 8 ? number : "0") + "</Sub_"
                   + QByteArray::number(j) + ">\r\n";
        xml += "\t\t\t</Condition_" + number + ">\r\n\t\t</CONDITION>\r\n";
    }
    xml += "\t\t<ACTION>\r\n\t\t\t<Action_" + number
           + ">\r\n\t\t\t\t<VIEW>'Alpha' leads 'Bravo' to 'Charlie'</VIEW>\r\n"
             "\t\t\t\t<ZRC>ssnLeadssn2ssn(1,2,3)</ZRC>\r\n";
    const QByteArray subs[] = {"1", QByteArray::number(leadEntry()), "1", "2", "3", "-1", number};
    for (int j = 0; j < 7; ++j)
        xml += "\t\t\t\t<Sub_" + QByteArray::number(j) + ">" + subs[j] + "</Sub_" + QByteArray::number(j) + ">\r\n";
    return xml + "\t\t\t</Action_" + number + ">\r\n\t\t</ACTION>\r\n\t</Ev_" + number + ">\r\n";
}

// A store of that many events, written once under its own map name.
QString storeOf(int events)
{
    const QString fileName = QStringLiteral("events%1.ktv").arg(events);
    const QString path = events::storePath(fileName);
    if (!QFile::exists(path)) {
        QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<EVENTS>\r\n";
        for (int n = 1; n <= events; ++n)
            xml += eventXml(n, true);
        xml += "\t<Count>\r\n\t\t<EventCount>" + QByteArray::number(events)
               + "</EventCount>\r\n\t\t<ConCount>1</ConCount>\r\n\t\t<ActCount>1</ActCount>\r\n\t</Count>\r\n"
                 "</EVENTS>\r\n";
        QDir().mkpath(events::eventsFolder());
        textfile::writeBytesAtomic(path, xml);
    }
    return fileName;
}

void selectFirst(QTreeWidget *list)
{
    list->clearSelection();
    list->setCurrentItem(list->topLevelItem(0));
    list->topLevelItem(0)->setSelected(true);
}

qsizetype runDialog(int items)
{
    BenchProject &bench = benchProject();
    EventsPage &p = page();
    if (bench.map != &project(items)) {
        bench.map = &project(items);
        bench.fileName = QStringLiteral("dialog.ktv");
        QDir().mkpath(events::eventsFolder());
        textfile::writeBytesAtomic(events::storePath(bench.fileName),
                                   "<EVENTS>\r\n" + eventXml(1, false) + "</EVENTS>\r\n");
        p.EVENTS_Show();
        selectFirst(p.ListView_events);
        p.ListView_eventsClick();
    }
    selectFirst(p.ListView_action);
    p.ListView_actionDblClick();
    return Form_Events->ComboBox_Var1->count() + Form_Events->ComboBox_Var3->count();
}

qsizetype runShow(int events)
{
    benchProject().map = &project(kSmallMap);
    benchProject().fileName = storeOf(events);
    page().EVENTS_Show();
    return page().ListView_events->topLevelItemCount();
}

struct Case {
    qsizetype (*run)(int);
    int small;
    int large;
};

const std::map<std::string, Case> kCases = {
    {"DialogOnStoredEntry", {runDialog, kSmallMap, kLargeMap}},
    {"EventsShow", {runShow, kFewEvents, kManyEvents}},
};

void Run(benchmark::State &state, qsizetype (*run)(int))
{
    const int n = int(state.range(0));
    run(n); // warm
    for (auto _ : state)
        benchmark::DoNotOptimize(run(n));
}

} // namespace

// The one call callgrind counts (--toggle-collect), after a warm-up run.
extern "C" __attribute__((noinline)) qsizetype brask_bench_measured_events_page(qsizetype (*run)(int), int n)
{
    return run(n);
}

namespace {

double instructions(const QString &valgrind, const QString &self, const std::string &name, int n)
{
    return bench::toggledInstructions(valgrind, self, "brask_bench_measured_events_page",
                                      QStringLiteral("--instructions=%1/%2").arg(QString::fromStdString(name)).arg(n));
}

} // namespace

int main(int argc, char **argv)
{
    bench::keepHeapWarm();
    QTemporaryDir home;
    bench::usePrivateFolders(home.path());
    OkDialogs dialogs;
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
            found->second.run(n); // warm heap and data
            benchmark::DoNotOptimize(brask_bench_measured_events_page(found->second.run, n));
            return 0;
        }
    QApplication app(argc, argv);
    bench::prepareStartup(home.path());
    for (const auto &[name, c] : kCases)
        benchmark::RegisterBenchmark(name.c_str(), Run, c.run)
            ->Arg(c.small)
            ->Arg(c.large)
            ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    bench::Collector reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const QString valgrind = QStandardPaths::findExecutable(QStringLiteral("valgrind"));
    const QString self = QCoreApplication::applicationFilePath();
    for (const auto &[name, c] : kCases) {
        const auto small = reporter.times.find(name + "/" + std::to_string(c.small));
        const auto large = reporter.times.find(name + "/" + std::to_string(c.large));
        const double timeRatio = small != reporter.times.end() && large != reporter.times.end() && small->second > 0
                                     ? large->second / small->second
                                     : 0;
        const double a = valgrind.isEmpty() ? 0 : instructions(valgrind, self, name, c.small);
        const double b = valgrind.isEmpty() ? 0 : instructions(valgrind, self, name, c.large);
        if (a > 0 && b > 0)
            std::printf("  %s %d / %d: instructions %.0f / %.0f = %.2f (target <= 12): %s, time %.2f\n", name.c_str(),
                        c.large, c.small, b, a, b / a, b / a <= 12 ? "met" : "MISSED", timeRatio);
        else
            std::printf("  %s %d / %d: instructions not counted (no valgrind), time %.2f\n", name.c_str(), c.large,
                        c.small, timeRatio);
    }
    benchmark::Shutdown();
    return 0;
}
