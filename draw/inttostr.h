#pragma once

#include <array>
#include <charconv>
#include <limits>
#include <string>
#include <string_view>

namespace lotto {

// The decimal text of a number, held by value so that making one never
// allocates: the board and the lists take it as a string_view.
class TIntText {
public:
    constexpr operator std::string_view() const noexcept { return {Digits.data(), Length}; }
    std::string Str() const { return std::string(*this); }

    friend constexpr bool operator==(const TIntText& text, std::string_view other) noexcept
    {
        return std::string_view(text) == other;
    }

private:
    friend TIntText IntToStr(int n) noexcept;

    std::array<char, std::numeric_limits<int>::digits10 + 2> Digits{};
    unsigned char Length = 0;
};

// The decimal text of n: no leading zeros, no spaces, a leading '-' for negatives.
inline TIntText IntToStr(int n) noexcept
{
    TIntText text;
    if (n >= 0 && n < 100) { // every number a board or a list shows
        const bool twoDigits = n >= 10;
        text.Length = static_cast<unsigned char>(1 + twoDigits);
        text.Digits[0] = static_cast<char>('0' + (n / 10));
        text.Digits[1] = static_cast<char>('0' + (n % 10));
        text.Digits[0] = twoDigits ? text.Digits[0] : text.Digits[1];
        return text;
    }
    const auto result =
        std::to_chars(text.Digits.data(), text.Digits.data() + text.Digits.size(), n);
    text.Length = static_cast<unsigned char>(result.ptr - text.Digits.data());
    return text;
}

} // namespace lotto
