/*
 * Drives LevelMeterAndLoop with a fake media player and fake controls. The tests pin down how each
 * idle call moves the meter bar toward the sample under the play position and when the meter stops
 * following the sound. They also cover how the timer tick restarts or ends an AutoLoop. advance(n)
 * stands for n idle calls in one frame and reads the player once per frame; it is checked against
 * the same calls made one by one. ClockedPlayer ties positions to simulated milliseconds, so the
 * loop and frame-by-frame tests replay seconds of frames and ticks.
 */
#include "level_meter_and_loop.h"

#include "fake_media_player.h"
#include "fake_playback_controls.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace quor;

namespace {

class LevelMeterAndLoopTest : public ::testing::Test {
protected:
    // With the device open, a tick's restart gets through to seek and play; the restart test
    // closes it to reach the error path.
    LevelMeterAndLoopTest() { player.deviceOpen = true; } // a Play has opened it

    FakeMediaPlayer player;
    SampleImage wavebuf;
    FakeControls controls;
    std::vector<std::string> reported;
    // Declared last so the player, image, controls and the reported list it captures exist before
    // it is built; the callback records each error's message.
    LevelMeterAndLoop meter{player, wavebuf, controls, [this](const PlayerError &e) { reported.push_back(e.what()); }};
};

TEST_F(LevelMeterAndLoopTest, EachCallStepsTowardPositiveSamplesAndLetsGoPast23000)
{
    struct Case {
        const char *what;
        int playing;
        int bar;
        long position;
        int sample; // stored in the slot under the position
        int barAfter;
        int playingAfter;
    };
    // A call first raises the bar 200 toward a higher sample, then lowers it 200 if it now stands
    // above. So 900 under 1000 goes to 1100 and back to 900. Calls while not playing sink the bar
    // 50 instead.
    const Case cases[] = {
        {"raises a step toward a louder sample", 1, 1000, 2000, 5000, 1200, 1},
        {"lowers a step toward a softer sample", 1, 5000, 2000, 1000, 4800, 1},
        {"raises, then lowers again when the step overshoots", 1, 900, 2000, 1000, 900, 1},
        {"holds at the sample", 1, 1000, 2000, 1000, 1000, 1},
        {"an odd position reads the slot of the even one below", 1, 1000, 2001, 5000, 1200, 1},
        {"ignores negative samples", 1, 5000, 2000, -8000, 5000, 1},
        {"ignores silence", 1, 5000, 2000, 0, 5000, 1},
        {"stops at the top of the bar", 1, 31900, 2000, 32767, 32000, 1},
        {"follows at the limit itself", 1, 1000, 23000, 5000, 1200, 1},
        {"follows once more, then lets go past the limit", 1, 1000, 23002, 5000, 1200, 0},
        {"past the image reads silence", 1, 1000, 200000, 0, 1000, 0},
        {"sinks by 50 when not playing", 0, 120, 2000, 5000, 70, 0},
        {"sinks no lower than 0", 0, 30, 2000, 5000, 0, 0},
        {"stays at 0", 0, 0, 2000, 5000, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        SampleImage image;
        // Positions past the image set no slot, so the meter reads zero there, as silence.
        if (c.position / 2 < static_cast<long>(kImageBytes / 2))
            image.setSlot(static_cast<std::size_t>(c.position / 2), c.sample);
        wavebuf = image;
        player.setPositions({c.position});
        meter.playing = c.playing;
        controls.meter = c.bar;

        meter.advance(1);

        EXPECT_EQ(controls.meter, c.barAfter);
        EXPECT_EQ(meter.playing, c.playingAfter);
    }
}

TEST_F(LevelMeterAndLoopTest, PositionIsAnOffsetIntoTheImageHeaderIncluded)
{
    wavebuf.writeHeader(); // slot 0 holds "RI", a positive sample
    meter.playing = 1;
    player.setPositions({0});
    meter.advance(1);
    // One call from 0 toward a positive sample raises the bar a single step of 200.
    EXPECT_EQ(controls.meter, 200);
}

TEST_F(LevelMeterAndLoopTest, AFrameReadsThePositionOnceInBytesAndOnlyWhileFollowing)
{
    wavebuf.setSlot(50, 5000);
    meter.playing = 1;
    player.setPositions({100, 23001});
    // Eight thousand calls at 200 a step: 25 reach 5000 and the rest hold there.
    meter.advance(8000);
    EXPECT_EQ(player.calls, (std::vector<std::string>{"bytes", "position"}));
    EXPECT_EQ(controls.meter, 5000) << "the reading moves the meter up to the sample";
    EXPECT_EQ(meter.playing, 1);

    player.calls.clear();
    // 23001 is past the limit, so following ends; 5000 sinking 50 a call reaches 0 within 100 of
    // the 8000 calls.
    meter.advance(8000);
    EXPECT_EQ(player.calls, (std::vector<std::string>{"bytes", "position"}));
    EXPECT_EQ(meter.playing, 0) << "the second reading ends the following";
    EXPECT_EQ(controls.meter, 0) << "and the other calls of the frame take the bar down";

    player.calls.clear();
    // No longer following, the frame asks the player nothing.
    meter.advance(8000);
    EXPECT_TRUE(player.calls.empty());
}

// One frame standing for many idle calls leaves the bar and the flag exactly
// where that many calls in a row would, while the position stands still.
TEST_F(LevelMeterAndLoopTest, ManyCallsInOneFrameEqualTheSameCallsOneByOne)
{
    struct Case {
        int playing;
        int bar;
        long position;
        int sample;
    };
    const Case cases[] = {
        {1, 0, 2000, 31999},   {1, 0, 2000, 32767},  {1, 31000, 2000, 100}, {1, 5000, 2000, 5000},
        {1, 5000, 2000, 4950}, {1, 5000, 2000, -50}, {1, 7000, 23002, 9000}, {1, 7000, 23002, 0},
        {1, 32000, 23002, 1},  {0, 31000, 2000, 5000}, {0, 49, 2000, 5000},
    };
    // 159 to 161 bracket the 160 steps of 200 that take a bar from 0 to the 32000 top, and 621
    // passes the 620 sinks of 50 that take 31000 to 0.
    for (const long calls : {1L, 2L, 3L, 7L, 159L, 160L, 161L, 621L, 8000L}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(::testing::Message() << calls << " calls, bar " << c.bar << ", sample " << c.sample
                                              << ", position " << c.position << ", playing " << c.playing);
            wavebuf.setSlot(static_cast<std::size_t>(c.position / 2), c.sample);
            player.setPositions({c.position});

            FakeControls oneByOne;
            oneByOne.meter = c.bar;
            // A second meter on the same player and image but its own controls, stepped one call
            // at a time, gives the expected bar and flag.
            LevelMeterAndLoop stepper(player, wavebuf, oneByOne, [](const PlayerError &) {});
            stepper.playing = c.playing;
            for (long call = 0; call < calls; ++call)
                stepper.advance(1);

            controls.meter = c.bar;
            meter.playing = c.playing;
            meter.advance(calls);

            EXPECT_EQ(controls.meter, oneByOne.meter);
            EXPECT_EQ(meter.playing, stepper.playing);
        }
    }
}

TEST(LevelMeterFrames, StandForTheIdleCallsOfTheirTimeAndAtLeastOne)
{
    using namespace std::chrono_literals;
    // 500 calls per millisecond: 16 ms is 8000, and a span too short for a whole call still gets
    // one.
    EXPECT_EQ(LevelMeterAndLoop::idleCallsIn(16ms), 8000);
    EXPECT_EQ(LevelMeterAndLoop::idleCallsIn(1ms), 500);
    EXPECT_EQ(LevelMeterAndLoop::idleCallsIn(0ms), 1);
    EXPECT_EQ(LevelMeterAndLoop::idleCallsIn(1us), 1);
}

TEST_F(LevelMeterAndLoopTest, TimerTickRestartsWhileLoopingAndEndsTheLoopOnceUnchecked)
{
    struct Case {
        const char *what;
        bool autoLoop;
        int playing;
        std::string_view caption;
        std::vector<std::string> calls;
        std::string_view captionAfter;
        int barAfter;
        int playingAfter;
    };
    // With the flag off, a Stop caption marks a loop that was running: it is ended, the caption
    // reset and the bar dropped to 0. A Play caption with the flag off is a single play and stays
    // untouched.
    const Case cases[] = {
        {"restarts from the start while the flag is set", true, 1, kPlayCaption, {"seek", "play"}, kStopCaption, 5000,
         1},
        {"waits with Stop once the meter has let go", true, 0, kStopCaption, {}, kStopCaption, 5000, 0},
        {"unchecking ends the loop", false, 1, kStopCaption, {}, kPlayCaption, 0, 0},
        {"leaves a single play alone", false, 1, kPlayCaption, {}, kPlayCaption, 5000, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        player.calls.clear();
        controls.autoLoop = c.autoLoop;
        controls.caption = c.caption;
        controls.meter = 5000;
        meter.playing = c.playing;

        meter.Timer1Timer();

        EXPECT_EQ(player.calls, c.calls);
        EXPECT_EQ(controls.caption, c.captionAfter);
        EXPECT_EQ(controls.meter, c.barAfter);
        EXPECT_EQ(meter.playing, c.playingAfter);
        EXPECT_EQ(controls.autoLoop, c.autoLoop);
    }
    EXPECT_TRUE(reported.empty());
}

TEST_F(LevelMeterAndLoopTest, RestartWithoutAPlayerIsReportedOnceAndStopsTheLoop)
{
    player.deviceOpen = false; // the last Play's open failed after an earlier Play set the flag
    meter.playing = 1;
    controls.autoLoop = true;
    controls.meter = 5000;

    // The first tick reaches seek, finds no device, reports it and unchecks AutoLoop; with the box
    // unchecked the second tick tries nothing, so one report remains.
    meter.Timer1Timer();
    meter.Timer1Timer();

    EXPECT_EQ(reported, (std::vector<std::string>{"No audio device open"}));
    EXPECT_FALSE(controls.autoLoop);
    EXPECT_EQ(controls.caption, kPlayCaption);
    EXPECT_EQ(player.calls, (std::vector<std::string>{"seek"})) << "the second tick no longer tries";
}

TEST_F(LevelMeterAndLoopTest, HasWorkWhileFlagSetOrBarAboveZero)
{
    struct Case {
        int playing;
        int bar;
        bool work;
    };
    // A bar still sinking above 0 keeps frames coming even after following has ended.
    for (const Case &c : {Case{1, 0, true}, Case{0, 50, true}, Case{0, 0, false}}) {
        meter.playing = c.playing;
        controls.meter = c.bar;
        EXPECT_EQ(meter.hasWork(), c.work) << c.playing << ' ' << c.bar;
    }
}

// A player whose position grows with a simulated clock from its last restart.
class ClockedPlayer : public FakeMediaPlayer {
public:
    explicit ClockedPlayer(long perSecond) : perSecond_(perSecond) { deviceOpen = true; }
    void advanceTo(long ms) { nowMs_ = ms; }
    void seekToStart() override
    {
        FakeMediaPlayer::seekToStart();
        startMs_ = nowMs_;
    }
    // Elapsed simulated milliseconds times the rate, capped at the sound's end of 24978.
    long position() override { return std::min((nowMs_ - startMs_) * perSecond_ / 1000, kSoundLength); }

private:
    static constexpr long kSoundLength = 24978;
    long perSecond_;
    long nowMs_ = 0;
    long startMs_ = 0;
};

constexpr long kFrameMs = 16;

// Runs a looped sound for two seconds (a frame every 16 ms, a tick every
// 280 ms) and returns how many ticks restarted it.
int loopRestarts(long positionsPerSecond)
{
    ClockedPlayer player(positionsPerSecond);
    SampleImage wavebuf;
    FakeControls controls;
    LevelMeterAndLoop meter(player, wavebuf, controls, [](const PlayerError &) {});
    controls.autoLoop = true;
    meter.playing = 1; // a Play has just started the sound
    // Millisecond steps up to 2000: a frame on every multiple of 16 while the meter has work, a
    // tick on every multiple of 280, seven ticks in all.
    for (long ms = 1; ms <= 2000; ++ms) {
        player.advanceTo(ms);
        if (ms % kFrameMs == 0 && meter.hasWork())
            meter.advance(LevelMeterAndLoop::idleCallsIn(std::chrono::milliseconds(kFrameMs)));
        if (ms % 280 == 0)
            meter.Timer1Timer();
    }
    return static_cast<int>(player.count("play"));
}

TEST(AutoLoop, RepeatsAtEveryTickOnlyWhileThePositionStaysBelowTheLimitBetweenTicks)
{
    EXPECT_EQ(loopRestarts(44100), 7) << "frames: 12,348 per tick, below 23,000";
    EXPECT_EQ(loopRestarts(88200), 0) << "bytes: past 23,000 after 261 ms, before the first tick";
}

} // namespace

namespace {

// A single Play watched frame by frame: the bar shows the sample under the
// play position at every frame, holds over silence and negative samples,
// and drops to 0 in the frame after the sound is let go; then the frames stop.
TEST(LevelMeterOverTime, ShowsTheSampleUnderThePositionAtEveryFrameAndDropsOnceLetGo)
{
    ClockedPlayer player(44100);
    SampleImage wavebuf;
    // Positions count frames read as bytes: slot n lies under positions 2n and 2n + 1.
    for (std::size_t slot = 0; slot < kImageBytes / 2; ++slot)
        wavebuf.setSlot(slot, slot < 6000 ? 24000 : slot < 9000 ? 6000 : -3000);
    FakeControls controls;
    LevelMeterAndLoop meter(player, wavebuf, controls, [](const PlayerError &) {});
    meter.playing = 1;
    controls.meter = 31000; // the gain, set by Play

    int frames = 0;
    // Each frame moves the clock 16 ms, reads the position the meter will see, then runs one
    // frame; the loop ends once hasWork turns false.
    for (long ms = kFrameMs; meter.hasWork(); ms += kFrameMs, ++frames) {
        ASSERT_LT(ms, 2000) << "the meter never came to rest";
        player.advanceTo(ms);
        const long position = player.position();
        meter.advance(LevelMeterAndLoop::idleCallsIn(std::chrono::milliseconds(kFrameMs)));
        SCOPED_TRACE(position);
        // Slots below 6000 hold 24000, up to 8999 hold 6000, the rest -3000; twice the slot gives
        // the position bounds 12000 and 18000.
        if (position < 12000)
            EXPECT_EQ(controls.meter, 24000);
        else if (position < 18000)
            EXPECT_EQ(controls.meter, 6000);
        else if (position <= 23000)
            EXPECT_EQ(controls.meter, 6000) << "holds over negative samples";
        else
            EXPECT_EQ(controls.meter, 0);
    }
    // 23,000 positions at 44,100 a second take 522 ms: 33 frames.
    EXPECT_EQ(frames, 33);
    // Frame 33 at 528 ms reads 23284, lets go, and sinks the 6000 bar to 0 in 120 of its 8000
    // calls, leaving no work.
    EXPECT_EQ(meter.playing, 0);
}

} // namespace
