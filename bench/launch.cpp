// Runs a program as a whole process timed from outside: prints the wall time
// from its start to its end in ms and its peak resident memory in KiB, and
// fails when it failed. This small process starts it, so the peak is the
// program's own and not that of the large process measuring it (a process
// keeps the peak it had before it started another program).
//   brask_bench_launch <program> [arguments]
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>

namespace {

pid_t g_child = 0;

// A program that has not ended after two minutes waits for a user: it is
// ended.
void stop(int)
{
    if (g_child > 0)
        kill(g_child, SIGKILL);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <program> [arguments]\n", argv[0]);
        return 2;
    }
    const int quiet = open("/dev/null", O_WRONLY);
    signal(SIGALRM, stop);
    const auto start = std::chrono::steady_clock::now();
    g_child = fork();
    if (g_child < 0)
        return 1;
    if (g_child == 0) {
        dup2(quiet, 1);
        dup2(quiet, 2);
        execv(argv[1], argv + 1);
        _exit(127);
    }
    alarm(120);
    int status = 0;
    rusage usage{};
    pid_t done;
    do
        done = wait4(g_child, &status, 0, &usage);
    while (done < 0 && errno == EINTR);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (done != g_child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return 1;
    std::printf("%.3f %ld\n", ms, usage.ru_maxrss);
    return 0;
}
