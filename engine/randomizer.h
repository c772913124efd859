#pragma once

#include "controls.h"

#include <cstdint>
#include <random>

namespace quor {

// Moves every varied control (all but Tune) at random around its current
// position, for the editor's Randomize and `quor vary`:
// - a slider or up-down lands anywhere, with equal chance, within
//   amountPercent of its range on either side of where it was, cut to its
//   range (so 100 % can reach every position, and a control at an end of its
//   range is not piled up there);
// - a switch flips with probability amountPercent / 200: never at 0 %, a coin
//   toss at 100 %;
// - the flips go through setControl, so the couplings hold; the gain keeps
//   its randomized value even when "Oscillator2 On" flipped, as a preset load
//   keeps its stored gain.
// amountPercent is cut to 0..100; at 0 nothing moves. The generator's output
// is fixed by the standard, and the mapping to positions is our own, so a
// seed gives the same positions on every platform.
ControlPositions randomize(const ControlPositions &from, int amountPercent, std::mt19937 &generator);

} // namespace quor
