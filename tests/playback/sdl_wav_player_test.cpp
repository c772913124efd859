// The player on SDL's disk audio driver, which writes exactly what the player
// hands to the device into a file the test reads back.
#include "sdl_wav_player.h"

#include "atomic_file.h"
#include "kick_wav.h"
#include "player_test_support.h"
#include "sample_image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <optional>
#include <string>

using namespace quor;

namespace {

constexpr long kKickFrames = 24978;
constexpr long kKickMilliseconds = 566;

bool silent(std::int16_t sample) { return sample == 0; }

// How many whole copies of `sound` were heard one after another with nothing
// but silence around them; -1 if anything else was heard.
int copiesAmidSilence(const std::vector<std::int16_t> &heard, const std::vector<std::int16_t> &sound)
{
    int copies = 0;
    for (auto from = heard.begin();; ++copies) {
        const auto found = std::search(from, heard.end(), sound.begin(), sound.end());
        if (!std::all_of(from, found, silent))
            return -1;
        if (found == heard.end())
            return copies;
        from = found + static_cast<std::ptrdiff_t>(sound.size());
    }
}

// A WAV file image with the given format fields, optionally with a chunk of
// odd length before the data.
std::vector<std::uint8_t> wavImage(int format, int channels, int bits, const std::vector<std::uint8_t> &data,
                                   bool withData = true, bool withOtherChunk = false)
{
    std::vector<std::uint8_t> bytes;
    const auto put = [&](std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i)
            bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    };
    const auto tag = [&](const char *text) { bytes.insert(bytes.end(), text, text + 4); };
    const int frameBytes = channels * bits / 8;
    tag("RIFF");
    put(0, 4); // the player does not rely on the RIFF length
    tag("WAVE");
    tag("fmt ");
    put(16, 4);
    put(format, 2);
    put(channels, 2);
    put(44100, 4);
    put(44100 * frameBytes, 4);
    put(frameBytes, 2);
    put(bits, 2);
    if (withOtherChunk) {
        tag("LIST");
        put(3, 4);
        put(0x616263, 4); // three bytes and the pad byte
    }
    if (withData) {
        tag("data");
        put(static_cast<std::uint32_t>(data.size()), 4);
        bytes.insert(bytes.end(), data.begin(), data.end());
    }
    return bytes;
}

class SdlWavPlayerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        kickImage_ = renderKickWav();
        quor::writeFileAtomically(kickFile(), kickImage_);
    }

    static std::filesystem::path kickFile() { return scratchDir() / "kick.wav"; }
    static std::vector<std::int16_t> kickSamples() { return samplesOf(std::span(kickImage_).subspan(kWavHeaderBytes)); }

    void SetUp() override
    {
        const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        heardFile_ = scratchDir() / (test + ".raw");
        useDiskAudio(heardFile_);
        player.setFileName(kickFile().string());
    }

    // Everything the device was given. The player is replaced by a new one:
    // only a player that is gone has surely released its device, and SDL
    // written out all of the file.
    std::vector<std::int16_t> heard()
    {
        played_.emplace();
        return samplesOf(readBytes(heardFile_));
    }

    void paceDevice(int delayMs) { useDiskAudio(heardFile_, delayMs); }

private:
    static inline std::vector<std::uint8_t> kickImage_;
    std::filesystem::path heardFile_;
    std::optional<SdlWavPlayer> played_{std::in_place};

protected:
    SdlWavPlayer &player = *played_;
};

TEST_F(SdlWavPlayerTest, PlaysTheFileBitForBitAndCountsFramesInBytesFormat)
{
    std::vector<std::uint8_t> delivered; // touched by the audio thread only until the close
    player.onDelivery = [&](std::span<const std::uint8_t> buffer) {
        delivered.insert(delivered.end(), buffer.begin(), buffer.end());
    };
    player.open();
    EXPECT_EQ(player.position(), 0);
    player.play();
    waitForPosition(player, kKickMilliseconds); // milliseconds until asked for bytes
    player.setTimeFormatBytes();
    EXPECT_EQ(player.position(), kKickFrames);
    const std::vector<std::int16_t> sound = heard();
    EXPECT_EQ(copiesAmidSilence(sound, kickSamples()), 1);
    // What a measurement sees is what the device got, apart from the silence
    // a paused device plays before the start and while it closes.
    EXPECT_EQ(copiesAmidSilence(sound, samplesOf(delivered)), 1);
}

TEST_F(SdlWavPlayerTest, PlayAtTheEndRewindsAndSeekGoesBackToTheStart)
{
    player.open();
    player.setTimeFormatBytes();
    player.play();
    waitForPosition(player, kKickFrames);
    player.play();
    waitForPosition(player, kKickFrames);
    player.seekToStart();
    EXPECT_EQ(player.position(), 0) << "a seek also stops the sound";
    player.play();
    waitForPosition(player, kKickFrames);
    EXPECT_EQ(copiesAmidSilence(heard(), kickSamples()), 3);
}

