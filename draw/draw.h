#pragma once

#include <concepts>
#include <string_view>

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
// ascending order. TSource is a TGenerator or a test's script.
template <class TSource, std::derived_from<TResultList> TList>
void DrawNumbers(TList& list, TSource& source)
{
    // A repeat leaves the set as it is, so its size counts the accepted
    // numbers. Every draw needs at least seven candidates: drawing those in a
    // loop of fixed length measured a sixth faster than one open loop.
    Drawn.Clear();
    for (int i = 0; i < NumbersPerDraw; ++i)
        Drawn.Include(source.Random(HighestNumber) + 1);
    while (Drawn.Count() < NumbersPerDraw)
        Drawn.Include(source.Random(HighestNumber) + 1);

    list.Clear();
    for (const int n : Drawn)
        list.Add(IntToStr(n));
}

// What one press of Start does: reseed once, then fill, draw and mark ticket 1,
// then ticket 2, which continues the same generator sequence. Each board is
// marked before the next draw, because that draw empties Drawn. `form` does
// each step on its own kind of board and list: the window on its controls.
template <class TSource, class TForm, class TGrid, class TList>
void StartCommand(TSource& source, TForm& form, TGrid& grid1, TList& list1, TGrid& grid2,
                  TList& list2)
{
    source.Randomize();
    form.FillGrid(grid1);
    form.DrawNumbers(list1);
    form.MarkGrid(grid1);
    form.FillGrid(grid2);
    form.DrawNumbers(list2);
    form.MarkGrid(grid2);
}

} // namespace lotto
