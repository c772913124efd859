#pragma once

#include <span>
#include <vector>

namespace quor {

// Converts a mono signal from one sample rate to another with libsoxr's very
// high quality converter (28-bit precision, flat to 20 kHz), chosen by
// bench/resampler_choice. The result has round(size × toRate / fromRate)
// frames; at the same rate it is the input itself. Throws
// std::runtime_error when the converter fails.
std::vector<float> resample(std::span<const float> input, int fromRate, int toRate);

} // namespace quor
