#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "draw.h"

namespace lotto {

// A reading of the page's clock, in milliseconds since 1970 with the fraction
// the browser gives (performance.timeOrigin + performance.now()), in
// nanoseconds, as the draw's generator counts time: two presses within one
// millisecond are seeded apart wherever the browser's clock steps finer.
std::uint64_t PageClockNanoseconds(double milliseconds);

// The page's two tickets as the draw logic writes them, held as text that the
// page reads back: four lines, ticket 1's 49 cells (row by row from the
// top-left), its list, then ticket 2's cells and list, each line's texts
// separated by single spaces.
class TPageTickets {
public:
    // One press of Start: the draw library's press sequence over both tickets,
    // with `source` reseeded once and drawing for both.
    std::string_view Press(TGenerator& source);

    // A press on these tickets with Drawn left as it was: on tickets of the
    // page's own that it never shows, run while the page is idle, it lets
    // the browser ready the press's code before a visitor's first press.
    // Reseeds `source`, as every press does.
    std::string_view Rehearse(TGenerator& source);

    // The press sequence's steps, each on one of this page's boards or lists.
    void FillGrid(TBoard& grid) { lotto::FillGrid(grid); }
    void DrawNumbers(TResultList& list) { lotto::DrawNumbers(list, *Source); }
    void MarkGrid(TBoard& grid) { lotto::MarkGrid(grid); }

private:
    // A number's text or the mark: one or two characters.
    struct TShortText {
        std::array<char, 2> Chars{};
        std::size_t Size = 0;
        void Assign(std::string_view text) { Size = text.copy(Chars.data(), Chars.size()); }
    };

    class TTextBoard final : public TBoard {
    public:
        void SetCell(int col, int row, std::string_view text) override
        {
            Cells.at(static_cast<std::size_t>((row * BoardSize) + col)).Assign(text);
        }
        std::array<TShortText, BoardSize * BoardSize> Cells;
    };

    class TTextList final : public TResultList {
    public:
        void Clear() override { Count = 0; }
        void Add(std::string_view text) override { Items.at(Count++).Assign(text); }
        std::array<TShortText, NumbersPerDraw> Items;
        std::size_t Count = 0;
    };

    TGenerator* Source = nullptr;
    TTextBoard Board1, Board2;
    TTextList List1, List2;
    // Four lines of at most 49 texts of two characters, each with the space
    // or line end after it, and the closing zero the page's reader needs.
    std::array<char, (4 * BoardSize * BoardSize * 3) + 1> Text{};
};

} // namespace lotto
