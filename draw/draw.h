#pragma once

#include <concepts>

#include "generator.h"
#include "inttostr.h"
#include "numberset.h"
#include "ticket.h"

namespace lotto {

inline constexpr int NumbersPerDraw = 7;
inline constexpr int HighestNumber = TNumberSet::Highest;
inline constexpr int BoardSize = 7;
inline constexpr std::string_view Mark = "XX";

// The numbers of the ticket drawn last. Both tickets share it and every draw
// empties it first, so a board must be marked before the next draw.
extern TNumberSet Drawn;

// The number that board cell (col, row) stands for: 1 top-left, 49 bottom-right.
constexpr int CellNumber(int col, int row) noexcept { return (BoardSize * row) + col + 1; }

// Writes every cell's own number, so the board shows 1 to 49 (old marks go).
void FillGrid(TBoard& grid);

// Writes "XX" into the cells of the numbers in Drawn and touches no other cell.
void MarkGrid(TBoard& grid);

// Draws seven distinct numbers from 1 to 49 into Drawn, each candidate being
// source.Random(49) + 1 and a repeat being drawn again, then lists them in
// ascending order. TSource is the program's TGenerator or a test's script;
// a list whose concrete type is known is called without virtual dispatch.
template <class TSource, std::derived_from<TResultList> TList>
void DrawNumbers(TList& list, TSource& source)
{
    // Drawn is built in a local first: the generator is opaque to the
    // compiler, which would otherwise reload and store Drawn around every call.
    // Including a repeat leaves the set as it was, so the count of accepted
    // numbers is the set's size. Seven candidates are always needed, so they
    // are drawn in a loop of fixed length; only a repeat among them leads on
    // to the open-ended loop.
    TNumberSet drawn;
    for (int i = 0; i < NumbersPerDraw; ++i)
        drawn.Include(source.Random(HighestNumber) + 1);
    while (drawn.Count() < NumbersPerDraw)
        drawn.Include(source.Random(HighestNumber) + 1);
    Drawn = drawn;

    list.Clear();
    for (const int n : drawn)
        list.Add(IntToStr(n));
}

// What one press of Start does: reseed once, then fill, draw and mark ticket 1,
// then ticket 2, which continues the same generator sequence.
template <class TSource>
void StartCommand(TTicket first, TTicket second, TSource& source)
{
    source.Randomize();
    for (const TTicket& ticket : {first, second}) {
        FillGrid(ticket.Board);
        DrawNumbers(ticket.List, source);
        MarkGrid(ticket.Board);
    }
}

// The same, over the program's one generator.
void DrawNumbers(TResultList& list);
void StartCommand(TTicket first, TTicket second);

} // namespace lotto
