/*
 * Checks IntToStr against literal decimal texts, one parameterised case for each value.
 */
#include <climits>
#include <string>
#include <string_view>
#include <utility>

#include <gtest/gtest.h>

#include "inttostr.h"

namespace {

class IntToStrCase : public ::testing::TestWithParam<std::pair<int, std::string>> {};

TEST_P(IntToStrCase, GivesPlainDecimalText)
{
    EXPECT_EQ(std::string_view(lotto::IntToStr(GetParam().first)), GetParam().second);
}

// 99 and 100 straddle a change of length. The magnitude of INT_MIN does not fit an int, so a
// conversion that negated its argument first would overflow there.
INSTANTIATE_TEST_SUITE_P(IntToStr, IntToStrCase,
                         ::testing::Values(std::pair{0, "0"}, std::pair{1, "1"}, std::pair{7, "7"},
                                           std::pair{10, "10"}, std::pair{49, "49"},
                                           std::pair{99, "99"}, std::pair{100, "100"},
                                           std::pair{-3, "-3"}, std::pair{INT_MAX, "2147483647"},
                                           std::pair{INT_MIN, "-2147483648"}));

} // namespace
