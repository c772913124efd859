#include "tune_reach.h"

#include "settled_pitch.h"

namespace {

const quor::ControlRange &tuneRange() { return quor::controlSpec(quor::ControlId::tune).range; }

// More semitones than any kick can lie from a note: a guard against a kick
// whose pitch falls to nothing, which no note fits.
constexpr int kFurthestNoteStep = 1000;

} // namespace

bool tuneReaches(int cents) { return cents >= tuneRange().min && cents <= tuneRange().max; }

int tuneForNearestReachableNote(const quor::ControlPositions &positions, int midiNote)
{
    int cents = quor::tuneCentsForNote(positions, midiNote);
    // Each note nearer to the untuned kick needs a hundred cents less.
    for (int step = 0; step < kFurthestNoteStep && !tuneReaches(cents); ++step) {
        midiNote += cents > tuneRange().max ? -1 : 1;
        cents = quor::tuneCentsForNote(positions, midiNote);
    }
    return quor::clampToRange(cents, tuneRange());
}
