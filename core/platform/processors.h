#pragma once
// How many processors the calling thread may run on: what long work on a
// large map may spread over helper threads.

#include <sched.h>

#include <algorithm>
#include <system_error>
#include <thread>
#include <vector>

namespace processors {

inline int available()
{
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0)
        return std::max(CPU_COUNT(&set), 1);
    return int(std::max(std::thread::hardware_concurrency(), 1u));
}

// Into how many parts of about partSize bytes a job of `size` bytes is cut:
// at most `most` and as many as this thread has processors; 1 for a job of
// less than two parts, which does not ask the system.
inline int partsFor(long long size, long long partSize, int most)
{
    if (size < 2 * partSize)
        return 1;
    return int(std::min<long long>(std::min(available(), most), size / partSize));
}

// Calls work(part) for parts 0 … parts - 1, the first on this thread, the
// others on helpers, and returns when all are done. A part no helper could be
// started for is done here.
template <typename Work> void inParts(int parts, const Work &work)
{
    std::vector<std::thread> helpers;
    int part = 1;
    try {
        for (; part < parts; ++part)
            helpers.emplace_back(work, part);
    } catch (const std::system_error &) {
    }
    work(0);
    for (; part < parts; ++part)
        work(part);
    for (std::thread &helper : helpers)
        helper.join();
}

} // namespace processors
