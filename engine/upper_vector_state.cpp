#include "upper_vector_state.h"

namespace quor {

void clearUpperVectorState()
{
#if defined(__x86_64__) || defined(__i386__)
    // The check covers the operating system's support too; vzeroupper costs
    // next to nothing. A function of its own, so no caller keeps a vector
    // value in a register across it.
    if (__builtin_cpu_supports("avx"))
        asm volatile("vzeroupper" ::: "xmm0", "xmm1", "xmm2", "xmm3", "xmm4", "xmm5", "xmm6", "xmm7"
#if defined(__x86_64__)
                     , "xmm8", "xmm9", "xmm10", "xmm11", "xmm12", "xmm13", "xmm14", "xmm15"
#endif
        );
#endif
}

} // namespace quor
