#include "kick_wav.h"

#include "sound_path.h"

#include <memory>

std::vector<std::uint8_t> renderKickWav()
{
    constexpr std::uint32_t kSeed = 20240601;
    const auto state = std::make_unique<quor::EngineState>(); // too big for the stack
    quor::renderPlaySound(*state, quor::ControlPositions{}, kSeed);
    const auto image = state->wavebuf.fileImage();
    return {image.begin(), image.end()};
}
