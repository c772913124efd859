#pragma once

#include "controls.h"

#include <cstddef>
#include <vector>

namespace quor::plugin {

// The rate `quor render` writes at; the kick is resampled from it.
inline constexpr int kRenderRate = 44100;

// The WAV file's data: every sample after the 44-byte header, the 13 silent
// lead-in samples included, so a note plays the file's bytes from its first
// sample.
inline constexpr std::size_t kKickFrames = 24978;

// The kick of `quor render` for these positions, with the plugin's fixed
// click seed, as floats (16-bit sample / 32,768) at `hostRate`. Allocates and
// may take milliseconds: never call it on the audio thread.
std::vector<float> renderKick(const ControlPositions &positions, int hostRate);

} // namespace quor::plugin
