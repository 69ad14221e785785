/*
 * Counts the instructions of one piece of work by running the program a second time under
 * callgrind. The parent starts the child with instrumentation and collection both off and reads
 * the total from its output file; the child switches both on just around the work. Built without
 * valgrind's header, the switches are empty and the work simply runs.
 */
#include "bench/benchsupport.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_STOP_INSTRUMENTATION
#define CALLGRIND_TOGGLE_COLLECT
#endif

namespace bench {

void countOnly(const std::function<void()> &work)
{
    CALLGRIND_START_INSTRUMENTATION;
    // A toggle flips the state, so this turns collection on only because the child was started
    // with --collect-atstart=no.
    CALLGRIND_TOGGLE_COLLECT;
    work();
    CALLGRIND_TOGGLE_COLLECT;
    CALLGRIND_STOP_INSTRUMENTATION;
}

long long countedInstructions(const QStringList &arguments)
{
    const QString valgrind = QStandardPaths::findExecutable(QStringLiteral("valgrind"));
    if (valgrind.isEmpty())
        return -1;
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("callgrind.out"));
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The link is resolved in this process: handed over as /proc/self/exe, it would lead valgrind
    // to its own program.
    child.start(valgrind, QStringList{QStringLiteral("-q"), QStringLiteral("--tool=callgrind"),
                                      QStringLiteral("--instr-atstart=no"), QStringLiteral("--collect-atstart=no"),
                                      QStringLiteral("--callgrind-out-file=") + out,
                                      QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))}
                              + arguments);
    child.closeWriteChannel();
    if (!child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        return 0;
    QFile file(out);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    // "totals:" holds what was collected; "summary:" stays 0 when the
    // instrumentation starts late.
    for (const QByteArray &line : file.readAll().split('\n'))
        if (line.startsWith("totals:"))
            return line.mid(7).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

} // namespace bench
