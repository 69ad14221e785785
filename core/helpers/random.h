#pragma once
// The program's one pseudo-random generator. Each command that draws numbers
// calls Randomize() first, which seeds it from the clock; tests fix the seed
// so their draws repeat.

#include <cstdint>
#include <optional>

namespace rng {

// Seeds the generator from the clock, or with the fixed seed when one is set.
void Randomize();
// A whole number from 0 to range - 1 (the generator's next value reduced
// modulo range); 0 when range is below 1.
int Random(int range);
// Makes Randomize() use this seed (std::nullopt: the clock again).
void setFixedSeed(std::optional<std::uint32_t> seed);

} // namespace rng
