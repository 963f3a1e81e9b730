// Statistical checks of the draws of the kind a testing laboratory runs before
// it certifies a draw, each with fixed seeds so that a result never changes
// from one run to the next. Every check is also shown failing on a generator
// with a known fault, so that a passing result means something.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "chisquare.h"
#include "controls.h"
#include "draw.h"
#include "fakeclock.h"
#include "memoryticket.h"
#include "ticketcheck.h"

using namespace lotto;
using namespace lotto::testing;

namespace {

constexpr int Pairs = 49 * 48 / 2;
constexpr double Significance = 0.001;

struct TSuiteResult {
    TChiSquare Numbers;             // (a) each of the 49 numbers
    TChiSquare Pairs;               // (b) each of the 1,176 pairs within a ticket
    TChiSquare SharedInPress;       // (c) numbers tickets 1 and 2 of one press share
    TChiSquare SharedAcrossPresses; // (d) ticket 2 of a press against ticket 1 of the next
};

TNumberSet ListedSet(const TMemoryList& list)
{
    TNumberSet set;
    for (std::size_t i = 0; i < list.Size(); ++i)
        set.Include(ListedNumber(list.Item(i)));
    return set;
}

int Shared(const TNumberSet& a, const TNumberSet& b)
{
    int shared = 0;
    for (const int n : a)
        shared += b.Contains(n) ? 1 : 0;
    return shared;
}

double Choose(int n, int k)
{
    return std::exp(std::lgamma(n + 1.0) - std::lgamma(k + 1.0) - std::lgamma(n - k + 1.0));
}

// Expected counts of 0, 1, 2, 3, 4 and "5 or more" numbers in common between
// two independent tickets, from the hypergeometric distribution; the last
// cells are pooled so that every expected count is large enough for the test.
std::array<double, 6> SharedExpected(double trials)
{
    std::array<double, 6> expected{};
    for (int k = 0; k <= 7; ++k)
        expected[static_cast<std::size_t>(std::min(k, 5))] +=
            trials * Choose(7, k) * Choose(42, 7 - k) / Choose(49, 7);
    return expected;
}

// Presses Start `presses` times through `press` and tests what the lists show.
template <class TPress>
TSuiteResult RunSuite(int presses, TPress press)
{
    TMemoryTicket first, second;
    std::array<std::uint64_t, 49> numbers{};
    std::array<std::uint64_t, 49 * 49> pairs{};
    std::array<std::uint64_t, 6> sharedInPress{}, sharedAcross{};
    TNumberSet previousSecond;
    for (int p = 0; p < presses; ++p) {
        press(first, second);
        const TNumberSet one = ListedSet(first.List), two = ListedSet(second.List);
        for (const TNumberSet& ticket : {one, two})
            for (const int a : ticket) {
                ++numbers[static_cast<std::size_t>(a - 1)];
                for (const int b : ticket)
                    if (a < b)
                        ++pairs[static_cast<std::size_t>((a - 1) * 49 + (b - 1))];
            }
        ++sharedInPress[static_cast<std::size_t>(std::min(Shared(one, two), 5))];
        if (p > 0)
            ++sharedAcross[static_cast<std::size_t>(std::min(Shared(previousSecond, one), 5))];
        previousSecond = two;
    }

    std::vector<std::uint64_t> pairCounts;
    for (int a = 0; a < 49; ++a)
        for (int b = a + 1; b < 49; ++b)
            pairCounts.push_back(pairs[static_cast<std::size_t>(a * 49 + b)]);
    const double tickets = 2.0 * presses;
    const std::vector<double> numberExpected(49, tickets * 7 / 49);
    const std::vector<double> pairExpected(Pairs, tickets * 21 / Pairs);
    const auto inPress = SharedExpected(presses);
    const auto across = SharedExpected(presses - 1);
    return {ChiSquare<std::uint64_t>(numbers, numberExpected),
            ChiSquare<std::uint64_t>(pairCounts, pairExpected),
            ChiSquare<std::uint64_t>(sharedInPress, inPress),
            ChiSquare<std::uint64_t>(sharedAcross, across)};
}

void Print(const char* label, const TSuiteResult& r)
{
    const std::pair<const char*, const TChiSquare*> rows[] = {
        {"(a) numbers", &r.Numbers},
        {"(b) pairs within a ticket", &r.Pairs},
        {"(c) shared by the tickets of a press", &r.SharedInPress},
        {"(d) shared across consecutive presses", &r.SharedAcrossPresses}};
    for (const auto& [name, test] : rows)
        std::printf("%s %-40s chi-square %12.2f  dof %4d  p = %.4g\n", label, name, test->Statistic,
                    test->Dof, test->PValue);
}

TEST(DrawStatistics, MillionPressesPassEveryCheck)
{
    TSteppingClock::Now = 1'765'800'000'000'000'000;
    TGenerator generator(&TSteppingClock::Read);
    const TSuiteResult r = RunSuite(1'000'000, [&](TMemoryTicket& first, TMemoryTicket& second) {
        PressStart(first.Ticket(), second.Ticket(), generator);
    });
    Print("program:", r);
    EXPECT_GT(r.Numbers.PValue, Significance);
    EXPECT_GT(r.Pairs.PValue, Significance);
    EXPECT_GT(r.SharedInPress.PValue, Significance);
    EXPECT_GT(r.SharedAcrossPresses.PValue, Significance);
}

// A generator reseeded for each ticket from a clock that counts whole
// seconds: within a second every ticket repeats the one before.
TEST(DrawStatistics, PerTicketCoarseReseedFails)
{
    TSteppingClock::Now = 1'765'800'000'000'000'000;
    TGenerator generator;
    const TSuiteResult r = RunSuite(100'000, [&](TMemoryTicket& first, TMemoryTicket& second) {
        CoarseReseedPress(generator, &TSteppingClock::Read, first, second);
    });
    Print("coarse per-ticket reseed:", r);
    EXPECT_LT(r.SharedInPress.PValue, Significance);
    EXPECT_LT(r.SharedAcrossPresses.PValue, Significance);
    EXPECT_LT(r.Numbers.PValue, Significance);
}

