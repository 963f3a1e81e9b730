// What the page calls in the WebAssembly module.
#include "pagetickets.h"

namespace {

lotto::TPageTickets Tickets;

} // namespace

extern "C" {

// One press of Start, reseeded from the clock: both tickets as text (TPageTickets).
const char* Button1Click() { return Tickets.Press(lotto::Generator()).data(); }

// A press on tickets of its own, unseen, which the page runs once while idle:
// the browser then has the press's code ready for a visitor's first press.
void RehearsePress() { lotto::RehearsePress(lotto::Generator()); }

// The number that board cell (col, row) stands for, which a drawn cell is spoken as.
int CellNumber(int col, int row) { return lotto::CellNumber(col, row); }
}
