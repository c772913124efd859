#pragma once

#include "media_player.h"

#include <cstdint>
#include <functional>
#include <span>

namespace quor {

// A player that feeds a sound output of the desktop, as the audio module
// makes them (see audio_module.h).
class AudioOutputPlayer : public MediaPlayer {
public:
    // For measuring: called on the output's own thread with the sound as the
    // output takes it: each buffer handed to an SDL device, or the whole
    // sound when a sound server starts playing it. Set it before the first open().
    std::function<void(std::span<const std::uint8_t> sound)> onDelivery;
};

} // namespace quor
