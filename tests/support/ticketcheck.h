#pragma once

#include <charconv>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "memoryticket.h"

namespace lotto::testing {

// The number a list item shows, or 0 if it is not plain decimal text (no
// sign, no leading zero, nothing after the digits).
inline int ListedNumber(std::string_view item)
{
    int n = 0;
    const auto [end, error] = std::from_chars(item.data(), item.data() + item.size(), n);
    if (error != std::errc{} || end != item.data() + item.size() || item.empty() || item[0] == '0')
        return 0;
    return n;
}

inline std::vector<int> ListedNumbers(const std::vector<std::string>& items)
{
    std::vector<int> numbers;
    for (const auto& item : items)
        if (const int n = ListedNumber(item))
            numbers.push_back(n);
    return numbers.size() == items.size() ? numbers : std::vector<int>{};
}

// What is wrong with a ticket after a draw, or "" when the list holds seven
// distinct numbers of 1..49 in ascending order and the board shows exactly
// those seven as "XX" and every other cell its own number. Items and cells
// are read through accessors, so the check allocates nothing when it passes.
template <class TItemAt, class TCellAt>
std::string TicketFault(std::size_t itemCount, TItemAt itemAt, std::size_t cellCount,
                        TCellAt cellAt)
{
    if (itemCount != NumbersPerDraw)
        return "list holds " + std::to_string(itemCount) + " items, not seven";
    if (cellCount != BoardSize * BoardSize)
        return "board does not have 49 cells";
    TNumberSet listed;
    int previous = 0;
    for (std::size_t i = 0; i < itemCount; ++i) {
        const std::string_view item = itemAt(i);
        const int n = ListedNumber(item);
        if (n < 1 || n > HighestNumber)
            return "list item '" + std::string(item) + "' is not a number of 1..49";
        if (n <= previous)
            return "list not strictly ascending at '" + std::string(item) + "'";
        previous = n;
        listed.Include(n);
    }
    for (int n = 1; n <= HighestNumber; ++n) {
        const std::string_view cell = cellAt(static_cast<std::size_t>(n - 1));
        const bool ok = listed.Contains(n) ? cell == Mark : cell == std::string_view(IntToStr(n));
        if (!ok)
            return "cell of " + std::to_string(n) + " shows '" + std::string(cell) + "'";
    }
    return "";
}

inline std::string TicketFault(const std::vector<std::string>& items,
                               const std::vector<std::string>& cells)
{
    return TicketFault(
        items.size(), [&](std::size_t i) { return std::string_view(items[i]); }, cells.size(),
        [&](std::size_t i) { return std::string_view(cells[i]); });
}

inline std::string TicketFault(const TMemoryTicket& ticket)
{
    return TicketFault(
        ticket.List.Size(), [&](std::size_t i) { return ticket.List.Item(i); },
        ticket.Board.Cells.size(),
        [&](std::size_t i) { return std::string_view(ticket.Board.Cells[i]); });
}

} // namespace lotto::testing
