#pragma once
// Helper threads for the work on a large map, and the one place that starts
// them. Only work of more than kHelpersFrom bytes gets helpers, and only
// with processors to spare: on one processor every path is the plain one.

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>
#include <vector>

namespace processors {

// Below this, starting threads costs more than they save.
constexpr long long kHelpersFrom = 1LL << 20;

namespace detail {
// What testing::ForceHelpers asks for; negative: nothing forced.
inline std::atomic<int> g_forced{-1};
} // namespace detail

// How many processors the calling thread may run on.
inline int available()
{
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0)
        return std::max(CPU_COUNT(&set), 1);
    return int(std::max(std::thread::hardware_concurrency(), 1u));
}

// How many helper threads, at most `most`, work on `bytes` bytes gets
// besides the calling thread.
inline int helpersFor(long long bytes, int most)
{
    if (const int forced = detail::g_forced.load(std::memory_order_relaxed); forced >= 0)
        return std::min(forced, most);
    if (bytes < kHelpersFrom)
        return 0;
    return std::clamp(available() - 1, 0, most);
}

// Threads started for one job, joined when it ends.
class Helpers {
public:
    Helpers() = default;
    ~Helpers() { join(); }
    Helpers(const Helpers &) = delete;
    Helpers &operator=(const Helpers &) = delete;

    // Starts `count` threads running work(); returns how many the system
    // gave, so a caller must be able to do without some or all of them.
    template <typename Work> int start(int count, const Work &work)
    {
        int started = 0;
        try {
            for (; started < count; ++started)
                m_threads.emplace_back(work);
        } catch (const std::system_error &) {
        }
        return started;
    }

    void join()
    {
        for (std::thread &thread : m_threads)
            thread.join();
        m_threads.clear();
    }

private:
    std::vector<std::thread> m_threads;
};

namespace testing {
// While it lives, helpersFor gives `helpers` (at most what was asked for)
// whatever the size and the processors: 0 keeps every path plain, more runs
// the helpers' paths also on one processor.
class ForceHelpers {
public:
    explicit ForceHelpers(int helpers) : m_before(detail::g_forced.exchange(std::max(helpers, 0))) {}
    ~ForceHelpers() { detail::g_forced = m_before; }
    ForceHelpers(const ForceHelpers &) = delete;
    ForceHelpers &operator=(const ForceHelpers &) = delete;

private:
    int m_before;
};
} // namespace testing

} // namespace processors
