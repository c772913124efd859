#include "kick_render.h"

#include "plugin_description.h"
#include "resampler.h"
#include "sample_image.h"
#include "sound_path.h"

namespace quor::plugin {

static_assert(kKickFrames == (kWavFileBytes - kWavHeaderBytes) / 2);

std::vector<float> renderKick(const ControlPositions &positions, int hostRate)
{
    const auto sound = renderPlay(positions, kClickSeed, 0);
    constexpr std::size_t firstDataSlot = kWavHeaderBytes / 2;
    std::vector<float> samples(kKickFrames);
    for (std::size_t n = 0; n < kKickFrames; ++n)
        samples[n] = static_cast<float>(sound->image.slot(firstDataSlot + n)) / 32768.0f;
    return resample(samples, kRenderRate, hostRate);
}

} // namespace quor::plugin
