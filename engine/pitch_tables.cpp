#include "pitch_tables.h"

#include "exact_rounding.h"
#include "upper_vector_state.h"

#include <algorithm>
#include <cmath>

namespace quor {

namespace {

constexpr double kScale = 0.0024956;
constexpr long double kStartFall = 0.001L;
constexpr long double kEndFallFactor = 0.1L;

// e^exponent × scale × tuning, rounded once to float32 from extended
// precision. `approxExponent` is within an ulp or two of the exponent: close
// enough for the fast path, which leaves values near a rounding boundary to
// the exact one. A tuning of exactly 1 changes nothing in either.
float scaledExp(double approxExponent, long double exponent, long double tuning)
{
    const double approx = std::exp(approxExponent) * kScale * static_cast<double>(tuning);
    return toFloatExactly(approx, [&] { return std::exp(exponent) * static_cast<long double>(kScale) * tuning; });
}

float firstIncrement(float a, long double tuning) { return scaledExp(a, a, tuning); }

float secondIncrement(float a, float osc2offset, long double tuning)
{
    return scaledExp(static_cast<double>(a) + osc2offset, static_cast<long double>(a) + osc2offset, tuning);
}

} // namespace

PitchCurve::PitchCurve(const VoiceParameters &p)
    : p_(p), endFall_(kEndFallFactor * p.endslope),
      lastFallingEntry_(std::max({p.startpos, p.middlepos, p.endpos}) - 1), a_(p.startfreq)
{
}

float PitchCurve::at(int entry)
{
    // Independent tests with strict comparisons: no fall at a boundary
    // entry, and overlapping segments add up.
    for (const int last = std::min(entry, lastFallingEntry_); entry_ < last;) {
        const int j = ++entry_;
        if (j < p_.startpos)
            a_ = static_cast<float>(a_ - kStartFall);
        if (p_.startpos < j && j < p_.middlepos)
            a_ = static_cast<float>(static_cast<long double>(a_) - p_.middleslope);
        if (p_.middlepos < j && j < p_.endpos)
            a_ = static_cast<float>(a_ - endFall_);
    }
    return a_;
}

void fillPitchTables(PitchCurve &curve, float osc2offset, int first, int last, bool second, PitchTables &tables)
{
    float previous = 0;
    for (int j = first; j <= last; ++j) {
        const float a = curve.at(j);
        // Where the curve holds, so do the increments: copied, not worked
        // out again.
        if (j > first && a == previous) {
            tables.freqtab1[j] = tables.freqtab1[j - 1];
            if (second)
                tables.freqtab2[j] = tables.freqtab2[j - 1];
        } else {
            tables.freqtab1[j] = firstIncrement(a, curve.tuning());
            if (second)
                tables.freqtab2[j] = secondIncrement(a, osc2offset, curve.tuning());
        }
        previous = a;
    }
}

void calcfreq(const VoiceParameters &p, PitchTables &tables)
{
    clearUpperVectorState();
    PitchCurve curve(p);
    fillPitchTables(curve, p.osc2offset, 1, kTableSize - 1, true, tables);
    tables.freqtab1[0] = 0;
}

void freqtab1Entries(const VoiceParameters &p, std::span<const int> entries, std::span<float> values)
{
    clearUpperVectorState();
    PitchCurve curve(p);
    for (std::size_t i = 0; i < entries.size(); ++i)
        values[i] = entries[i] == 0 ? 0.0f : firstIncrement(curve.at(entries[i]), p.tuning);
}

} // namespace quor
