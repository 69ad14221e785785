/*
 * Draws pseudo-random numbers from one engine that all callers share. Until Randomize() reseeds
 * it, it runs from a constant seed, so the draws repeat.
 */
#include "core/helpers/random.h"

#include <chrono>
#include <random>

namespace rng {
namespace {
std::mt19937 &generator()
{
    static std::mt19937 engine(5489u);
    return engine;
}
std::optional<std::uint32_t> &fixedSeed()
{
    static std::optional<std::uint32_t> seed;
    return seed;
}
} // namespace

void Randomize()
{
    if (fixedSeed()) {
        generator().seed(*fixedSeed());
        return;
    }
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count()
                       ^ std::chrono::system_clock::now().time_since_epoch().count();
    // Folds the upper half into the 32 bits the cast keeps.
    generator().seed(static_cast<std::uint32_t>(ticks ^ (ticks >> 32)));
}

int Random(int range)
{
    if (range < 1)
        return 0;
    // An engine value of 20 with range 6 gives 2.
    return static_cast<int>(generator()() % static_cast<std::uint32_t>(range));
}

void setFixedSeed(std::optional<std::uint32_t> seed)
{
    fixedSeed() = seed;
}

} // namespace rng
