/*
 * Checks a set of the numbers 1..49: outsiders are ignored, duplicates collapse, and iteration
 * runs in ascending order. The tests fill sets through Include, then read them back by membership,
 * by whole-set comparison or by walking the iterators.
 */
#include <algorithm>
#include <climits>
#include <iterator>
#include <ranges>
#include <vector>

#include <gtest/gtest.h>

#include "numberset.h"

using lotto::TNumberSet;

namespace {

TNumberSet Full()
{
    TNumberSet set;
    for (int n = 1; n <= 49; ++n)
        set.Include(n);
    return set;
}

class OutsideRange : public ::testing::TestWithParam<int> {};

TEST_P(OutsideRange, IsNeverAMemberNorAdded)
{
    // A full set exposes a lookup that wraps: were 65 reduced modulo 64 to 1, Contains would find
    // 1 and answer true.
    TNumberSet set = Full();
    EXPECT_FALSE(set.Contains(GetParam()));
    set.Include(GetParam());
    EXPECT_EQ(set, Full()) << "including an out-of-range number changed the set";
}

INSTANTIATE_TEST_SUITE_P(NumberSet, OutsideRange,
                         ::testing::Values(0, 50, 63, 64, 65, -1, -49, INT_MIN, INT_MAX));

TEST(NumberSet, HoldsEachMemberOnceAndWalksAscending)
{
    TNumberSet set;
    EXPECT_TRUE(set.Empty());
    for (const int n : {49, 3, 30, 17, 3, 11, 41, 24, 49, 1})
        set.Include(n);

    // Ten insertions with 3 and 49 given twice leave eight members.
    EXPECT_EQ(set.Count(), 8);
    EXPECT_EQ(std::vector<int>(set.begin(), set.end()),
              (std::vector<int>{1, 3, 11, 17, 24, 30, 41, 49}));
    for (int n = 1; n <= 49; ++n)
        EXPECT_EQ(set.Contains(n), n == 1 || n == 3 || n == 11 || n == 17 || n == 24 || n == 30 ||
                                       n == 41 || n == 49)
            << n;

    set.Clear();
    EXPECT_TRUE(set.Empty());
    EXPECT_EQ(set.begin(), set.end());
}

// The set walks as a standard forward range, so the standard algorithms take it.
static_assert(std::ranges::forward_range<TNumberSet>);

TEST(NumberSet, WalksWithTheStandardAlgorithms)
{
    TNumberSet set;
    for (const int n : {40, 7, 12})
        set.Include(n);
    auto walk = set.begin();
    EXPECT_EQ(*walk++, 7) << "a postfix step gives the member it leaves";
    EXPECT_EQ(*walk, 12);
    EXPECT_EQ(*++walk, 40);
    EXPECT_EQ(std::distance(set.begin(), set.end()), 3);
    EXPECT_EQ(*std::find_if(set.begin(), set.end(), [](int n) { return n > 10; }), 12);
    EXPECT_EQ(*std::max_element(set.begin(), set.end()), 40);
}

TEST(NumberSet, FullSetWalksOneToFortyNine)
{
    const TNumberSet set = Full();
    int expected = 1;
    for (const int n : set)
        EXPECT_EQ(n, expected++);
    // Catches a walk that ends early or is empty, which the comparisons inside the loop would let
    // pass.
    EXPECT_EQ(expected, 50);
}

} // namespace
