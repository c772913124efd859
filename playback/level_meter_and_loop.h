#pragma once

#include "media_player.h"
#include "playback_controls.h"
#include "sample_image.h"

#include <functional>

namespace quor {

// The level meter that follows the sample under the play position, and the
// auto-loop that restarts the sound from its start while "AutoLoop" is
// checked. The window calls AppIdle() whenever it is idle (while
// idleHasWork()) and Timer1Timer() every 280 ms.
class LevelMeterAndLoop {
public:
    using ErrorReport = std::function<void(const PlayerError &)>;

    // reportError shows a player error that the loop's restart ran into.
    LevelMeterAndLoop(MediaPlayer &player, const SampleImage &wavebuf, PlaybackControls &controls,
                      ErrorReport reportError);

    // 1 from the end of a Play until the meter or the loop clears it.
    int playing = 0;

    void AppIdle();
    void Timer1Timer();

    // Whether AppIdle() can still change anything: the flag is set or the bar
    // has not yet sunk to 0.
    bool idleHasWork() const;

private:
    MediaPlayer &player_;
    const SampleImage &wavebuf_;
    PlaybackControls &controls_;
    ErrorReport reportError_;

    // The meter's last reading: play position and the sample found there.
    long meterPosition_ = 0;
    int meterSample_ = 0;
};

} // namespace quor
