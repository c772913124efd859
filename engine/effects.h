#pragma once

#include "sample_image.h"

namespace quor {

// "PITCH ECHO": mixes in the sound at double speed, restarted four times
// with falling weight. Works in place on slots 60..24,999.
void pitchEcho(SampleImage &image);

// "LOW PASS FILTER": fourteen in-place three-point averages over slots
// 135..24,999, leaving the attack unfiltered.
void lowPassSmooth(SampleImage &image);

} // namespace quor
