#include "pitch_tables.h"

#include "exact_rounding.h"

#include <cmath>

namespace quor {

namespace {

constexpr double kScale = 0.0024956;
constexpr long double kStartFall = 0.001L;
constexpr long double kEndFallFactor = 0.1L;

// e^exponent × scale, rounded once to float32 from extended precision.
float scaledExp(long double exponent)
{
    const double approx = std::exp(static_cast<double>(exponent)) * kScale;
    return toFloatExactly(approx, [&] { return std::exp(exponent) * static_cast<long double>(kScale); });
}

} // namespace

void calcfreq(const VoiceParameters &p, PitchTables &tables)
{
    float a = p.startfreq;
    for (int j = 1; j < kTableSize; ++j) {
        // Independent tests with strict comparisons: no fall at a boundary
        // sample, and overlapping segments add up.
        if (j < p.startpos)
            a = static_cast<float>(a - kStartFall);
        if (p.startpos < j && j < p.middlepos)
            a = static_cast<float>(static_cast<long double>(a) - p.middleslope);
        if (p.middlepos < j && j < p.endpos)
            a = static_cast<float>(a - kEndFallFactor * p.endslope);
        tables.freqtab1[j] = scaledExp(a);
        tables.freqtab2[j] = scaledExp(static_cast<long double>(a) + p.osc2offset);
    }
    tables.freqtab1[0] = 0;
}

} // namespace quor
