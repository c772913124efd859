#include "vector_sine.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#if defined(__x86_64__)
#include <immintrin.h>

// glibc's vector math library (libmvec). Its header declares these only for
// -ffast-math builds, which would change other results of the engine.
extern "C" {
__m128d _ZGVbN2v_sin(__m128d);
__attribute__((target("avx2"))) __m256d _ZGVdN4v_sin(__m256d);
}
#endif

namespace quor {

namespace {

#if defined(__x86_64__)
// Four at a time, compiled for AVX2 on its own. The upper register halves
// are cleared by hand before any SSE code runs (an unoptimized build inserts
// no vzeroupper of its own): 256-bit state left behind slows every later SSE
// instruction.
__attribute__((target("avx2"))) void sinesAvx2(const double *x, double *s, std::size_t count)
{
    std::size_t i = 0;
    for (; i + 4 <= count; i += 4)
        _mm256_storeu_pd(s + i, _ZGVdN4v_sin(_mm256_loadu_pd(x + i)));
    _mm256_zeroupper();
    for (; i < count; ++i)
        s[i] = std::sin(x[i]);
}

// Two at a time, with the SSE2 every x86-64 processor has.
void sinesSse2(const double *x, double *s, std::size_t count)
{
    std::size_t i = 0;
    for (; i + 2 <= count; i += 2)
        _mm_storeu_pd(s + i, _ZGVbN2v_sin(_mm_loadu_pd(x + i)));
    for (; i < count; ++i)
        s[i] = std::sin(x[i]);
}
#endif

} // namespace

void sinesOf(std::span<const double> arguments, std::span<double> sines)
{
#if defined(__x86_64__)
    // The check covers the operating system's support for the registers too.
    static const bool avx2 = __builtin_cpu_supports("avx2");
    (avx2 ? sinesAvx2 : sinesSse2)(arguments.data(), sines.data(), arguments.size());
#else
    std::transform(arguments.begin(), arguments.end(), sines.begin(), [](double x) { return std::sin(x); });
#endif
}

} // namespace quor
