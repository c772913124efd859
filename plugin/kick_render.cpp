/*
 * Turns the 16-bit samples of one rendered kick into floats at the host's rate.
 */
#include "kick_render.h"

#include "played_kick.h"
#include "resampler.h"
#include "sample_image.h"

namespace quor::plugin {

// Each 16-bit sample takes two bytes, so the frame count must match the size of the WAV data.
static_assert(kKickFrames == (kWavFileBytes - kWavHeaderBytes) / 2);

std::vector<float> renderKick(const ControlPositions &positions, int hostRate)
{
    const auto sound = renderPlayedKick(positions);
    // Slots are two bytes wide, so the 44-byte header fills slots 0 to 21 and sample 0 is slot 22.
    constexpr std::size_t firstDataSlot = kWavHeaderBytes / 2;
    std::vector<float> samples(kKickFrames);
    for (std::size_t n = 0; n < kKickFrames; ++n)
        samples[n] = static_cast<float>(sound->image.slot(firstDataSlot + n)) / 32768.0f;
    return resample(samples, kRenderRate, hostRate);
}

} // namespace quor::plugin
