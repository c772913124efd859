#pragma once

#include "controls.h"

namespace quor {

// The start position of the gain when the second oscillator comes on: half
// the level, to leave it room.
inline constexpr int kGainWithOsc2 = 16000;

// Moves one control as the editor does: clamped to its range, and a switch
// that really changes carries its couplings (the second oscillator sets the
// gain, the start click needs the low-pass, the low-pass off clears the
// click). Every caller that moves controls goes through here.
void setControl(ControlPositions &positions, ControlId id, int value);

} // namespace quor
