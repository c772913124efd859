/*
 * Moves one control to its clamped position and applies its switch couplings, which re-enter
 * setControl so coupled moves are clamped and coupled too.
 */
#include "control_couplings.h"

namespace quor {

void setControl(ControlPositions &positions, ControlId id, int value)
{
    const int position = clampToRange(value, controlSpec(id).range);
    if (positions[id] == position)
        return; // couplings fire on real changes only
    positions[id] = position;
    switch (id) {
    case ControlId::osc2On:
        // Written directly, skipping clamping and further couplings; off gives gain 0.
        positions.gain = position ? kGainWithOsc2 : 0;
        break;
    case ControlId::startClick:
        if (position)
            setControl(positions, ControlId::lowPass, 1);
        break;
    case ControlId::lowPass:
        if (!position)
            setControl(positions, ControlId::startClick, 0);
        break;
    default:
        break;
    }
}

} // namespace quor
