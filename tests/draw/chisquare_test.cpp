#include <cmath>

#include <gtest/gtest.h>

#include "chisquare.h"

namespace {

// The statistical tests lean on this tail probability; check it against the
// closed forms that exist for one and two degrees of freedom, on both sides
// of the point where it switches from series to continued fraction.
TEST(ChiSquare, TailMatchesClosedForms)
{
    for (const double x : {0.01, 0.5, 1.0, 2.0, 3.0, 3.841459, 10.0, 30.0, 80.0}) {
        EXPECT_NEAR(lotto::testing::ChiSquarePValue(x, 1), std::erfc(std::sqrt(x / 2)), 1e-10) << x;
        EXPECT_NEAR(lotto::testing::ChiSquarePValue(x, 2), std::exp(-x / 2), 1e-10) << x;
    }
    EXPECT_NEAR(lotto::testing::ChiSquarePValue(84.037, 48), 0.001, 2e-5);
}

} // namespace
