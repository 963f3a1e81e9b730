#pragma once

#include <cmath>
#include <cstddef>
#include <numeric>
#include <span>
#include <stdexcept>

namespace lotto::testing {

// Regularised upper incomplete gamma Q(a, x), by series below a + 1 and by
// Lentz's continued fraction above it (both converge fast in their region).
inline double UpperGammaQ(double a, double x)
{
    if (x <= 0)
        return 1.0;
    const double logPrefix = a * std::log(x) - x - std::lgamma(a);
    if (x < a + 1) {
        double term = 1.0 / a, sum = term;
        for (int n = 1; n < 10000 && std::fabs(term) > std::fabs(sum) * 1e-16; ++n) {
            term *= x / (a + n);
            sum += term;
        }
        return 1.0 - sum * std::exp(logPrefix);
    }
    constexpr double Tiny = 1e-300;
    double b = x + 1 - a, c = 1 / Tiny, d = 1 / b, h = d;
    for (int i = 1; i < 10000; ++i) {
        const double an = -i * (i - a);
        b += 2;
        d = an * d + b;
        d = std::fabs(d) < Tiny ? Tiny : d;
        c = b + an / c;
        c = std::fabs(c) < Tiny ? Tiny : c;
        d = 1 / d;
        const double delta = d * c;
        h *= delta;
        if (std::fabs(delta - 1) < 1e-16)
            break;
    }
    return std::exp(logPrefix) * h;
}

// Probability that a chi-square variable with `dof` degrees of freedom exceeds x.
inline double ChiSquarePValue(double x, double dof) { return UpperGammaQ(dof / 2, x / 2); }

struct TChiSquare {
    double Statistic = 0;
    int Dof = 0;
    double PValue = 1;
};

// Pearson's goodness of fit of observed counts against expected counts.
template <class TCount>
TChiSquare ChiSquare(std::span<const TCount> observed, std::span<const double> expected)
{
    if (observed.size() != expected.size() || observed.size() < 2)
        throw std::invalid_argument("observed and expected must match, two cells at least");
    TChiSquare result;
    for (std::size_t i = 0; i < observed.size(); ++i) {
        const double diff = static_cast<double>(observed[i]) - expected[i];
        result.Statistic += diff * diff / expected[i];
    }
    result.Dof = static_cast<int>(observed.size()) - 1;
    result.PValue = ChiSquarePValue(result.Statistic, result.Dof);
    return result;
}

} // namespace lotto::testing
