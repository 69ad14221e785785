/*
 * Runs the program's table of cases in one of two ways. Normally it times the cases at two sizes,
 * then, if counts are wanted and valgrind is installed, starts a child run per size and prints the
 * growth in instructions beside the growth in time. Given --instructions=, it is that child: it
 * finds the one case, warms it and counts a single run. Both ways share main's set-up of heap,
 * home and application.
 */
#include "bench/casemain.h"

#include "bench/benchsupport.h"

#include <QApplication>
#include <QCoreApplication>
#include <QStandardPaths>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

const bench::PrivateHome *g_home = nullptr;

// Google Benchmark may enter this several times for one size while it settles the iteration count,
// so the set-up and the warm run must bear repeating.
void timed(benchmark::State &state, const bench::Suite &suite, const bench::Case &c)
{
    const int size = int(state.range(0));
    if (suite.setUp)
        suite.setUp(size);
    if (c.prepare)
        c.prepare(size);
    c.run(size); // warm heap and data
    for (auto _ : state) {
        if (c.prepare) {
            state.PauseTiming();
            c.prepare(size);
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(c.run(size));
    }
    if (suite.itemsProcessed)
        state.SetItemsProcessed(int64_t(state.iterations()) * size);
    if (suite.sizeCounter)
        state.counters[suite.sizeCounter] = double(size);
}

// The child run under callgrind: set up and warmed uncounted, then one
// counted run.
int countOnce(const bench::Suite &suite, const std::string &measured)
{
    // "Sort/5000" means the case Sort at size 5000. The cut is at the first slash, so a case name
    // must hold none. The status 2 on a bad request makes the parent's countedInstructions return
    // 0.
    const auto slash = measured.find('/');
    if (slash == std::string::npos)
        return 2;
    const std::string name = measured.substr(0, slash);
    const int size = std::atoi(measured.c_str() + slash + 1);
    for (const bench::Case &c : suite.cases) {
        if (c.name != name)
            continue;
        if (suite.setUp)
            suite.setUp(size);
        if (c.prepare)
            c.prepare(size);
        c.run(size);
        // The warm run may have changed the data, so it is prepared again, still outside the
        // counted part.
        if (c.prepare)
            c.prepare(size);
        qsizetype result = 0;
        bench::countOnly([&] { result = c.run(size); });
        benchmark::DoNotOptimize(result);
        return 0;
    }
    std::fprintf(stderr, "no case %s\n", name.c_str());
    return 2;
}

int runAll(const bench::Suite &suite, int argc, char **argv, bool countInstructions)
{
    // The registered functions hold references to the suite and its cases, so the table must stay
    // in place until the runs are over.
    for (const bench::Case &c : suite.cases)
        benchmark::RegisterBenchmark(c.name.c_str(), [&suite, &c](benchmark::State &state) { timed(state, suite, c); })
            ->Arg(c.small)
            ->Arg(c.large)
            ->Unit(suite.timeUnit);
    benchmark::Initialize(&argc, argv);
    bench::Collector reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    if (suite.heading)
        suite.heading();
    const bool valgrind = !QStandardPaths::findExecutable(QStringLiteral("valgrind")).isEmpty();
    for (const bench::Case &c : suite.cases) {
        const auto small = reporter.times.find(c.name + "/" + std::to_string(c.small));
        const auto large = reporter.times.find(c.name + "/" + std::to_string(c.large));
        // A case the benchmark filter left out.
        if (small == reporter.times.end() && large == reporter.times.end())
            continue;
        // 10 ms at the small size and 95 ms at the large give 9.50; 0 stands for a ratio that
        // cannot be formed, as when the filter kept just one size.
        const double time = small != reporter.times.end() && large != reporter.times.end() && small->second > 0
                                ? large->second / small->second
                                : 0;
        const auto count = [&](int size) {
            return bench::countedInstructions(
                {QStringLiteral("--instructions=%1/%2").arg(QString::fromStdString(c.name)).arg(size)});
        };
        const long long a = countInstructions && valgrind ? count(c.small) : -1;
        // A failed small run leaves a at 0, which spares the much longer large run.
        const long long b = countInstructions && valgrind && a > 0 ? count(c.large) : -1;
        if (a > 0 && b > 0) {
            const double ratio = double(b) / double(a);
            std::printf("  %-*s %d / %d%s: instructions %lld / %lld = %.2f (target <= 12): %s, time %.2f\n",
                        suite.nameWidth, c.name.c_str(), c.large, c.small, suite.unit, b, a, ratio,
                        ratio <= 12 ? "met" : "MISSED", time);
        } else {
            const char *why = !countInstructions ? "" : !valgrind ? " (no valgrind)" : " (the child run failed)";
            std::printf("  %-*s %d / %d%s: instructions not counted%s, time %.2f\n", suite.nameWidth, c.name.c_str(),
                        c.large, c.small, suite.unit, why, time);
        }
    }
    benchmark::Shutdown();
    return 0;
}

} // namespace

// Valid only once main has made the home. bench::suite() is called before that, so a table may use
// home() inside its functions but not while it is being built.
const bench::PrivateHome &bench::home()
{
    return *g_home;
}

int main(int argc, char **argv)
{
    const bench::Suite &suite = bench::suite();
    std::string measured;
    bool countInstructions = true;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--instructions=", 15) == 0)
            measured = argv[i] + 15;
        else if (std::strcmp(argv[i], "--skip-instructions") == 0)
            countInstructions = false;
    }
    if (suite.warmHeap)
        bench::keepHeapWarm();
    // Declared before the application, so it is destroyed after it.
    const bench::PrivateHome home;
    g_home = &home;
    // The application is given no arguments: the main window opens its
    // first as a map when it is shown.
    int appArgc = 1;
    const std::unique_ptr<QCoreApplication> app = suite.widgets ? std::make_unique<QApplication>(appArgc, argv)
                                                                : std::make_unique<QCoreApplication>(appArgc, argv);
    int status = 1;
    if (!suite.start || suite.start())
        status = measured.empty() ? runAll(suite, argc, argv, countInstructions) : countOnce(suite, measured);
    // Runs even when start returned false, so finish must cope with a start-up that stopped early.
    if (suite.finish)
        suite.finish();
    return status;
}
