#pragma once

#include <array>
#include <charconv>
#include <cstddef>
#include <limits>
#include <string_view>

namespace lotto {

// The decimal text of a number, held by value so that making one never
// allocates: the board and the lists take it as a string_view.
class TIntText {
public:
    explicit TIntText(int n) noexcept : Text(Format(n)) {}

    constexpr operator std::string_view() const noexcept
    {
        return {Text.data(), static_cast<std::size_t>(Text.back())};
    }

private:
    static constexpr int MaxLength = std::numeric_limits<int>::digits10 + 2; // "-2147483648"

    // The characters, and their count in the last element. A short text is
    // made whole in one expression: zeroing the array first and writing into
    // it after made a draw, which makes seven, take half as long again.
    using TText = std::array<char, MaxLength + 1>;

    static TText Format(int n) noexcept
    {
        if (n >= 0 && n < 100) { // every number a board or a list shows; to_chars is slower
            const bool twoDigits = n >= 10;
            const char units = static_cast<char>('0' + (n % 10));
            const char first = twoDigits ? static_cast<char>('0' + (n / 10)) : units;
            const char count = static_cast<char>(1 + twoDigits);
            return {first, units, 0, 0, 0, 0, 0, 0, 0, 0, 0, count};
        }
        TText text{};
        const char* end = std::to_chars(text.data(), text.data() + MaxLength, n).ptr;
        text.back() = static_cast<char>(end - text.data());
        return text;
    }

    TText Text;
};

// The decimal text of n: no leading zeros, no spaces, a leading '-' for negatives.
inline TIntText IntToStr(int n) noexcept { return TIntText(n); }

} // namespace lotto
