#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "fakeclock.h"
#include "generator.h"

using lotto::TGenerator;
using lotto::UniformBelow;

namespace {

// An engine of Bits-bit words that yields every word once, in order, then wraps.
template <unsigned Bits>
struct TEnumeratingEngine {
    using result_type = std::uint32_t;
    static constexpr result_type min() { return 0; }
    // Bits must stay below 32, as a wider shift of a 32-bit one is undefined; 8 gives 255.
    static constexpr result_type max() { return (result_type{1} << Bits) - 1; }
    // Only the returned word is masked. Emitted itself counts on past the wrap, which is how
    // EnumerateAllWords notices it.
    result_type operator()() { return static_cast<result_type>(Emitted++ & max()); }
    std::uint64_t Emitted = 0;
};

struct TEnumeration {
    std::vector<std::uint64_t> Hits; // per value 0..bound-1
    std::uint64_t Rejected = 0;
};

// Feeds every word of a Bits-bit engine through the mapping exactly once.
template <unsigned Bits>
TEnumeration EnumerateAllWords(std::uint32_t bound)
{
    constexpr std::uint64_t Range = std::uint64_t{1} << Bits;
    TEnumeratingEngine<Bits> engine;
    TEnumeration result;
    result.Hits.assign(bound, 0);
    std::uint64_t accepted = 0;
    // Each call must take at least one word: a mapping that answered 0 for bound 1 without drawing
    // would leave Emitted unchanged and the loop endless.
    while (engine.Emitted < Range) {
        const std::uint32_t value = UniformBelow(engine, bound);
        if (engine.Emitted > Range)
            break; // the call wrapped round to words already counted
        EXPECT_LT(value, bound);
        // EXPECT_LT does not stop the test, so at() keeps a value out of range from writing past
        // the tallies.
        ++result.Hits.at(value);
        ++accepted;
    }
    result.Rejected = Range - accepted;
    return result;
}

struct TBoundCase {
    unsigned Bits;
    std::uint32_t Bound;
};

class MappingIsExact : public ::testing::TestWithParam<TBoundCase> {};

TEST_P(MappingIsExact, EveryValueTakesTheSameNumberOfWords)
{
    const auto [bits, bound] = GetParam();
    // Any width other than 8 or 12 runs as 16 bits, while range below follows bits itself, so a
    // new width needs its own branch here.
    const TEnumeration e = bits == 8    ? EnumerateAllWords<8>(bound)
                           : bits == 12 ? EnumerateAllWords<12>(bound)
                                        : EnumerateAllWords<16>(bound);
    const std::uint64_t range = std::uint64_t{1} << bits;
    // For 8 bits and bound 49, 256 = 5 * 49 + 11: each value must come from 5 words, and 11 words
    // must be rejected.
    for (std::uint32_t v = 0; v < bound; ++v)
        EXPECT_EQ(e.Hits[v], range / bound) << "value " << v << " of " << bound;
    EXPECT_EQ(e.Rejected, range % bound) << "only the surplus words may be thrown away";
}

INSTANTIATE_TEST_SUITE_P(UniformBelow, MappingIsExact,
                         ::testing::Values(TBoundCase{8, 1}, TBoundCase{8, 2}, TBoundCase{8, 3},
                                           TBoundCase{8, 7}, TBoundCase{8, 49}, TBoundCase{8, 200},
                                           TBoundCase{8, 256}, TBoundCase{12, 49},
                                           TBoundCase{16, 49}, TBoundCase{16, 1000},
                                           TBoundCase{16, 65535}));

std::vector<int> FirstDraws(TGenerator& generator, int count, int bound = 49)
{
    std::vector<int> values;
    for (int i = 0; i < count; ++i)
        values.push_back(generator.Random(bound));
    return values;
}

std::vector<int> SeededDraws(std::uint64_t clockValue)
{
    TGenerator generator;
    generator.Seed(clockValue);
    return FirstDraws(generator, 64);
}

TEST(Generator, SameClockValueRestartsTheSameSequence)
{
    EXPECT_EQ(SeededDraws(1'765'000'000'000'000'000), SeededDraws(1'765'000'000'000'000'000));
}

TEST(Generator, NeighbouringClockValuesGiveDifferentSequences)
{
    // A seed made of the low 32 bits alone would still pass the first three deltas and fail only
    // the last.
    constexpr std::uint64_t base = 1'765'000'000'123'456'789;
    const auto reference = SeededDraws(base);
    // a nanosecond, a microsecond, a millisecond, and a change only in the high word
    for (const std::uint64_t delta :
         {std::uint64_t{1}, std::uint64_t{1000}, std::uint64_t{1'000'000}, std::uint64_t{1} << 32})
        EXPECT_NE(SeededDraws(base + delta), reference) << "delta " << delta;
}

// The clock's seed against the standard's seed_seq over the same two words,
// at every length whose spreading differs (the standard steps its lag t at
// 7, 39, 68 and 623 words) and at the engine's 624; clock values at the edges
// of each half, and ordinary ones.
TEST(ClockSeed, FillsAsTheStandardSeedSequence)
{
    for (const std::uint64_t clockValue :
         {std::uint64_t{0}, std::uint64_t{1}, std::uint64_t{0xffff'ffff}, std::uint64_t{1} << 32,
          ~std::uint64_t{0}, std::uint64_t{1'765'432'100'123'456'789},
          std::uint64_t{987'654'321'000}})
        for (const std::size_t length :
             {1U, 2U, 3U, 6U, 7U, 38U, 39U, 67U, 68U, 622U, 623U, 624U, 625U}) {
            std::seed_seq standard{static_cast<std::uint32_t>(clockValue),
                                   static_cast<std::uint32_t>(clockValue >> 32)};
            std::vector<std::uint32_t> wanted(length);
            std::vector<std::uint32_t> ours(length);
            standard.generate(wanted.begin(), wanted.end());
            lotto::TClockSeed(clockValue).generate(ours.begin(), ours.end());
            EXPECT_EQ(ours, wanted) << "clock " << clockValue << ", " << length << " words";
        }
    std::vector<std::uint32_t> none;
    lotto::TClockSeed(1).generate(none.begin(), none.end());
    EXPECT_TRUE(none.empty());
}

TEST(ClockSeed, SeedsTheEngineAsTheStandardSeedSequence)
{
    for (const std::uint64_t clockValue :
         {std::uint64_t{0}, std::uint64_t{1'765'432'100'123'456'789}}) {
        std::seed_seq standard{static_cast<std::uint32_t>(clockValue),
                               static_cast<std::uint32_t>(clockValue >> 32)};
        const std::mt19937 wanted(standard);
        std::mt19937 ours;
        lotto::SeedEngine(ours, clockValue);
        EXPECT_TRUE(ours == wanted) << "clock " << clockValue;
    }
}

std::uint64_t FixedClockValue = 0;
std::uint64_t FixedClock() { return FixedClockValue; }

TEST(Generator, RandomizeSeedsFromTheInjectedClock)
{
    TGenerator fromClock(&FixedClock);
    // Set after construction, so a generator that read its clock when built would have seen 0 and
    // failed the comparison.
    FixedClockValue = 987'654'321'000;
    fromClock.Randomize();
    EXPECT_EQ(FirstDraws(fromClock, 64), SeededDraws(987'654'321'000));
}

TEST(Generator, ResultsStayBelowTheBound)
{
    TGenerator generator;
    generator.Seed(7);
    for (const int bound : {1, 2, 49, 1 << 20, 2'147'483'647})
        for (const int value : FirstDraws(generator, 2000, bound)) {
            ASSERT_GE(value, 0);
            ASSERT_LT(value, bound);
        }
}

TEST(Generator, SystemClockReadsNanosecondsSinceTheEpoch)
{
    // Bracketed by two readings of the system clock in nanoseconds: a clock
    // read in coarser units, or truncated to them, falls below the first.
    using std::chrono::duration_cast;
    using std::chrono::nanoseconds;
    using std::chrono::system_clock;
    const auto nanosecondsNow = [] {
        return static_cast<std::uint64_t>(
            duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count());
    };
    const std::uint64_t before = nanosecondsNow();
    const std::uint64_t read = TGenerator::SystemClock();
    const std::uint64_t after = nanosecondsNow();
    EXPECT_LE(before, read);
    EXPECT_LE(read, after);
}

TEST(Generator, ProgramGeneratorReseedsFromItsClockAtEveryRandomize)
{
    // The program's one generator, on a clock a microsecond further at each reading.
    lotto::testing::TSteppingClock::Now = 1'765'000'000'000'000'000;
    const lotto::testing::TProgramClock clock(&lotto::testing::TSteppingClock::Read);
    lotto::Generator().Randomize();
    const auto first = FirstDraws(lotto::Generator(), 64);
    lotto::Generator().Randomize();
    const auto second = FirstDraws(lotto::Generator(), 64);
    // Read adds 1000 before it returns, so the first seed is the start plus 1000 and the second
    // plus 2000. An extra clock reading anywhere would shift them.
    EXPECT_EQ(first, SeededDraws(1'765'000'000'000'001'000));
    EXPECT_EQ(second, SeededDraws(1'765'000'000'000'002'000));
}

} // namespace
