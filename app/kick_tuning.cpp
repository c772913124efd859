#include "kick_tuning.h"

#include "musical_notes.h"
#include "settled_pitch.h"

#include <stdexcept>
#include <string>

namespace quor {

ControlPositions tuned(ControlPositions positions, const KickTuning &tuning)
{
    if (tuning.cents)
        positions.tune = *tuning.cents;
    if (tuning.midiNote) {
        const int cents = tuneCentsForNote(positions, *tuning.midiNote);
        const ControlRange range = controlSpec(ControlId::tune).range;
        if (cents < range.min || cents > range.max)
            throw std::runtime_error(noteName(*tuning.midiNote) + " needs a Tune of " + std::to_string(cents) +
                                     " cents, beyond " + std::to_string(range.min) + ".." +
                                     std::to_string(range.max));
        positions.tune = cents;
    }
    return positions;
}

} // namespace quor
