#pragma once
// What every benchmark program shares: a reporter that keeps each
// benchmark's time for the ratios printed at the end, the warm heap, the
// memory and instruction counts of child runs. The private home is in
// privatehome.h, the widget benchmarks' Dialogs service that asks nobody in
// quietdialogs.h, their open project in benchproject.h, the shared main of
// the benchmarks that are a table of cases in casemain.h.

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

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <climits>
#include <cstdio>
#include <functional>
#include <malloc.h>

namespace bench {

// Keeps what is freed in the process: every side of a ratio then runs on a
// warm heap instead of faulting its memory in again at each iteration.
inline void keepHeapWarm()
{
    mallopt(M_MMAP_MAX, 0);
    mallopt(M_TRIM_THRESHOLD, INT_MAX);
}

// A field of /proc/self/status in KiB ("VmRSS", "VmHWM").
inline long long statusKiB(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// In a fresh process: how far the resident memory rose above where it stood
// at the call while work ran (its peak), and where it stayed afterwards.
inline void printMemoryGrowth(const std::function<void()> &work)
{
    const long long before = statusKiB("VmRSS");
    // Lets the peak start at the present size (Linux 4.0 and later).
    if (QFile clear(QStringLiteral("/proc/self/clear_refs")); clear.open(QIODevice::WriteOnly))
        clear.write("5");
    work();
    std::printf("peak %lld after %lld\n", statusKiB("VmHWM") - before, statusKiB("VmRSS") - before);
}

// Runs this program again with the arguments and returns what it printed.
inline QByteArray runSelf(const QStringList &arguments, const QString &wrapper = {},
                          const QStringList &wrapperArgs = {})
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const QString self = QStringLiteral("/proc/self/exe");
    if (wrapper.isEmpty())
        child.start(QFile::symLinkTarget(self), arguments);
    else
        child.start(wrapper, wrapperArgs + QStringList{QFile::symLinkTarget(self)} + arguments);
    child.waitForFinished(-1);
    return child.readAllStandardOutput();
}

// The peak growth in KiB a child run with these arguments printed.
inline long long childPeakKiB(const QStringList &arguments)
{
    const QByteArray out = runSelf(arguments);
    const qsizetype at = out.lastIndexOf("peak ");
    return at < 0 ? -1 : out.mid(at + 5).split(' ').value(0).toLongLong();
}

// The command line of a benchmark that starts child runs of itself:
// --memory=<what> <map> and --instructions=<what> <map> are such a run,
// --maps=<folder> keeps the generated maps there, --skip-instructions leaves
// callgrind out; the other arguments stay in others.
struct Arguments {
    Arguments(int argc, char **argv)
    {
        for (int i = 1; i < argc; ++i) {
            const QString arg = QString::fromLocal8Bit(argv[i]);
            if (arg.startsWith(QLatin1String("--memory=")) || arg.startsWith(QLatin1String("--instructions="))) {
                childMode = arg.section(QLatin1Char('='), 0, 0);
                childWhat = arg.section(QLatin1Char('='), 1);
                childMap = i + 1 < argc ? QString::fromLocal8Bit(argv[++i]) : QString();
            } else if (arg.startsWith(QLatin1String("--maps="))) {
                maps = arg.section(QLatin1Char('='), 1);
            } else if (arg == QLatin1String("--skip-instructions")) {
                skipInstructions = true;
            } else {
                others << arg;
            }
        }
    }
    QString childMode, childWhat, childMap, maps;
    bool skipInstructions = false;
    QStringList others;
};

// In a child run that countedInstructions started: counts the instructions
// of work on the calling thread, and only those; what runs before it runs
// uninstrumented, at full speed.
void countOnly(const std::function<void()> &work);

// Runs this program again under callgrind with the arguments and returns the
// instructions its countOnly counted: -1 without valgrind, 0 when the child
// run failed.
long long countedInstructions(const QStringList &arguments);

} // namespace bench
