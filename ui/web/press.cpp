// What the page calls in the WebAssembly module, and the little the module
// needs from the page: its clock.
#include <cstddef>
#include <cstdint>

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

} // namespace

// Nothing in the module allocates: it has no heap (-sMALLOC=none), and a
// `new` fails its link. The tickets' virtual destructors still name the
// deleting form, which is never called on them.
void operator delete(void* /*block*/) noexcept {}
void operator delete(void* /*block*/, std::size_t /*size*/) noexcept {}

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
