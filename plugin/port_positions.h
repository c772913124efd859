#pragma once

#include "controls.h"

#include <array>

namespace quor::plugin {

// Reads the control ports' values as the words of a preset and applies them
// the way `quor render` applies a preset file: rounded to whole positions,
// clamped, switch couplings kept. A value that is not a number counts as the
// start position. Does not allocate: it runs on the audio thread.
ControlPositions positionsOfPortValues(const std::array<float, kControlCount> &values);

} // namespace quor::plugin