TEST_F(SdlWavPlayerTest, SeekWhilePlayingRestartsTheSoundAtOnce)
{
    paceDevice(30); // slower than real time: the seek surely lands mid-sound
    player.open();
    player.setTimeFormatBytes();
    player.play();
    const long before = positionsUntil(player, [](long position) { return position > 0; }).back();
    player.seekToStart();
    player.play();
    const std::vector<long> readings = positionsUntil(player, [](long position) { return position == kKickFrames; });
    EXPECT_TRUE(std::is_sorted(readings.begin(), readings.end()));

    // Heard: silence, the kick's first k samples (k >= before), the whole
    // kick, silence.
    const std::vector<std::int16_t> kick = kickSamples();
    const std::vector<std::int16_t> sound = heard();
    const auto restart = std::find_end(sound.begin(), sound.end(), kick.begin(), kick.end());
    ASSERT_NE(restart, sound.end());
    EXPECT_TRUE(std::all_of(restart + std::ssize(kick), sound.end(), silent));
    const auto kickSoundsFrom = std::find_if_not(kick.begin(), kick.end(), silent) - kick.begin();
    const auto firstRun = (std::find_if_not(sound.begin(), restart, silent) - sound.begin()) - kickSoundsFrom;
    ASSERT_GE(firstRun, 0);
    const long k = (restart - sound.begin()) - firstRun;
    EXPECT_GE(k, before);
    ASSERT_LT(k, kKickFrames);
    EXPECT_TRUE(std::equal(sound.begin() + firstRun, restart, kick.begin()));
}

TEST_F(SdlWavPlayerTest, ClosesTwiceAndAClosedPlayerRefusesToPlayOrSeek)
{
    for (const bool wasOpened : {false, true}) {
        SCOPED_TRACE(wasOpened ? "closed after playing" : "never opened");
        if (wasOpened) {
            player.open();
            player.play();
            player.close();
            player.close();
        }
        EXPECT_EQ(player.position(), 0);
        EXPECT_NO_THROW(player.setTimeFormatBytes());
        for (void (MediaPlayer::*operation)() : {&MediaPlayer::play, &MediaPlayer::seekToStart}) {
            try {
                (player.*operation)();
                ADD_FAILURE() << "a closed player did not refuse";
            } catch (const PlayerError &error) {
                EXPECT_STREQ(error.what(), "No audio device open");
            }
        }
    }
}

TEST_F(SdlWavPlayerTest, OpenRejectsWhatItCannotPlayAndClosesTheDeviceStillOpen)
{
    const std::vector<std::uint8_t> data(400, 1);
    struct Case {
        const char *name;
        std::vector<std::uint8_t> bytes;
        std::string message;
    };
    const Case cases[] = {
        {"missing.wav", {}, "Cannot open the sound file \"NAME\": No such file or directory"},
        {"text.wav", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'}, "\"NAME\" is not a WAV file"},
        {"eight-bit.wav", wavImage(1, 1, 8, data), "\"NAME\" does not hold 16-bit PCM sound"},
        {"float.wav", wavImage(3, 1, 32, data), "\"NAME\" does not hold 16-bit PCM sound"},
        {"no-data.wav", wavImage(1, 1, 16, data, false), "\"NAME\" is not a WAV file"},
        {"no-channels.wav", wavImage(1, 0, 16, data), "\"NAME\" has 0 channels; a sound device plays 1 to 8"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = (scratchDir() / c.name).string();
        if (!c.bytes.empty())
            quor::writeFileAtomically(file, c.bytes);
        player.setFileName(kickFile().string());
        player.open();

        player.setFileName(file);
        std::string message = c.message;
        message.replace(message.find("NAME"), 4, file);
        try {
            player.open();
            ADD_FAILURE() << "opened";
        } catch (const PlayerError &error) {
            EXPECT_EQ(error.what(), message);
        }
        EXPECT_EQ(player.position(), 0);
        EXPECT_THROW(player.play(), PlayerError);
    }
}

TEST_F(SdlWavPlayerTest, PlaysStereoFilesAndSkipsChunksItDoesNotNeed)
{
    std::vector<std::uint8_t> frames;
    for (int i = 0; i < 3000; ++i) // left rises, right falls
        for (const int sample : {i * 7, -i * 5})
            frames.insert(frames.end(), {static_cast<std::uint8_t>(sample), static_cast<std::uint8_t>(sample >> 8)});
    const auto file = scratchDir() / "stereo.wav";
    quor::writeFileAtomically(file, wavImage(1, 2, 16, frames, true, true));
    player.setFileName(file.string());
    player.open();
    player.setTimeFormatBytes();
    player.play();
    waitForPosition(player, 3000);
    EXPECT_EQ(copiesAmidSilence(heard(), samplesOf(frames)), 1);
}

} // namespace

// Playing leaves the signals that ask the program to end as they were: SDL
// must not take them for an event loop of its own, where they would be lost.
TEST_F(SdlWavPlayerTest, PlayingLeavesTheTerminationSignalsAlone)
{
    const auto handlerOf = [](int signo) {
        struct sigaction action{};
        ::sigaction(signo, nullptr, &action);
        return action.sa_handler;
    };
    player.open();
    player.play();
    waitForPosition(player, kKickMilliseconds);
    for (const int signo : {SIGTERM, SIGINT})
        EXPECT_EQ(handlerOf(signo), SIG_DFL) << strsignal(signo);
}
