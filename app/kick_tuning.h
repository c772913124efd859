#pragma once

#include "controls.h"

#include <optional>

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

} // namespace quor
