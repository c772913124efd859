// The player on SDL's dummy audio driver, an output that allows one open
// device at a time, as a bare ALSA hardware device does. Its audio thread
// takes buffers in real time and throws them away.
#include "sdl_wav_player.h"

#include "atomic_file.h"
#include "kick_wav.h"
#include "player_test_support.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

using namespace quor;

namespace {

constexpr long kKickFrames = 24978;

class SdlOneOpenOutputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto kick = scratchDir() / "kick.wav";
        quor::writeFileAtomically(kick, renderKickWav());
        player.setFileName(kick.string());
        player.onDelivery = [this](std::span<const std::uint8_t> buffer) {
            lastBufferBytes = static_cast<long>(buffer.size());
            ++deliveries;
        };
    }

    // What the window's Play does.
    void playOnce()
    {
        player.close();
        player.open();
        player.setTimeFormatBytes();
        player.play();
    }

    std::atomic<long> deliveries{0};
    std::atomic<long> lastBufferBytes{0};
    SdlWavPlayer player;
};

TEST_F(SdlOneOpenOutputTest, EveryPlayReachesTheDevice)
{
    for (const bool waitForTheEnd : {false, true}) {
        SCOPED_TRACE(waitForTheEnd ? "each sound played to its end" : "Plays in a row");
        for (int play = 0; play < 20; ++play) {
            SCOPED_TRACE(play);
            ASSERT_NO_THROW(playOnce());
            if (waitForTheEnd)
                waitForPosition(player, kKickFrames);
        }
        waitForPosition(player, kKickFrames);
    }
}

TEST_F(SdlOneOpenOutputTest, ARestingDeviceIsLetGoAndOpenedAgainForTheNextSound)
{
    using namespace std::chrono_literals;
    for (int sound = 0; sound < 3; ++sound) {
        SCOPED_TRACE(sound);
        ASSERT_NO_THROW(playOnce());
        waitForPosition(player, kKickFrames);
        player.rest();
        std::this_thread::sleep_for(100ms); // the release drains two buffers
        const long atRest = deliveries.load();
        std::this_thread::sleep_for(300ms); // over 25 buffers of any size the player asks for
        EXPECT_EQ(deliveries.load(), atRest) << "the device was fed silence";
        EXPECT_EQ(player.position(), 0);
    }
}

// A sound played once leaves with the next of short buffers; a repeating one
// is fed in longer ones. Changing between them on an output that allows one
// open device means letting the old one go first.
TEST_F(SdlOneOpenOutputTest, ASoundPlayedOnceGetsShortBuffersAndARepeatingOneLongerOnes)
{
    constexpr long kMonoFrameBytes = 2;
    for (const bool repeating : {false, true, true, false}) {
        SCOPED_TRACE(repeating ? "repeating" : "played once");
        player.setRepeating(repeating);
        ASSERT_NO_THROW(playOnce());
        waitForPosition(player, kKickFrames);
        const long frames = lastBufferBytes.load() / kMonoFrameBytes;
        if (repeating)
            EXPECT_EQ(frames, 512);
        else
            EXPECT_EQ(frames, 128) << "2.9 ms at 44,100 Hz";
    }
}

} // namespace
