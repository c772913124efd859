#include "vector_sine.h"

#include "upper_vector_probe.h"
#include "upper_vector_state.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <vector>

namespace {

// Arguments of either sign, past the 130,000 or so radians the phases of the
// highest tuned kick reach.
std::vector<double> argumentsFor(std::size_t count)
{
    std::vector<double> x(count);
    for (std::size_t i = 0; i < count; ++i)
        x[i] = (i % 2 ? -1.0 : 1.0) * (0.37 + 0.731 * static_cast<double>(i * i * i * i * i));
    return x;
}

} // namespace

// Every count, whole vectors and the few left over alike: each sine belongs
// to its own argument, close enough for the renderer's fast path (it needs
// 1e-9 / 64,000, about 1.5e-14, at the loudest gain), and nothing past the
// end is written.
TEST(VectorSine, EachSineIsItsOwnArgumentsWithinAFewUlps)
{
    for (std::size_t count = 0; count <= 13; ++count) {
        SCOPED_TRACE(count);
        const std::vector<double> x = argumentsFor(count);
        std::vector<double> s(count + 3, 7.0);
        quor::sinesOf(x, std::span(s).first(count));
        for (std::size_t i = 0; i < count; ++i)
            EXPECT_NEAR(s[i], std::sin(static_cast<long double>(x[i])), 2e-15L) << "x = " << x[i];
        for (std::size_t i = count; i < s.size(); ++i)
            EXPECT_EQ(s[i], 7.0);
    }
}

// 256-bit register state left behind slows every later SSE instruction.
TEST(VectorSine, LeavesTheUpperRegisterHalvesClean)
{
#if defined(__x86_64__) || defined(__i386__)
    if (!__builtin_cpu_supports("avx2") || !reportsStateInUse())
        GTEST_SKIP() << "no 256-bit sines here, or the processor does not report the state in use";
    const std::vector<double> x = argumentsFor(9);
    std::vector<double> s(x.size());
    quor::clearUpperVectorState();
    quor::sinesOf(x, s);
    EXPECT_FALSE(upperHalvesInUse());
#else
    GTEST_SKIP() << "not an x86 processor";
#endif
}
