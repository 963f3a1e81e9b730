// What the page calls in the WebAssembly module.
#include "pagetickets.h"

namespace {

lotto::TPageTickets Tickets;
// The tickets of presses rehearsed while the page is idle, which it never shows.
lotto::TPageTickets Unseen;

} // namespace

extern "C" {

// One press of Start, reseeded from the clock: both tickets as text (TPageTickets).
const char* Button1Click() { return Tickets.Press(lotto::Generator()).data(); }

// A press rehearsed on tickets of its own, which the page makes aside while
// idle: the browser then has the press's code ready for a visitor's first
// press. Drawn is left as it was.
const char* RehearsePress() { return Unseen.Rehearse(lotto::Generator()).data(); }

// The number that board cell (col, row) stands for, which a drawn cell is spoken as.
int CellNumber(int col, int row) { return lotto::CellNumber(col, row); }
}
