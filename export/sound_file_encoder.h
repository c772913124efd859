#pragma once

#include "export_format.h"

#include <cstdint>
#include <span>
#include <vector>

namespace quor {

// Encodes a mono signal (full scale ±1.0) as a whole sound file in memory
// with libsndfile. Integer formats round each sample to their own depth and
// saturate at full scale; float keeps the values as they are. The bytes
// depend on the samples alone (no time stamps), so the same sound always
// gives the same file. Throws std::runtime_error when libsndfile fails.
std::vector<std::uint8_t> encodeSoundFile(std::span<const float> samples, int rate, SampleFormat format);

} // namespace quor
