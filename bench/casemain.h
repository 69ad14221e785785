#pragma once
// The shared main of the benchmarks that are a table of cases, each run at a
// size and ten times that: every case is timed (Google Benchmark) after a
// warm-up run, and its instructions at both sizes are counted by callgrind in
// a child run of the program when valgrind is installed; at the end one line
// a case gives both ratios, the instructions judged against 12.
//
// Run without arguments for the times and the counts (--skip-instructions
// leaves the counts out); "--instructions=<case>/<size>" is the child run
// that valgrind starts. A program over this main defines bench::suite().

#include "bench/privatehome.h"

#include <benchmark/benchmark.h>

#include <QtGlobal>

#include <functional>
#include <string>
#include <vector>

namespace bench {

struct Case {
    std::string name;
    int small;
    int large;
    // The measured work at a size; what it returns is kept from the optimiser.
    std::function<qsizetype(int size)> run;
    // Before every run, not measured: brings the data back to where the run
    // starts from.
    std::function<void(int size)> prepare = {};
};

struct Suite {
    std::vector<Case> cases = {};
    // Before the cases of a size, not measured.
    void (*setUp)(int size) = nullptr;
    // After the application is made: false ends the program with status 1.
    bool (*start)() = nullptr;
    // Before the application goes.
    void (*finish)() = nullptr;
    // Prints what comes before the ratio lines.
    void (*heading)() = nullptr;
    // The sizes' unit in the ratio lines (" AIs").
    const char *unit = "";
    // The width the case names are padded to in the ratio lines.
    int nameWidth = 0;
    // Widgets need a QApplication; the rules alone a QCoreApplication.
    bool widgets = true;
    // Every side on a warm heap (keepHeapWarm).
    bool warmHeap = true;
    benchmark::TimeUnit timeUnit = benchmark::kMillisecond;
    // Items per second in the table (the size as the items).
    bool itemsProcessed = false;
    // A counter in the table holding the size, under this name.
    const char *sizeCounter = nullptr;
};

// The program's table of cases.
const Suite &suite();

// The run's private home, made before the application.
const PrivateHome &home();

} // namespace bench
