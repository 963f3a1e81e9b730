#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <iterator>

namespace lotto {

// A set of the numbers 1 to 49, one bit per number (bit n stands for n).
// Asking about any number outside 1..49 answers "not a member".
class TNumberSet {
public:
    static constexpr int Lowest = 1;
    static constexpr int Highest = 49;

    constexpr void Clear() noexcept { Bits = 0; }

    // Adds n; numbers outside 1..49 are ignored, so the set never holds one.
    constexpr void Include(int n) noexcept
    {
        if (InRange(n))
            Bits |= std::uint64_t{1} << n;
    }

    constexpr bool Contains(int n) const noexcept { return InRange(n) && (Bits >> n & 1U) != 0; }

    constexpr int Count() const noexcept { return std::popcount(Bits); }
    constexpr bool Empty() const noexcept { return Bits == 0; }

    // Walks the members in ascending order.
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = int;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = int;

        constexpr Iterator() noexcept = default;
        constexpr explicit Iterator(std::uint64_t rest) noexcept : Rest(rest) {}
        constexpr int operator*() const noexcept { return std::countr_zero(Rest); }
        constexpr Iterator& operator++() noexcept
        {
            Rest &= Rest - 1;
            return *this;
        }
        constexpr Iterator operator++(int) noexcept
        {
            Iterator before = *this;
            ++*this;
            return before;
        }
        constexpr bool operator==(const Iterator&) const noexcept = default;

    private:
        std::uint64_t Rest = 0;
    };
    constexpr Iterator begin() const noexcept { return Iterator(Bits); }
    constexpr Iterator end() const noexcept { return Iterator(0); }

    constexpr bool operator==(const TNumberSet&) const noexcept = default;

private:
    static constexpr bool InRange(int n) noexcept { return n >= Lowest && n <= Highest; }

    std::uint64_t Bits = 0;
};

} // namespace lotto
