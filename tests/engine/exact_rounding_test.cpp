#include "exact_rounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using namespace quor;

// The fast double paths must give exactly what the extended-precision
// formulas give, including the rare values right at a boundary.

TEST(ExactRounding, ScaledExponentialMatchesExtendedPrecision)
{
    std::mt19937 gen(1);
    std::uniform_real_distribution<float> exponent(-12.0f, 5.5f);
    int fallbacks = 0;
    for (int i = 0; i < 200000; ++i) {
        const long double a = exponent(gen);
        const auto exact = [&] { return std::exp(a) * static_cast<long double>(0.0024956); };
        const float fast = toFloatExactly(std::exp(static_cast<double>(a)) * 0.0024956, [&] {
            ++fallbacks;
            return exact();
        });
        ASSERT_EQ(fast, static_cast<float>(exact())) << static_cast<double>(a);
    }
    EXPECT_LT(fallbacks, 200); // the fast path is the rule
}

TEST(ExactRounding, FloatMidpointsTakeTheExtendedPath)
{
    const float f = 0.03363591f;
    const double midpoint = (static_cast<double>(f) + std::nextafter(f, 1.0f)) / 2;
    bool usedExact = false;
    const float result = toFloatExactly(midpoint, [&] {
        usedExact = true;
        return static_cast<long double>(std::nextafter(f, 1.0f));
    });
    EXPECT_TRUE(usedExact);
    EXPECT_EQ(result, std::nextafter(f, 1.0f));
}

TEST(ExactRounding, TruncatedSineMatchesExtendedPrecision)
{
    std::mt19937 gen(2);
    std::uniform_real_distribution<double> phase(0, 7000);
    std::uniform_int_distribution<int> gain(0, 64000), offset(-12600, 12600);
    for (int i = 0; i < 200000; ++i) {
        const double x = phase(gen);
        const long double g = gain(gen) * static_cast<long double>(static_cast<float>(1.0 - i * 1e-6));
        const int o = offset(gen);
        const auto exact = [&] { return std::sin(static_cast<long double>(x)) * g + o; };
        ASSERT_EQ(truncateExactly(std::sin(x) * static_cast<double>(g) + o, exact), static_cast<std::int32_t>(exact()))
            << x;
    }
}

TEST(ExactRounding, IntegerResultsTakeTheExtendedPath)
{
    // A zero gain gives exactly the offset; a hair below an integer must
    // truncate down, which only the extended path can tell.
    struct Case {
        double approx;
        long double exact;
        int expected;
    };
    for (const Case &c : {Case{5.0, 5.0L, 5}, Case{5.0, 4.9999999999999999L, 4}, Case{-3.0, -2.99999999999999999L, -2},
                          Case{0.0, -1e-18L, 0}, Case{7.25, 7.25L, 7}})
        EXPECT_EQ(truncateExactly(c.approx, [&] { return c.exact; }), c.expected) << c.approx;
}
