#pragma once

#include <cstdint>
#include <random>

#include "draw.h"
#include "fakeclock.h"
#include "memoryticket.h"

namespace lotto::testing {

// Draws with known faults: the controls that a statistical check of the draw
// must fail, so that its passing the program's own draws means something.

// The classic mistake: a remainder of a too-narrow random word. Eight bits
// modulo 49 make 0..10 six times in 256 and the rest five times.
class TModuloSource {
public:
    explicit TModuloSource(TGenerator::TClock clock = &TSteppingClock::Read) : Clock(clock) {}

    void Randomize() { SeedEngine(Engine, Clock()); }
    int Random(int bound)
    {
        return static_cast<int>((Engine() >> 24) % static_cast<unsigned>(bound));
    }

private:
    std::mt19937 Engine;
    TGenerator::TClock Clock;
};

// A press that reseeds before each ticket from the clock cut to whole
// seconds, so that the clock's changes never reach the seed within a second:
// there every ticket repeats the one before.
inline void CoarseReseedPress(TGenerator& generator, TGenerator::TClock clock, TMemoryTicket& first,
                              TMemoryTicket& second)
{
    constexpr std::uint64_t Second = 1'000'000'000;
    for (TMemoryTicket* ticket : {&first, &second}) {
        generator.Seed(clock() / Second * Second);
        FillGrid(ticket->Board);
        DrawNumbers(ticket->List, generator);
        MarkGrid(ticket->Board);
    }
}

} // namespace lotto::testing
