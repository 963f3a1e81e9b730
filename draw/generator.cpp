#include "generator.h"

#include <chrono>

namespace lotto {

std::uint64_t TGenerator::SystemClock()
{
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch).count());
}

void SeedEngine(std::mt19937& engine, std::uint64_t clockValue)
{
    TClockSeed sequence{clockValue};
    engine.seed(sequence);
}

TGenerator& Generator() noexcept
{
    static TGenerator generator;
    return generator;
}

} // namespace lotto
