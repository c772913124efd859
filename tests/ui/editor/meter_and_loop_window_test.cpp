// The window's level meter and auto-loop, driven by its idle task and its
// 280 ms timer (ticked by hand here).
#include "play_window_fixture.h"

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
        window->onLoopTimer();
        EXPECT_EQ(playerCommands(), (Commands{"seek", "play"}));
        EXPECT_EQ(caption(), "Stop");
        EXPECT_EQ(window->playing(), 1);
    }

    // The meter sees the sound pass the limit: the loop waits, still "Stop".
    player->setPositions({kPastFollowLimit});
    runIdleTaskToItsEnd();
    player->calls.clear();
    window->onLoopTimer();
    EXPECT_EQ(playerCommands(), Commands{});
    EXPECT_EQ(caption(), "Stop");

    autoLoop()->setChecked(false);
    window->onLoopTimer();
    EXPECT_EQ(caption(), "Play");
    EXPECT_EQ(window->playing(), 0);
    EXPECT_EQ(meter(), 0);
    EXPECT_TRUE(reported.isEmpty());
}

TEST_F(PlayWindowTest, LoopWithoutAnOpenPlayerIsShownOnceAndUnchecked)
{
    pressPlay();
    autoLoop()->setChecked(true);
    player->openFails = true; // this Play fails after the last one set the flag
    pressPlay();
    ASSERT_EQ(window->playing(), 1);
    reported.clear();

    window->onLoopTimer();
    window->onLoopTimer();

    EXPECT_EQ(reported, QStringList{"No audio device open."});
    EXPECT_FALSE(autoLoop()->isChecked());
    EXPECT_EQ(caption(), "Play");
}

TEST_F(PlayWindowTest, IdleTaskRunsOnlyWhileTheMeterHasWork)
{
    EXPECT_FALSE(window->idleTaskRunning()) << "nothing has played yet";
    EXPECT_EQ(player->count("position"), 0);

    pressPlay();
    EXPECT_TRUE(window->idleTaskRunning());

    // Once the sound is let go, the bar sinks by 50 per idle call from the
    // gain, 31,000, and the task stops at 0.
    player->setPositions({kPastFollowLimit});
    runIdleTaskToItsEnd();
    EXPECT_EQ(window->playing(), 0);
    EXPECT_EQ(meter(), 0);
    EXPECT_GE(player->count("position"), 31000 / 50);

    // An idle window asks the player nothing more.
    player->calls.clear();
    for (int pass = 0; pass < 100; ++pass)
        QCoreApplication::processEvents();
    EXPECT_EQ(player->calls, Commands{});

    // The next Play wakes the task again.
    pressPlay();
    EXPECT_TRUE(window->idleTaskRunning());
}

} // namespace
