#pragma once
// How many processors the calling thread may run on: what long work on a
// large map may spread over helper threads.

#include <sched.h>

#include <algorithm>
#include <thread>

namespace processors {

inline int available()
{
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0)
        return std::max(CPU_COUNT(&set), 1);
    return int(std::max(std::thread::hardware_concurrency(), 1u));
}

} // namespace processors
