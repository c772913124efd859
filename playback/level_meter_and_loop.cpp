#include "level_meter_and_loop.h"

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

} // namespace

LevelMeterAndLoop::LevelMeterAndLoop(MediaPlayer &player, const SampleImage &wavebuf, PlaybackControls &controls,
                                     ErrorReport reportError)
    : player_(player), wavebuf_(wavebuf), controls_(controls), reportError_(std::move(reportError))
{
}

void LevelMeterAndLoop::AppIdle()
{
    if (playing == 1) {
        player_.setTimeFormatBytes();
        meterPosition_ = player_.position();
        meterSample_ = sampleAt(wavebuf_, meterPosition_);
        // Only positive samples move the bar; raising and lowering in one call
        // lets it settle within a step of the sample.
        if (meterSample_ > 0) {
            if (controls_.meterPosition() < meterSample_)
                controls_.setMeterPosition(controls_.meterPosition() + kMeterStep);
            if (controls_.meterPosition() > meterSample_)
                controls_.setMeterPosition(controls_.meterPosition() - kMeterStep);
        }
    }
    if (playing == 0 && controls_.meterPosition() > 0)
        controls_.setMeterPosition(controls_.meterPosition() - kMeterFall);
    if (player_.position() > kFollowLimit)
        playing = 0;
}

void LevelMeterAndLoop::Timer1Timer()
{
    if (controls_.autoLoopChecked() && playing == 1) {
        try {
            player_.seekToStart();
            player_.play();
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

bool LevelMeterAndLoop::idleHasWork() const
{
    return playing == 1 || controls_.meterPosition() > 0;
}

} // namespace quor
