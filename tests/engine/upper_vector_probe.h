#pragma once

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>

// Whether the processor reports which register state is in use (XGETBV 1).
inline bool reportsStateInUse()
{
    unsigned a = 0, b = 0, c = 0, d = 0;
    return __get_cpuid_count(0xd, 1, &a, &b, &c, &d) && (a & (1u << 2)) != 0;
}

// Whether the upper halves of the AVX registers hold anything.
inline bool upperHalvesInUse()
{
    unsigned low = 0, high = 0;
    asm volatile("xgetbv" : "=a"(low), "=d"(high) : "c"(1));
    return (low & (1u << 2)) != 0; // the AVX component
}
#endif
