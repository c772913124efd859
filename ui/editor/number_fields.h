#pragma once

#include "editor_controls.h"

namespace quor {
struct VoiceParameters;
}

// Shows every number field's text for these parameters and Tune's cents,
// which the parameters hold only as a factor.
void showNumbers(const NumberFields &fields, const quor::VoiceParameters &parameters, int tuneCents);

// Tune's field alone, as showNumbers shows it: "−201 ct".
void showTuneCents(QLineEdit *field, int cents);
