/*
 * Renders a sound from default control positions and a fixed seed, returning its WAV image bytes.
 */
#include "kick_wav.h"

#include "sound_path.h"

#include <memory>

std::vector<std::uint8_t> renderKickWav()
{
    constexpr std::uint32_t kSeed = 20240601;
    const auto sound = quor::renderPlay(quor::ControlPositions{}, kSeed, 0);
    const auto image = sound->image.fileImage();
    return {image.begin(), image.end()};
}
