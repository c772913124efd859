#pragma once

#include "media_player.h"
#include "playback_controls.h"
#include "sample_image.h"

#include <chrono>
#include <functional>

namespace quor {

// The level meter that follows the sample under the play position, and the
// auto-loop that restarts the sound from its start while "AutoLoop" is
// checked. The window calls advance() once per display frame while
// hasWork(), and Timer1Timer() every 280 ms.
//
// The meter's rules count in idle calls: each moves the bar 200 toward a
// positive sample under the play position, or lowers it by 50 once the
// sound is let go. They were applied at every turn of an event loop that
// never slept, about 500 calls a millisecond; a frame now applies the calls
// of the time since the last one at that pace, from one reading of the
// position. So the bar still reaches the sample, or sinks to 0, within one
// frame, and the processor rests in between.
class LevelMeterAndLoop {
public:
    using ErrorReport = std::function<void(const PlayerError &)>;

    // The pace the rules were applied at when they ran at every idle turn.
    static constexpr long kIdleCallsPerMillisecond = 500;

    // reportError shows a player error that the loop's restart ran into.
    LevelMeterAndLoop(MediaPlayer &player, const SampleImage &wavebuf, PlaybackControls &controls,
                      ErrorReport reportError);

    // 1 from the end of a Play until the meter or the loop clears it.
    int playing = 0;

    // Applies `idleCalls` calls' worth of the meter's rules, all reading the
    // play position once; the same as that many calls in a row while the
    // position stands still.
    void advance(long idleCalls);
    // The calls a frame `elapsed` after the last one stands for; at least one.
    static long idleCallsIn(std::chrono::nanoseconds elapsed);

    void Timer1Timer();

    // Whether advance() can still change anything: the flag is set or the bar
    // has not yet sunk to 0.
    bool hasWork() const;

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
