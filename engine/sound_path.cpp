/*
 * Builds one Play's sound from the positions, noise seeded by `seed`, effects only when switched
 * on.
 */
#include "sound_path.h"

#include "effects.h"
#include "random_generator.h"
#include "voice_renderer.h"

namespace quor {

std::unique_ptr<PlaySound> renderPlay(const ControlPositions &positions, std::uint32_t seed, int clickcount)
{
    auto sound = std::make_unique<PlaySound>();
    RandomGenerator random(seed);
    // Copied in first: renderVoice updates sound->clickcount in place for the next Play.
    sound->clickcount = clickcount;
    renderVoice(voiceParametersFor(positions), voiceSwitchesFor(positions), random, sound->clickcount, sound->image);
    if (positions.pitchEcho)
        pitchEcho(sound->image);
    if (positions.lowPass)
        lowPassSmooth(sound->image);
    sound->image.writeHeader();
    return sound;
}

} // namespace quor
