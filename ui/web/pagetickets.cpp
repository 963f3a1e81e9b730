#include "pagetickets.h"

#include <cmath>

namespace lotto {

std::uint64_t PageClockNanoseconds(double milliseconds)
{
    const double whole = std::floor(milliseconds);
    return (static_cast<std::uint64_t>(whole) * 1'000'000) +
           static_cast<std::uint64_t>((milliseconds - whole) * 1e6);
}

std::string_view TPageTickets::Press(TGenerator& source)
{
    Source = &source;
    StartCommand(source, *this, Board1, List1, Board2, List2);

    std::size_t size = 0;
    const auto line = [&](const auto& texts, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) {
            for (std::size_t c = 0; c < texts[i].Size; ++c)
                Text.at(size++) = texts[i].Chars.at(c);
            // Spaces separate entries and a newline ends the last; a count of 0 writes nothing.
            Text.at(size++) = i + 1 < count ? ' ' : '\n';
        }
    };
    line(Board1.Cells, Board1.Cells.size());
    line(List1.Items, List1.Count);
    line(Board2.Cells, Board2.Cells.size());
    line(List2.Items, List2.Count);
    Text.at(size) = '\0';
    return {Text.data(), size};
}

std::string_view TPageTickets::Rehearse(TGenerator& source)
{
    const TNumberSet kept = Drawn;
    const std::string_view text = Press(source);
    Drawn = kept;
    return text;
}

} // namespace lotto
