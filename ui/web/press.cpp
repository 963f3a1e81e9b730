// What the page calls in the WebAssembly module, and the little the module
// needs from the page: its clock, and a heap for the seed sequence.
#include <array>
#include <cstddef>
#include <cstdint>
#include <new>

#include "pagetickets.h"

// The page's clock: milliseconds since 1970, with the fraction the browser
// gives (performance.timeOrigin + performance.now()).
// Its import's name is WebAssembly's alone, which the native checks know not.
extern "C" {
#ifdef __wasm__
[[clang::import_module("page"), clang::import_name("now")]] double PageNow();
#else
double PageNow();
#endif
}

namespace {

// The page's clock in nanoseconds, as the draw's generator counts time.
std::uint64_t PageClock() { return lotto::PageClockNanoseconds(PageNow()); }

lotto::TGenerator Source{&PageClock};
lotto::TPageTickets Tickets;
// The tickets of presses rehearsed while the page is idle, which it never shows.
lotto::TPageTickets Unseen;

// The module's only heap use is the seed sequence's few words, freed within
// each press: a small arena, emptied whenever nothing in it is alive, takes
// the place of a general allocator (a few kilobytes of the page's download).
alignas(std::max_align_t) std::array<unsigned char, 256> Arena;
std::size_t ArenaUsed = 0;
std::size_t ArenaLive = 0;

} // namespace

void* operator new(std::size_t size)
{
    constexpr std::size_t align = alignof(std::max_align_t);
    size = (size + align - 1) & ~(align - 1);
    if (size > Arena.size() - ArenaUsed)
        __builtin_trap(); // the page reports the draw as failed
    void* block = &Arena.at(ArenaUsed);
    ArenaUsed += size;
    ++ArenaLive;
    return block;
}

void operator delete(void* block) noexcept
{
    if (block != nullptr && --ArenaLive == 0)
        ArenaUsed = 0;
}

void operator delete(void* block, std::size_t /*size*/) noexcept { operator delete(block); }

extern "C" {

// One press of Start, reseeded from the clock: both tickets as text (TPageTickets).
const char* Button1Click() { return Tickets.Press(Source).data(); }

// A press rehearsed on tickets of its own, which the page makes aside while
// idle: the browser then has the press's code ready for a visitor's first
// press. Drawn is left as it was.
const char* RehearsePress() { return Unseen.Rehearse(Source).data(); }

// The number that board cell (col, row) stands for, which a drawn cell is spoken as.
int CellNumber(int col, int row) { return lotto::CellNumber(col, row); }
}
