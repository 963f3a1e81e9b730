// The draw against the bare generator it is built on, and against the obvious
// standard-library way of drawing seven sorted numbers.
#include <algorithm>
#include <array>
#include <numeric>
#include <random>

#include <benchmark/benchmark.h>

#include "draw.h"
#include "memoryticket.h"

namespace {

using lotto::testing::TMemoryList;
using lotto::testing::TMemoryTicket;

// Engine outputs one draw needs on average: the expected number of candidates
// until seven distinct numbers of 49 have come up, sum of 49/(49-k), k = 0..6.
constexpr double EngineCallsPerDraw()
{
    double calls = 0;
    for (int k = 0; k < 7; ++k)
        calls += 49.0 / (49 - k);
    return calls;
}

void BM_EngineOnly(benchmark::State& state)
{
    std::mt19937 engine(20261215);
    // Seven calls each round plus an eighth as often as the fraction asks.
    constexpr double Fraction = EngineCallsPerDraw() - 7;
    double owed = 0;
    for (auto _ : state) {
        for (int i = 0; i < 7; ++i)
            benchmark::DoNotOptimize(engine());
        owed += Fraction;
        if (owed >= 1) {
            benchmark::DoNotOptimize(engine());
            owed -= 1;
        }
    }
    state.counters["calls_per_draw"] = EngineCallsPerDraw();
}
BENCHMARK(BM_EngineOnly);

void BM_DrawNumbers(benchmark::State& state)
{
    lotto::TGenerator generator;
    generator.Seed(20261215);
    TMemoryList list;
    for (auto _ : state) {
        lotto::DrawNumbers(list, generator);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DrawNumbers);

void BM_StdSampleSort(benchmark::State& state)
{
    std::mt19937 engine(20261215);
    std::array<int, 49> numbers;
    std::iota(numbers.begin(), numbers.end(), 1);
    std::array<int, 7> drawn;
    TMemoryList list;
    for (auto _ : state) {
        std::sample(numbers.begin(), numbers.end(), drawn.begin(), 7, engine);
        std::sort(drawn.begin(), drawn.end());
        list.Clear();
        for (const int n : drawn)
            list.Add(lotto::IntToStr(n));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_StdSampleSort);

void BM_StartCommandInMemory(benchmark::State& state)
{
    lotto::TGenerator generator;
    TMemoryTicket first, second;
    for (auto _ : state) {
        lotto::testing::PressStart(first.Ticket(), second.Ticket(), generator);
        benchmark::DoNotOptimize(second.Board.Cells.data());
    }
}
BENCHMARK(BM_StartCommandInMemory);

} // namespace
