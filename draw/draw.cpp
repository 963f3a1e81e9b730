/*
 * Numbers the cells 1 to 49 row by row, then overwrites those found in the shared set, so marking
 * relies on the draw before it.
 */
#include "draw.h"

namespace lotto {

TNumberSet Drawn;

void FillGrid(TBoard& grid)
{
    int number = 1;
    for (int row = 0; row < BoardSize; ++row)
        for (int col = 0; col < BoardSize; ++col, ++number)
            grid.SetCell(col, row, IntToStr(number));
}

void MarkGrid(TBoard& grid)
{
    int number = 1;
    for (int row = 0; row < BoardSize; ++row)
        for (int col = 0; col < BoardSize; ++col, ++number)
            if (Drawn.Contains(number))
                grid.SetCell(col, row, Mark);
}

} // namespace lotto
