#pragma once

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace quor {

// Fast double-precision results that fall back to the extended-precision
// formula only where the double's error (a few ulps) could change the
// outcome. Away from a rounding or truncation boundary both agree, so the
// output stays identical to the all-extended computation.

// `approx` is within a few double ulps of the true value; `exact()` is the
// extended-precision formula. Rounding to float32 depends only on which side
// of the midpoint between two floats the value lies.
template <typename Exact>
float toFloatExactly(double approx, Exact exact)
{
    constexpr std::uint64_t kDroppedBits = (std::uint64_t{1} << 29) - 1; // 52 - 23 mantissa bits
    constexpr std::int64_t kMidpoint = std::int64_t{1} << 28;
    constexpr std::int64_t kMargin = 1 << 12; // double ulps; far above the error bound
    const auto dropped = static_cast<std::int64_t>(std::bit_cast<std::uint64_t>(approx) & kDroppedBits);
    if (dropped - kMidpoint > kMargin || kMidpoint - dropped > kMargin)
        return static_cast<float>(approx);
    return static_cast<float>(exact());
}

// Truncation toward zero changes only at integers; `approx` is within 1e-9
// of the true value for the magnitudes used here (below 2^18).
template <typename Exact>
std::int32_t truncateExactly(double approx, Exact exact)
{
    // The distance to the nearest integer, from the fraction: both
    // subtractions are exact.
    const double fraction = std::fabs(approx - static_cast<double>(static_cast<std::int64_t>(approx)));
    if (std::min(fraction, 1 - fraction) > 1e-7)
        return static_cast<std::int32_t>(approx);
    return static_cast<std::int32_t>(exact());
}

} // namespace quor
