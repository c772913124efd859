#pragma once

#include "controls.h"

#include <string>

namespace quor {

struct VoiceParameters;

// Cents with their sign, a typographic minus below zero and a plus above:
// "−12", "0", "+700" (UTF-8).
std::string signedCentsText(int cents);

// The text of the number field the window shows beside a control, for these
// parameters and Tune's cents (which the parameters hold only as a factor),
// without the unit the window writes beside it: "97", "0.5", "+700". Reals
// use '.' as decimal separator; the window swaps in the locale's. Empty for
// the controls without a field: the switches and the pitch curve's sliders.
std::string fieldText(ControlId id, const VoiceParameters &parameters, int tuneCents);

} // namespace quor
