#pragma once

#include <cstdint>

namespace lotto::testing {

// A clock for the generator that moves on a microsecond at every reading, from
// a moment the test sets: every press gets its own seed, and runs repeat.
struct TSteppingClock {
    static inline std::uint64_t Now = 0;
    static std::uint64_t Read() { return Now += 1000; }
};

} // namespace lotto::testing
