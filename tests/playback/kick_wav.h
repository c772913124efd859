#pragma once

#include <cstdint>
#include <vector>

// The 50,000-byte WAV file image of a kick rendered with the editor's start-up
// settings and a fixed seed: the same bytes on every run.
std::vector<std::uint8_t> renderKickWav();
