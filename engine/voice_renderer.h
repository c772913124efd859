#pragma once

#include "controls.h"
#include "pitch_tables.h"
#include "random_generator.h"
#include "sample_image.h"
#include "voice_parameters.h"

namespace quor {

inline constexpr int kRenderedSamples = 49964;

struct VoiceSwitches {
    bool oscillator2 = false; // "Oscillator2 On"
    bool reverse = false;     // "REVEARSE"
    bool startClick = false;  // "Enabled"
};

inline VoiceSwitches voiceSwitchesFor(const ControlPositions &positions)
{
    return {positions.osc2On != 0, positions.reverse != 0, positions.startClick != 0};
}

// Renders the kick into slots 35..49,998. clickcount is the click's sample
// counter, which deliberately survives from one render to the next.
void renderVoice(const VoiceParameters &parameters, const PitchTables &tables, const VoiceSwitches &switches,
                 RandomGenerator &random, int &clickcount, SampleImage &image);

} // namespace quor
