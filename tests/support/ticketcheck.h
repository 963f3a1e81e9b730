#pragma once

#include <charconv>
#include <string>
#include <vector>

#include "memoryticket.h"

namespace lotto::testing {

// The numbers a list shows, or an empty vector if any item is not a plain
// decimal number (no sign, no leading zero, nothing after the digits).
inline std::vector<int> ListedNumbers(const std::vector<std::string>& items)
{
    std::vector<int> numbers;
    for (const auto& item : items) {
        int n = 0;
        const auto [end, error] = std::from_chars(item.data(), item.data() + item.size(), n);
        if (error != std::errc{} || end != item.data() + item.size() || item.empty() ||
            item[0] == '0' || item[0] == '+')
            return {};
        numbers.push_back(n);
    }
    return numbers;
}

// What is wrong with a ticket after a draw, or "" when the list holds seven
// distinct numbers of 1..49 in ascending order and the board shows exactly
// those seven as "XX" and every other cell its own number.
inline std::string TicketFault(const std::vector<std::string>& items,
                               const std::vector<std::string>& cells)
{
    const std::vector<int> numbers = ListedNumbers(items);
    if (items.size() != NumbersPerDraw || numbers.size() != items.size())
        return "list does not hold seven numbers";
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        if (numbers[i] < 1 || numbers[i] > HighestNumber)
            return "listed number out of 1..49: " + items[i];
        if (i > 0 && numbers[i] <= numbers[i - 1])
            return "list not strictly ascending at " + items[i];
    }
    if (cells.size() != BoardSize * BoardSize)
        return "board does not have 49 cells";
    int listed = 0;
    for (int n = 1; n <= HighestNumber; ++n) {
        const bool drawn = listed < NumbersPerDraw && numbers[listed] == n;
        listed += drawn ? 1 : 0;
        const std::string expected(drawn ? Mark : std::string_view(IntToStr(n)));
        if (cells[static_cast<std::size_t>(n - 1)] != expected)
            return "cell of " + std::to_string(n) + " shows '" + cells[n - 1] + "', not '" +
                   expected + "'";
    }
    return "";
}

inline std::string TicketFault(const TMemoryTicket& ticket)
{
    return TicketFault(ticket.List.Texts(),
                       std::vector<std::string>(ticket.Board.Cells.begin(), ticket.Board.Cells.end()));
}

} // namespace lotto::testing
