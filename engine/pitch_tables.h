#pragma once

#include "voice_parameters.h"

#include <array>
#include <span>

namespace quor {

inline constexpr int kTableSize = 50000;

// Per-sample phase increments, in radians, of both oscillators.
struct PitchTables {
    std::array<float, kTableSize> freqtab1{};
    std::array<float, kTableSize> freqtab2{};
};

// The pitch curve's exponent, entry by entry. Entries are asked for in
// ascending order; once no segment falls any more, later ones cost nothing.
class PitchCurve {
public:
    explicit PitchCurve(const VoiceParameters &parameters);

    float at(int entry);
    long double tuning() const { return p_.tuning; }

private:
    VoiceParameters p_;
    long double endFall_;
    int lastFallingEntry_;
    int entry_ = 0;
    float a_;
};

// Rebuilds entries 1..49,999 of both tables from the envelope parameters
// and sets freqtab1[0] to 0.
void calcfreq(const VoiceParameters &parameters, PitchTables &tables);

// Continues `curve` over entries first..last of freqtab1, and of freqtab2
// when `second` is set; the values are those calcfreq stores.
void fillPitchTables(PitchCurve &curve, float osc2offset, int first, int last, bool second, PitchTables &tables);

// freqtab1[entry] for each of the ascending `entries`, as calcfreq stores it,
// without building the tables: what the envelope graph draws.
void freqtab1Entries(const VoiceParameters &parameters, std::span<const int> entries, std::span<float> values);

} // namespace quor
