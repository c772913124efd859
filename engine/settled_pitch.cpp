#include "settled_pitch.h"

#include "musical_notes.h"
#include "pitch_tables.h"
#include "sample_image.h"
#include "voice_parameters.h"

#include <cmath>
#include <numbers>

namespace quor {

namespace {

// The first fade step follows render sample 19,965, which reads entry
// 19,966; a reversed voice ends on entry 1 and stands still from there.
constexpr int kFadeStartEntry = 19966;
constexpr int kReverseLastEntry = 1;

double settledHz(const ControlPositions &positions)
{
    const int entry = positions.reverse ? kReverseLastEntry : kFadeStartEntry;
    float increment = 0; // radians per sample
    freqtab1Entries(voiceParametersFor(positions), std::span(&entry, 1), std::span(&increment, 1));
    return increment * static_cast<double>(kSampleRate) / (2 * std::numbers::pi);
}

double centsBetween(double fromHz, double toHz) { return 1200 * std::log2(toHz / fromHz); }

} // namespace

SettledPitch settledPitch(const ControlPositions &positions)
{
    const double hz = settledHz(positions);
    const int midiNote = static_cast<int>(std::lround(69 + 12 * std::log2(hz / 440)));
    return {hz, midiNote, centsBetween(noteHz(midiNote), hz)};
}

int tuneCentsForNote(const ControlPositions &positions, int midiNote)
{
    ControlPositions untuned = positions;
    untuned.tune = 0;
    return static_cast<int>(std::lround(centsBetween(settledHz(untuned), noteHz(midiNote))));
}

} // namespace quor
