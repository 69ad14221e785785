#pragma once
// What every benchmark program shares: a reporter that keeps each
// benchmark's time for the ratios printed at the end. The widget benchmarks'
// Dialogs service that asks nobody is in quietdialogs.h.

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace bench {

// The console report, keeping the adjusted real time of every benchmark run
// by its name.
class Collector : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                times[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

} // namespace bench
