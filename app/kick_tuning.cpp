/*
 * Applies a command's tuning to control positions: either a fixed Tune in cents, or the Tune that
 * makes the kick settle on a note. A note that Tune's range cannot reach is refused.
 */
#include "kick_tuning.h"

#include "musical_notes.h"
#include "settled_pitch.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace quor {

TuneTowardsNote tuneTowardsNote(const ControlPositions &positions, int midiNote)
{
    const int needed = tuneCentsForNote(positions, midiNote);
    const ControlRange range = controlSpec(ControlId::tune).range;
    // Clamping gives the nearest reachable Tune, and `needed` is kept so that reached() can tell
    // the two apart. A needed -5200 with a range of -4800..4800 gives cents -4800.
    return {std::clamp(needed, range.min, range.max), needed};
}

std::string beyondReach(int midiNote, const TuneTowardsNote &tune)
{
    const ControlRange range = controlSpec(ControlId::tune).range;
    return noteName(midiNote) + " needs a Tune of " + std::to_string(tune.needed) + " cents, beyond " +
           std::to_string(range.min) + ".." + std::to_string(range.max);
}

ControlPositions tuned(ControlPositions positions, const KickTuning &tuning)
{
    // A note, when one is also given, replaces this Tune, and its Tune is worked out from
    // positions that already carry these cents.
    if (tuning.cents)
        positions.tune = *tuning.cents;
    if (tuning.midiNote) {
        const TuneTowardsNote tune = tuneTowardsNote(positions, *tuning.midiNote);
        if (!tune.reached())
            throw std::runtime_error(beyondReach(*tuning.midiNote, tune));
        positions.tune = tune.cents;
    }
    return positions;
}

} // namespace quor
