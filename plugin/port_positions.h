#pragma once

#include "controls.h"

#include <array>
#include <cstdint>

namespace quor::plugin {

// Reads the control ports' values as the words of a preset and applies them
// the way `quor render` applies a preset file: rounded to whole positions,
// clamped, switch couplings kept. A value that is not a number counts as the
// start position. Does not allocate: it runs on the audio thread.
ControlPositions positionsOfPortValues(const std::array<float, kControlCount> &values);

// One port's value as the editor shows it: a control's whole position,
// rounded and clamped as above (the couplings are the editor's own), or
// Note Tracking's 0 or 1, read as run() reads it.
int positionOfPortValue(std::uint32_t port, float value);

} // namespace quor::plugin
