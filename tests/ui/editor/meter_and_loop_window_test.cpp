// The window's level meter and auto-loop, driven by its frame timer and its
// 280 ms timer (ticked by hand here).
#include "desktop_sound_of.h"
#include "play_window_fixture.h"

#include <QElapsedTimer>

namespace {

using Commands = std::vector<std::string>;

TEST_F(PlayWindowTest, LoopTicksRestartTheSoundUntilTheMeterLetsItGoAndEndOnceUnchecked)
{
    EXPECT_EQ(timer1()->interval(), 280);
    autoLoop()->setChecked(true);
    pressPlay();
    EXPECT_EQ(caption(), "Play") << "until the first tick";

    for (int tick = 1; tick <= 2; ++tick) {
        SCOPED_TRACE(tick);
        player->calls.clear();
        desktopSoundOf(*window).onLoopTimer();
        EXPECT_EQ(playerCommands(), (Commands{"seek", "play"}));
        EXPECT_EQ(caption(), "Stop");
        EXPECT_EQ(desktopSoundOf(*window).playing(), 1);
    }

    // The meter sees the sound pass the limit: the loop waits, still "Stop".
    player->setPositions({kPastFollowLimit});
    runMeterToItsEnd();
    player->calls.clear();
    desktopSoundOf(*window).onLoopTimer();
    EXPECT_EQ(playerCommands(), Commands{});
    EXPECT_EQ(caption(), "Stop");

    autoLoop()->setChecked(false);
    desktopSoundOf(*window).onLoopTimer();
    EXPECT_EQ(caption(), "Play");
    EXPECT_EQ(desktopSoundOf(*window).playing(), 0);
    EXPECT_EQ(meter(), 0);
    EXPECT_TRUE(reported.isEmpty());
}

TEST_F(PlayWindowTest, LoopWithoutAnOpenPlayerIsShownOnceAndUnchecked)
{
    pressPlay();
    autoLoop()->setChecked(true);
    player->openFails = true; // this Play fails after the last one set the flag
    pressPlay();
    ASSERT_EQ(desktopSoundOf(*window).playing(), 1);
    reported.clear();

    desktopSoundOf(*window).onLoopTimer();
    desktopSoundOf(*window).onLoopTimer();

    EXPECT_EQ(reported, QStringList{"No audio device open."});
    EXPECT_FALSE(autoLoop()->isChecked());
    EXPECT_EQ(caption(), "Play");
}

TEST_F(PlayWindowTest, MeterMovesOncePerFrameAndOnlyWhileItHasWork)
{
    EXPECT_FALSE(desktopSoundOf(*window).meterRunning()) << "nothing has played yet";
    EXPECT_EQ(player->count("position"), 0);

    pressPlay();
    EXPECT_TRUE(desktopSoundOf(*window).meterRunning());
    EXPECT_EQ(meter(), 31000) << "the gain, set by Play";

    // While the sound plays, each frame reads the position once.
    QElapsedTimer waited;
    waited.start();
    QTest::qWait(5 * kMeterFrameMs);
    EXPECT_TRUE(desktopSoundOf(*window).meterRunning());
    EXPECT_GE(player->count("position"), 1);
    EXPECT_LE(player->count("position"), waited.elapsed() / kMeterFrameMs + 1)
        << "the meter moves faster than the display shows";

    // Once the sound is let go, the bar drops from the gain to 0 and the
    // frames stop.
    player->setPositions({kPastFollowLimit});
    runMeterToItsEnd();
    EXPECT_EQ(desktopSoundOf(*window).playing(), 0);
    EXPECT_EQ(meter(), 0);

    // An idle window asks the player nothing more.
    player->calls.clear();
    QTest::qWait(3 * kMeterFrameMs);
    EXPECT_EQ(player->calls, Commands{});

    // The next Play starts the frames again.
    pressPlay();
    EXPECT_TRUE(desktopSoundOf(*window).meterRunning());
}

} // namespace
