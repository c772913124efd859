#pragma once

#include "controls.h"
#include "voice_renderer.h"

#include <vector>

// Renders a kick from control positions with the same steps as Play, but
// without the effects, and returns the rendered samples 0..24,965.
inline std::vector<int> renderSamples(const quor::ControlPositions &positions, std::uint32_t seed = 1,
                                      int clickcount = 0)
{
    quor::SampleImage image;
    quor::RandomGenerator random(seed);
    quor::renderVoice(quor::voiceParametersFor(positions), quor::voiceSwitchesFor(positions), random, clickcount,
                      image);
    std::vector<int> samples(quor::kRenderedSamples);
    for (int n = 0; n < quor::kRenderedSamples; ++n)
        samples[n] = image.slot(quor::kFirstRenderedSlot + n);
    return samples;
}
