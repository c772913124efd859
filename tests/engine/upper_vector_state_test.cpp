#include "upper_vector_state.h"

#include <gtest/gtest.h>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

namespace {

#if defined(__x86_64__) || defined(__i386__)
// Whether the processor reports which register state is in use (XGETBV 1).
bool reportsStateInUse()
{
    unsigned a = 0, b = 0, c = 0, d = 0;
    return __get_cpuid_count(0xd, 1, &a, &b, &c, &d) && (a & (1u << 2)) != 0;
}

bool upperHalvesInUse()
{
    unsigned low = 0, high = 0;
    asm volatile("xgetbv" : "=a"(low), "=d"(high) : "c"(1));
    return (low & (1u << 2)) != 0; // the AVX component
}
#endif

} // namespace

TEST(UpperVectorState, CleansWhat256BitCodeLeftInUse)
{
#if defined(__x86_64__) || defined(__i386__)
    if (!__builtin_cpu_supports("avx")) {
        quor::clearUpperVectorState(); // must be harmless here
        GTEST_SKIP() << "no AVX: nothing to clean";
    }
    if (!reportsStateInUse())
        GTEST_SKIP() << "the processor does not report the state in use";
    asm volatile("vcmptrueps %%ymm0, %%ymm0, %%ymm0" ::: "xmm0"); // all ones, upper half included
    const bool dirty = upperHalvesInUse();
    quor::clearUpperVectorState();
    const bool clean = !upperHalvesInUse();
    EXPECT_TRUE(dirty);
    EXPECT_TRUE(clean);
#else
    quor::clearUpperVectorState();
    GTEST_SKIP() << "not an x86 processor";
#endif
}
