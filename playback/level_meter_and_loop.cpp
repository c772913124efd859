#include "level_meter_and_loop.h"

#include <algorithm>
#include <utility>

namespace quor {
namespace {

constexpr int kMeterStep = 200;      // per idle call while following the sound
constexpr int kMeterFall = 50;       // per idle call once the sound is left alone
constexpr long kFollowLimit = 23000; // position past which the meter lets go

// The sample at a play position read as a byte offset into the image, header
// included. Positions past the image read as silence.
int sampleAt(const SampleImage &wavebuf, long position)
{
    const long lastByte = position | 1;
    if (lastByte < 0 || lastByte >= static_cast<long>(kImageBytes))
        return 0;
    return wavebuf.slot(static_cast<std::size_t>(lastByte / 2));
}

int clampToBar(long position) { return static_cast<int>(std::clamp(position, 0L, long{PlaybackControls::kMeterMax})); }

// `calls` idle calls following a positive sample. Each raises the bar a step
// when it is below and then lowers it a step when it is above, so the bar
// settles within a step below the sample, and stays there, after at most
// one call per step of the bar's range.
int followSample(int bar, int sample, long calls)
{
    for (long call = 0; call < calls; ++call) {
        int next = bar;
        if (next < sample)
            next = clampToBar(next + kMeterStep);
        if (next > sample)
            next = clampToBar(next - kMeterStep);
        if (next == bar)
            break;
        bar = next;
    }
    return bar;
}

} // namespace

LevelMeterAndLoop::LevelMeterAndLoop(MediaPlayer &player, const SampleImage &wavebuf, PlaybackControls &controls,
                                     ErrorReport reportError)
    : player_(player), wavebuf_(wavebuf), controls_(controls), reportError_(std::move(reportError))
{
}

void LevelMeterAndLoop::advance(long idleCalls)
{
    int bar = controls_.meterPosition();
    long fallingCalls = idleCalls;
    if (playing == 1 && idleCalls > 0) {
        player_.setTimeFormatBytes();
        meterPosition_ = player_.position();
        meterSample_ = sampleAt(wavebuf_, meterPosition_);
        // Past the limit the first call still follows, and lets go at its end.
        const long followingCalls = meterPosition_ > kFollowLimit ? 1 : idleCalls;
        // Only positive samples move the bar.
        if (meterSample_ > 0)
            bar = followSample(bar, meterSample_, followingCalls);
        fallingCalls -= followingCalls;
        if (meterPosition_ > kFollowLimit)
            playing = 0;
    }
    if (playing == 0 && fallingCalls > 0)
        bar = clampToBar(bar - kMeterFall * fallingCalls);
    if (bar != controls_.meterPosition())
        controls_.setMeterPosition(bar);
}

long LevelMeterAndLoop::idleCallsIn(std::chrono::nanoseconds elapsed)
{
    const long microseconds = std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count();
    return std::max(1L, microseconds * kIdleCallsPerMillisecond / 1000);
}

void LevelMeterAndLoop::Timer1Timer()
{
    if (controls_.autoLoopChecked() && playing == 1) {
        try {
            player_.restart();
        } catch (const PlayerError &error) {
            // Nothing to restart (the last open failed): say so once and stop
            // looping rather than failing again at every tick.
            controls_.setAutoLoopChecked(false);
            reportError_(error);
            return;
        }
        controls_.setPlayCaption(kStopCaption);
    }
    if (controls_.playCaption() == kStopCaption && !controls_.autoLoopChecked()) {
        controls_.setPlayCaption(kPlayCaption);
        controls_.setMeterPosition(0);
        playing = 0;
    }
}

bool LevelMeterAndLoop::hasWork() const
{
    return playing == 1 || controls_.meterPosition() > 0;
}

} // namespace quor
