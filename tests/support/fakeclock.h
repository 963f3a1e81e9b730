#pragma once

#include <cstdint>

#include "generator.h"

namespace lotto::testing {

// A clock reading whose press the draw tests pin: ticket 1 draws
// 1 5 25 26 28 40 44 and ticket 2 3 7 9 30 32 36 37.
inline constexpr std::uint64_t PinnedClockValue = 1'765'432'100'123'456'789;

// A clock for the generator that moves on a microsecond at every reading, from
// a moment the test sets: every press gets its own seed, and runs repeat.
struct TSteppingClock {
    static inline std::uint64_t Now = 0;
    static std::uint64_t Read() { return Now += 1000; }
};

// Puts the program's one generator on another clock for a scope, and gives
// the generator back as it was on every way out, a failed assertion included.
class TProgramClock {
public:
    explicit TProgramClock(TGenerator::TClock clock) : Saved(Generator())
    {
        Generator() = TGenerator(clock);
    }
    ~TProgramClock() { Generator() = Saved; }
    TProgramClock(const TProgramClock&) = delete;
    TProgramClock& operator=(const TProgramClock&) = delete;

private:
    TGenerator Saved;
};

} // namespace lotto::testing
