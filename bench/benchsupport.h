#pragma once
// Pieces every benchmark program shares: a Dialogs service that asks nobody,
// and a reporter that keeps each benchmark's time for the ratios printed at
// the end.

#include "core/platform/dialogs.h"

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace bench {

// Answers OK to every question and shows nothing; the commands run as after a
// user's OK.
class QuietDialogs : public Dialogs {
public:
    int messageBox(const QString &, const QString &, dlg::Buttons, dlg::Icon) override { return dlg::Ok; }
    void showMessage(const QString &) override {}
    bool inputQuery(const QString &, const QString &, QString &) override { return false; }
    QString openFileName(const QString &, const QString &, const QString &) override { return {}; }
    QStringList openFileNames(const QString &, const QString &, const QString &) override { return {}; }
    QString saveFileName(const QString &, const QString &, const QString &) override { return {}; }
    QString existingFolder(const QString &, const QString &) override { return {}; }
    bool chooseColor(QColor &, const QString &) override { return false; }
    bool printSetup(QPrinter &) override { return false; }
    int showModal(QDialog *) override { return 0; }
    void beep(int, int) override {}
};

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
