/*
 * Dirties the upper AVX register halves with a 256-bit instruction, then checks through XGETBV
 * that clearUpperVectorState frees them, skipping where AVX or the probe is missing.
 */
#include "upper_vector_state.h"

#include "upper_vector_probe.h"

#include <gtest/gtest.h>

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
    // Read before clearing, so a pass shows the clear working, not a state that was clean already.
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
