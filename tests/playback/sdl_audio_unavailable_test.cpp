// The player where no audio backend works: the process starts with an SDL
// audio driver that does not exist, and ALSA gets an empty configuration, so
// it has no devices on any machine. Each test names the backend it wants
// through SDL's driver hint.
#include "sdl_wav_player.h"

#include "atomic_file.h"
#include "kick_wav.h"
#include "player_test_support.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using namespace quor;

namespace {

class SdlAudioUnavailableTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ::setenv("ALSA_CONFIG_PATH", "/dev/null", 1); }

    void SetUp() override
    {
        const auto kick = scratchDir() / "kick.wav";
        quor::writeFileAtomically(kick, renderKickWav());
        player.setFileName(kick.string());
    }
    void TearDown() override { SDL_ResetHint(SDL_HINT_AUDIODRIVER); }

    static void chooseBackend(const char *driver)
    {
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
    }

    std::string openError()
    {
        try {
            player.open();
        } catch (const PlayerError &error) {
            return error.what();
        }
        return "opened";
    }

    SdlWavPlayer player;
};

TEST_F(SdlAudioUnavailableTest, OpenFailsWithSdlsReason)
{
    struct Case {
        const char *driver;
        std::string message;
    };
    const Case cases[] = {
        {"nonexistent", "No audio output device is available: Audio target 'nonexistent' not available"},
        {"alsa", "No audio output device is available: ALSA: Couldn't open audio device: No such file or directory"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.driver);
        chooseBackend(c.driver);
        EXPECT_EQ(openError(), c.message);
        EXPECT_THROW(player.play(), PlayerError) << "no device was left open";
    }
}

TEST_F(SdlAudioUnavailableTest, ADeviceThatAppearsLaterIsUsedWithoutRestarting)
{
    for (const char *driver : {"nonexistent", "alsa"}) {
        SCOPED_TRACE(driver);
        SdlWavPlayer fresh;
        fresh.setFileName((scratchDir() / "kick.wav").string());
        chooseBackend(driver);
        EXPECT_THROW(fresh.open(), PlayerError);

        useDiskAudio(scratchDir() / "heard.raw");
        chooseBackend("disk");
        fresh.open();
        fresh.setTimeFormatBytes();
        fresh.play();
        waitForPosition(fresh, 24978);
    }
}

} // namespace
