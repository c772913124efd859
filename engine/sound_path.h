#pragma once

#include "control_positions.h"
#include "pitch_tables.h"
#include "sample_image.h"
#include "voice_parameters.h"

#include <cstdint>

namespace quor {

// Everything one sound is made from and into. The window owns one, the
// render command another; nothing is global.
struct EngineState {
    VoiceParameters parameters;
    PitchTables tables;
    SampleImage wavebuf;
    int clickcount = 0;
};

// The sound side of one Play: rebuild the tables, re-derive the gain from the
// gain slider and "X2", seed the generator, render, apply the chosen effects
// and write the WAV header. Reads the switches and the gain from `positions`;
// every other parameter comes from state.parameters, which the caller keeps
// in step with the controls (voiceParametersFor gives them all at once).
void renderPlaySound(EngineState &state, const ControlPositions &positions, std::uint32_t seed);

// The part of it after the tables and the gain are current: seed, render,
// effects, header. The editor runs the first two steps itself, as handlers.
void renderVoiceAndEffects(EngineState &state, const ControlPositions &positions, std::uint32_t seed);

} // namespace quor
