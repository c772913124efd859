#pragma once

#include "media_player.h"

#include <cstddef>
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

protected:
    // position() of `frames` played at `rate`: in "bytes" format the frame
    // count as it is (the level meter reads it as a byte offset, and counting
    // frames keeps a restarted sound below the meter's stop threshold until
    // the next auto-loop tick), milliseconds otherwise.
    static long positionOf(std::size_t frames, bool countsBytes, int rate)
    {
        if (countsBytes)
            return static_cast<long>(frames);
        return static_cast<long>(frames * 1000 / static_cast<std::size_t>(rate));
    }
};

} // namespace quor
