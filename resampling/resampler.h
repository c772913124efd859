#pragma once

#include <span>
#include <vector>

namespace quor {

// Converts a mono signal from one sample rate to another with libsamplerate's
// best sinc converter. The result has round(size × toRate / fromRate)
// frames. Throws std::runtime_error when the converter fails.
std::vector<float> resample(std::span<const float> input, int fromRate, int toRate);

} // namespace quor
