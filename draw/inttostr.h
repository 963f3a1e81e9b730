#pragma once

#include <array>
#include <charconv>
#include <limits>
#include <string_view>

namespace lotto {

// The decimal text of a number, held by value so that making one never
// allocates: the board and the lists take it as a string_view.
class TIntText {
public:
    explicit TIntText(int n) noexcept
    {
        // Every number a board or a list shows: a third faster than to_chars.
        if (n >= 0 && n < 100) {
            const bool oneDigit = n < 10;
            Digits[0] = static_cast<char>('0' + (oneDigit ? n : n / 10));
            Digits[1] = static_cast<char>('0' + (n % 10));
            Length = oneDigit ? 1 : 2;
            return;
        }
        const char* end = std::to_chars(Digits.data(), Digits.data() + Digits.size(), n).ptr;
        Length = static_cast<unsigned char>(end - Digits.data());
    }

    constexpr operator std::string_view() const noexcept { return {Digits.data(), Length}; }

    friend constexpr bool operator==(const TIntText& text, std::string_view other) noexcept
    {
        return std::string_view(text) == other;
    }

private:
    // Only the first Length characters are ever written or read.
    std::array<char, std::numeric_limits<int>::digits10 + 2> Digits;
    unsigned char Length;
};

// The decimal text of n: no leading zeros, no spaces, a leading '-' for negatives.
inline TIntText IntToStr(int n) noexcept { return TIntText(n); }

} // namespace lotto
