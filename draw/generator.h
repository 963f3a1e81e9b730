#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <random>

namespace lotto {

// Maps the uniform words of `engine` onto 0..bound-1 with every value exactly
// equally likely (Lemire's multiply-and-reject): the high half of word * bound
// is the result, and the few words whose low half would favour some values are
// drawn again. Works for any engine whose words cover 0..2^Bits-1, Bits <= 32,
// so a tiny engine can be enumerated in full to prove the mapping exact.
template <class TEngine>
std::uint32_t UniformBelow(TEngine& engine, std::uint32_t bound)
{
    static_assert(TEngine::min() == 0, "engine words must start at 0");
    constexpr unsigned Bits = std::bit_width(static_cast<std::uint64_t>(TEngine::max()));
    static_assert(Bits >= 1 && Bits <= 32, "engine words must be 1 to 32 bits wide");
    static_assert(static_cast<std::uint64_t>(TEngine::max()) == (std::uint64_t{1} << Bits) - 1,
                  "engine words must cover a whole power of two");
    constexpr std::uint64_t Range = std::uint64_t{1} << Bits;
    constexpr std::uint64_t Mask = Range - 1;
    assert(bound >= 1 && bound <= Range);

    std::uint64_t product = static_cast<std::uint64_t>(engine()) * bound;
    std::uint64_t low = product & Mask;
    if (low < bound) {
        // Range mod bound words would make the low values one word more likely.
        const std::uint64_t threshold = Range % bound;
        while (low < threshold) {
            product = static_cast<std::uint64_t>(engine()) * bound;
            low = product & Mask;
        }
    }
    return static_cast<std::uint32_t>(product >> Bits);
}

// The two 32-bit halves of a clock value, low first, as a seed sequence: it
// spreads them over the engine's state exactly as std::seed_seq over the same
// two words does (the C++ standard fixes that algorithm), but keeps them in
// place of seed_seq's vector, so a press allocates nothing.
class TClockSeed {
public:
    using result_type = std::uint32_t;

    explicit constexpr TClockSeed(std::uint64_t clockValue) noexcept
        : Words{static_cast<std::uint32_t>(clockValue),
                static_cast<std::uint32_t>(clockValue >> 32)}
    {
    }

    template <class TIterator>
    constexpr void generate(TIterator begin, TIterator end) const
    {
        const auto n = static_cast<std::size_t>(end - begin);
        if (n == 0)
            return;
        // The position k of the state, the words taken round as a ring.
        const auto at = [n](std::size_t k) { return static_cast<std::ptrdiff_t>(k % n); };
        const auto mix = [](std::uint32_t x) { return x ^ (x >> 27); };
        for (std::size_t k = 0; k < n; ++k)
            begin[at(k)] = 0x8b8b8b8bU;
        const std::size_t s = Words.size();
        const std::size_t t = Lag(n);
        const std::size_t p = (n - t) / 2;
        const std::size_t q = p + t;
        const std::size_t m = std::max(s + 1, n);
        for (std::size_t k = 0; k < m; ++k) {
            const std::uint32_t r1 =
                1664525U * mix(static_cast<std::uint32_t>(begin[at(k)] ^ begin[at(k + p)] ^
                                                          begin[at(k + n - 1)]));
            std::uint32_t r2 = r1 + static_cast<std::uint32_t>(k == 0 ? s : k % n);
            if (k > 0 && k <= s)
                r2 += Words.at(k - 1);
            begin[at(k + p)] += r1;
            begin[at(k + q)] += r2;
            begin[at(k)] = r2;
        }
        for (std::size_t k = m; k < m + n; ++k) {
            const std::uint32_t r3 =
                1566083941U * mix(static_cast<std::uint32_t>(begin[at(k)] + begin[at(k + p)] +
                                                             begin[at(k + n - 1)]));
            const std::uint32_t r4 = r3 - static_cast<std::uint32_t>(k % n);
            begin[at(k + p)] ^= r3;
            begin[at(k + q)] ^= r4;
            begin[at(k)] = r4;
        }
    }

private:
    // How far apart the words each step mixes lie, as the standard sets it
    // for a state of n words.
    static constexpr std::size_t Lag(std::size_t n)
    {
        if (n >= 623)
            return 11;
        if (n >= 68)
            return 7;
        if (n >= 39)
            return 5;
        if (n >= 7)
            return 3;
        return (n - 1) / 2;
    }

    std::array<std::uint32_t, 2> Words;
};

// Restarts `engine` from a clock value: both 32-bit halves seed it
// (TClockSeed), so values that differ anywhere, even in one nanosecond, differ.
void SeedEngine(std::mt19937& engine, std::uint64_t clockValue);

// The program's pseudo-random generator: a Mersenne Twister (whose output the
// C++ standard fixes) reseeded from a clock, with our own unbiased mapping, so
// one clock value gives the same draws with any compiler or standard library.
class TGenerator {
public:
    // Nanoseconds since some fixed moment. The system clock counts them on the
    // desktop; the page gives its browser's clock, whose steps the browser
    // chooses (docs/fairness.md gives each engine's).
    using TClock = std::uint64_t (*)();

    static std::uint64_t SystemClock();

    explicit TGenerator(TClock clock = &SystemClock) noexcept : Clock(clock) {}

    // Reseeds from the clock: presses a clock tick apart get different seeds
    // (on the desktop a microsecond apart, in a browser one of its steps).
    void Randomize() { Seed(Clock()); }

    // Reseeds from a given clock value: the same value restarts the same sequence.
    void Seed(std::uint64_t clockValue) { SeedEngine(Engine, clockValue); }

    // A number from 0 to bound-1, every value equally likely; bound must be >= 1.
    int Random(int bound)
    {
        assert(bound >= 1);
        return static_cast<int>(UniformBelow(Engine, static_cast<std::uint32_t>(bound)));
    }

private:
    std::mt19937 Engine;
    TClock Clock;
};

// The one generator sequence that every press of the program continues.
TGenerator& Generator() noexcept;

} // namespace lotto
