#pragma once

#include "editor_controls.h"

namespace quor {
struct VoiceParameters;
}

// Shows every number field's text for these parameters and Tune's cents,
// which the parameters hold only as a factor.
void showNumbers(const NumberFields &fields, const quor::VoiceParameters &parameters, int tuneCents);
