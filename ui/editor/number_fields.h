#pragma once

#include "editor_controls.h"

namespace quor {
struct VoiceParameters;
}

// Shows every number field's text for these parameters.
void showNumbers(const NumberFields &fields, const quor::VoiceParameters &parameters);
