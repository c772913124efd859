#pragma once

#include "voice_parameters.h"

#include <array>

namespace quor {

inline constexpr int kTableSize = 50000;

// Per-sample phase increments, in radians, of both oscillators.
struct PitchTables {
    std::array<float, kTableSize> freqtab1{};
    std::array<float, kTableSize> freqtab2{};
};

// Rebuilds entries 1..49,999 of both tables from the envelope parameters
// and sets freqtab1[0] to 0.
void calcfreq(const VoiceParameters &parameters, PitchTables &tables);

} // namespace quor
