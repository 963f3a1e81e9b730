#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "generator.h"

namespace lotto::testing {

// A clock reading whose press the tests pin (PinnedPress below).
inline constexpr std::uint64_t PinnedClockValue = 1'765'432'100'123'456'789;

// The two tickets that one press draws when the clock reads Clock, each in
// ascending order. Cross-checked against an independent model of seed_seq,
// mt19937 and the mapping: a change of engine, seeding or mapping, or a
// standard library that differs, changes them and must be noticed.
struct TPinnedPress {
    std::uint64_t Clock;
    std::array<std::string_view, 7> Ticket1, Ticket2;

    static std::vector<std::string> Texts(const std::array<std::string_view, 7>& ticket)
    {
        return {ticket.begin(), ticket.end()};
    }
};

inline constexpr TPinnedPress PinnedPress{PinnedClockValue,
                                          {"1", "5", "25", "26", "28", "40", "44"},
                                          {"3", "7", "9", "30", "32", "36", "37"}};

// Every pinned press: the clock's zero too, the edge of its range.
inline constexpr std::array PinnedPresses{TPinnedPress{0,
                                                       {"4", "30", "32", "33", "39", "46", "48"},
                                                       {"1", "3", "7", "23", "31", "32", "47"}},
                                          PinnedPress};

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
