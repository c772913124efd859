/*
 * Mixes up to four kick voices into each block. start() makes every sounding voice fade, then
 * gives the new note a free slot or, if none is free, the voice nearest silence. mixInto() adds
 * each active voice's samples, scaled by its gain and fade ramp. A voice ends when its buffer runs
 * out or its fade reaches zero.
 */
#include "kick_voices.h"

#include <algorithm>

namespace quor::plugin {

void KickVoices::start(std::span<const float> kick, int source, float gain)
{
    // Only voices that are not yet fading start a fade, so an older note's ramp keeps its place.
    for (Voice &voice : voices_)
        if (voice.active() && voice.fadeLeft < 0)
            voice.fadeLeft = fadeFrames_;
    voiceToStart() = Voice{kick, source, 0, gain, -1};
}

KickVoices::Voice &KickVoices::voiceToStart()
{
    const auto idle = std::find_if(voices_.begin(), voices_.end(), [](const Voice &v) { return !v.active(); });
    if (idle != voices_.end())
        return *idle;
    // All busy, so all are fading: the closest to silence is cut.
    return *std::min_element(voices_.begin(), voices_.end(),
                             [](const Voice &a, const Voice &b) { return a.fadeLeft < b.fadeLeft; });
}

void KickVoices::mixVoiceInto(Voice &voice, float *out, std::uint32_t frames) const
{
    const float fadeStep = 1.0f / static_cast<float>(fadeFrames_);
    // With fadeFrames 4, a cut voice plays at 4/4, 3/4, 2/4 and 1/4 of its gain and is cleared on
    // the next frame.
    for (std::uint32_t n = 0; n < frames && voice.active(); ++n) {
        float gain = voice.gain;
        if (voice.fadeLeft == 0) {
            voice = Voice{};
            break;
        }
        if (voice.fadeLeft > 0)
            gain *= static_cast<float>(voice.fadeLeft--) * fadeStep;
        // The position only advances while the voice is active(), so reads stay inside the kick
        // buffer.
        out[n] += voice.kick[voice.position++] * gain;
    }
}

void KickVoices::mixInto(float *out, std::uint32_t frames)
{
    for (Voice &voice : voices_)
        if (voice.active())
            mixVoiceInto(voice, out, frames);
}

bool KickVoices::uses(int source) const
{
    return std::any_of(voices_.begin(), voices_.end(),
                       [source](const Voice &v) { return v.active() && v.source == source; });
}

// Default voices have an empty buffer, so none is active afterwards.
void KickVoices::stopAll() { voices_.fill(Voice{}); }

} // namespace quor::plugin
