#pragma once

#include "controls.h"
#include "random_generator.h"
#include "sample_image.h"
#include "voice_parameters.h"

namespace quor {

// The voice runs for 49,964 samples, but only the first 24,966 land where
// anything reads them: slots 35..25,000, the file's samples and the slot
// after them, which the low-pass reads. The rest are not rendered; only the
// click counter, which the next Play starts from, counts them.
inline constexpr int kVoiceSamples = 49964;
inline constexpr int kRenderedSamples = 24966;

struct VoiceSwitches {
    bool oscillator2 = false; // "Oscillator2 On"
    bool reverse = false;     // "REVEARSE"
    bool startClick = false;  // "Enabled"
};

inline VoiceSwitches voiceSwitchesFor(const ControlPositions &positions)
{
    return {positions.osc2On != 0, positions.reverse != 0, positions.startClick != 0};
}

// Renders the kick into slots 35..25,000 and leaves the others alone.
// clickcount is the click's sample counter, which deliberately survives from
// one render to the next: it comes out as if all 49,964 samples had been
// rendered.
void renderVoice(const VoiceParameters &parameters, const VoiceSwitches &switches, RandomGenerator &random,
                 int &clickcount, SampleImage &image);

// The click counter after `samples` more unlimited samples.
int clickCountAfter(int clickcount, int samples);

} // namespace quor
