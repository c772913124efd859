#pragma once

#include "controls.h"
#include "preset_record.h"

#include <cstdint>

namespace quor {

// Applies words 1..19 to the positions as the editor's loader does: sliders
// clamped, a switch word changes its box only when exactly 1 or 0, the
// check-box couplings fire on real changes, the stored gain is restored after
// the switches, up-downs take the low 16 bits sign-extended and clamped.
void applyPreset(const PresetRecord &record, ControlPositions &positions);

// An up-down keeps the low 16 bits of its word, read as a signed value.
int upDownWordValue(std::int32_t word);

} // namespace quor