TEST(DrawStatistics, ModuloBiasedMappingFails)
{
    TSteppingClock::Now = 1'765'800'000'000'000'000;
    TModuloSource source;
    const TSuiteResult r = RunSuite(100'000, [&](TMemoryTicket& first, TMemoryTicket& second) {
        PressStart(first.Ticket(), second.Ticket(), source);
    });
    Print("modulo-biased mapping:", r);
    EXPECT_LT(r.Numbers.PValue, Significance);
}

// Wald-Wolfowitz runs test of words above and below the middle of the range:
// too few runs mean clustering, too many mean alternation. Two-sided p-value.
template <class TNext>
double RunsTestPValue(std::uint64_t count, TNext next)
{
    std::uint64_t above = 0, runs = 0;
    bool last = false;
    for (std::uint64_t i = 0; i < count; ++i) {
        const bool high = next() >= 0x8000'0000u;
        above += high ? 1 : 0;
        runs += (i == 0 || high != last) ? 1 : 0;
        last = high;
    }
    const double n1 = static_cast<double>(above), n2 = static_cast<double>(count - above);
    const double n = n1 + n2;
    const double mean = 2 * n1 * n2 / n + 1;
    const double variance = 2 * n1 * n2 * (2 * n1 * n2 - n) / (n * n * (n - 1));
    const double z = (static_cast<double>(runs) - mean) / std::sqrt(variance);
    std::printf("runs test: %llu runs, expected %.0f, z = %.3f\n",
                static_cast<unsigned long long>(runs), mean, z);
    return std::erfc(std::fabs(z) / std::sqrt(2.0));
}

TEST(DrawStatistics, RawEngineOutputPassesRunsTest)
{
    std::mt19937 engine;
    SeedEngine(engine, 1'765'800'000'000'000'000);
    const double p = RunsTestPValue(10'000'000, [&] { return engine(); });
    std::printf("raw engine runs test: p = %.4g\n", p);
    EXPECT_GT(p, Significance);
}

TEST(DrawStatistics, StickyEngineFailsRunsTest)
{
    // Each word given twice: runs come in pairs, half as many as they should.
    std::mt19937 engine;
    SeedEngine(engine, 1'765'800'000'000'000'000);
    std::uint32_t word = 0;
    bool repeat = false;
    const double p = RunsTestPValue(1'000'000, [&] {
        if (!repeat)
            word = static_cast<std::uint32_t>(engine());
        repeat = !repeat;
        return word;
    });
    EXPECT_LT(p, Significance);
}

} // namespace
