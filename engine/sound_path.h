#pragma once

#include "controls.h"
#include "pitch_tables.h"
#include "sample_image.h"
#include "voice_parameters.h"

#include <cstdint>
#include <memory>

namespace quor {

// What the window keeps between Plays: the parameters its controls show,
// the last sound and the click counter. (Play builds its own pitch tables;
// the envelope graph needs only a few of their entries.)
struct EngineState {
    VoiceParameters parameters;
    SampleImage wavebuf;
    int clickcount = 0;
};

// The sound of one Play.
struct PlaySound {
    SampleImage image;  // its first 50,000 bytes are the WAV file
    int clickcount = 0; // the click counter to carry into the next Play
};

// Makes the sound of one Play from the positions alone: parameters, pitch
// tables, render, the chosen effects and the header. `clickcount` is the
// counter carried over from the previous Play (the window carries it; a
// one-off render starts from 0). On the heap: it is 100 KB.
std::unique_ptr<PlaySound> renderPlay(const ControlPositions &positions, std::uint32_t seed, int clickcount);

} // namespace quor
