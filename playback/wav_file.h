#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quor {

// The playable part of a 16-bit PCM WAV file.
struct WavSound {
    int sampleRate = 0;
    int channels = 0;
    std::vector<std::uint8_t> samples; // little-endian frames, whole frames only

    std::size_t frameCount() const { return samples.size() / frameBytes(); }
    std::size_t frameBytes() const { return static_cast<std::size_t>(channels) * 2; }
};

// Reads a RIFF/WAVE file of 16-bit PCM samples. Throws PlayerError with a
// message naming the file when it cannot be read or holds something else.
WavSound readWavFile(const std::string &fileName);

} // namespace quor
