#pragma once

#include "controls.h"

#include <optional>
#include <string>

namespace quor {

// How a command tunes the kicks it renders: as the preset says, to a Tune in
// cents (--tune), or so that the kick settles on a note (--note, --notes).
struct KickTuning {
    std::optional<int> cents;
    std::optional<int> midiNote;
};

// `positions` with the tuning applied. Throws std::runtime_error when a note
// lies further from the kick's pitch than Tune reaches.
ControlPositions tuned(ControlPositions positions, const KickTuning &tuning);

// The Tune that brings the kick nearest to settling on a note: the one that
// makes it settle there, or the end of Tune's range towards it.
struct TuneTowardsNote {
    int cents;  // within Tune's range
    int needed; // what settling on the note needs; equals `cents` within reach
    bool reached() const { return cents == needed; }
};
TuneTowardsNote tuneTowardsNote(const ControlPositions &positions, int midiNote);

// Why `midiNote` is beyond reach: "F1 needs a Tune of -5200 cents, beyond
// -4800..4800".
std::string beyondReach(int midiNote, const TuneTowardsNote &tune);

} // namespace quor
