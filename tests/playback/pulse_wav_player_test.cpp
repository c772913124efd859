// The sound server's player against a private PulseAudio server with a null
// sink (run through pulse_playback_test.sh, which records the sink):
//   pulse_wav_player_tests RECORDING [GTEST FLAGS]
// Where it must hold that the server has a whole sound before playing any
// of it, the sink is suspended first: then nothing is played while the test
// asks, however busy the machine, and nothing depends on timing. A sink that
// resumes may play a little before its monitor records again, so what is
// heard is checked on a sound played once the sink runs.
#include "audio_output_choice.h"
#include "pulse_wav_player.h"

#include "atomic_file.h"
#include "kick_wav.h"
#include "player_test_support.h"
#include "sample_image.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <regex>
#include <stdexcept>
#include <filesystem>
#include <span>
#include <string>
#include <thread>
#include <vector>

using namespace quor;

namespace {

std::filesystem::path recording;

constexpr std::size_t kKickFrames = 24978;

// Suspends the null sink while it lives: the server keeps what it is
// given and plays none of it.
class SuspendedSink {
public:
    SuspendedSink() { suspend(true); }
    ~SuspendedSink() { suspend(false); }
    SuspendedSink(const SuspendedSink &) = delete;
    SuspendedSink &operator=(const SuspendedSink &) = delete;

private:
    static void suspend(bool on)
    {
        const std::string command = std::string("pactl suspend-sink \"$PULSE_SINK\" ") + (on ? "1" : "0");
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
    }
};

// What pactl prints for `arguments`, asked of the test's server.
std::string pactl(const std::string &arguments)
{
    const std::unique_ptr<FILE, int (*)(FILE *)> output(popen(("pactl " + arguments).c_str(), "r"), pclose);
    if (!output)
        throw std::runtime_error("cannot run pactl");
    std::string text;
    char buffer[4096];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, output.get())) > 0;)
        text.append(buffer, got);
    return text;
}

// The latency the sink was asked for, in microseconds: the shortest that
// any stream on it (or recording its monitor) asks for.
long sinkConfiguredLatency()
{
    const std::string sinks = pactl("list sinks");
    std::smatch match;
    if (!std::regex_search(sinks, match, std::regex("configured ([0-9]+) usec")))
        throw std::runtime_error("pactl shows no sink latency:\n" + sinks);
    return std::stol(match[1]);
}

// Waits until the server reports the playback streams corked. The player's
// requests are served in their order, so what it asked before the cork is
// done by then. Throws if that does not happen within a generous while (a
// request lost, not a slow one).
void waitUntilCorked()
{
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    for (;;) {
        const std::string inputs = pactl("list sink-inputs");
        if (inputs.find("Corked: yes") != std::string::npos && inputs.find("Corked: no") == std::string::npos)
            return;
        if (std::chrono::steady_clock::now() > giveUp)
            throw std::runtime_error("the stream is not corked:\n" + inputs);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// Unsets an environment variable while it lives.
class UnsetVariable {
public:
    explicit UnsetVariable(const char *name) : name_(name)
    {
        if (const char *value = std::getenv(name))
            value_ = value;
        unsetenv(name);
    }
    ~UnsetVariable()
    {
        if (value_)
            setenv(name_, value_->c_str(), 1);
    }
    UnsetVariable(const UnsetVariable &) = delete;
    UnsetVariable &operator=(const UnsetVariable &) = delete;

private:
    const char *name_;
    std::optional<std::string> value_;
};

// The kick with every sample halved (an arithmetic shift: exact).
std::vector<std::uint8_t> halved(std::vector<std::uint8_t> wav)
{
    for (std::size_t i = kWavHeaderBytes; i + 1 < wav.size(); i += 2) {
        const auto sample = static_cast<std::int16_t>(wav[i] | wav[i + 1] << 8) >> 1;
        wav[i] = static_cast<std::uint8_t>(sample);
        wav[i + 1] = static_cast<std::uint8_t>(sample >> 8);
    }
    return wav;
}

class PulseWavPlayerTest : public ::testing::Test {
protected:
    // Writes `wav` beside the recording under `name` and opens it.
    void open(const std::vector<std::uint8_t> &wav, const char *name)
    {
        const std::filesystem::path file = scratchDir() / name;
        writeFileAtomically(file, wav);
        player.setFileName(file.string());
        player.open();
        player.setTimeFormatBytes();
    }

    static std::vector<std::int16_t> soundOf(const std::vector<std::uint8_t> &wav)
    {
        return samplesOf(std::span(wav).subspan(kWavHeaderBytes));
    }

    // Waits until the server has played everything it was given.
    void waitUntilPlayedOut()
    {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (player.framesQueued() > 0) {
            ASSERT_LT(std::chrono::steady_clock::now(), giveUp) << "the server does not play the sound";
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    // Plays the open sound again from its start and waits until it is heard bit for bit.
    void playUntilHeard(const std::vector<std::uint8_t> &wav)
    {
        player.seekToStart();
        player.play();
        waitUntilHeard(recording, soundOf(wav));
    }

    const std::vector<std::uint8_t> kick = renderKickWav();
    PulseWavPlayer player;
};

TEST_F(PulseWavPlayerTest, TheWholeKickIsInTheServersBufferBeforeItsFirstSampleIsPlayed)
{
    {
        const SuspendedSink suspended;
        open(kick, "kick.wav");
        player.play();
        EXPECT_EQ(player.framesQueued(), kKickFrames);
    }
    waitUntilPlayedOut();
    playUntilHeard(kick);
    // The meter follows the server's play position to the end.
    const std::vector<long> positions = positionsUntil(player, [](long at) { return at == long{kKickFrames}; });
    EXPECT_TRUE(std::is_sorted(positions.begin(), positions.end()));
}

// What AutoLoop and the next Play do: a sound started again, or another
// sound opened, replaces what the server still holds of the last one.
TEST_F(PulseWavPlayerTest, ANewStartReplacesWhatTheServerStillHolds)
{
    const std::vector<std::uint8_t> half = halved(kick);
    const std::vector<std::uint8_t> quarter = halved(half);
    {
        const SuspendedSink suspended;
        open(kick, "kick.wav");
        player.play();
        player.seekToStart();
        EXPECT_EQ(player.framesQueued(), 0u);
        player.play();
        EXPECT_EQ(player.framesQueued(), kKickFrames);
        player.restart(); // written over, not after
        EXPECT_EQ(player.framesQueued(), kKickFrames);
        open(half, "half-kick.wav");
        EXPECT_EQ(player.framesQueued(), 0u);
        player.play();
        EXPECT_EQ(player.framesQueued(), kKickFrames);
    }
    waitUntilPlayedOut();
    playUntilHeard(half);
    waitForPosition(player, kKickFrames);
    // Rested and opened again: the stream plays the same way.
    player.rest();
    EXPECT_EQ(player.position(), 0);
    open(quarter, "quarter-kick.wav");
    player.play();
    waitUntilHeard(recording, soundOf(quarter));
}

// The pace the stream sets the sink: short for a sound played once, so it
// starts quickly; slower for a repeating one, which restarts on a timer
// tick anyway. After a quiet while the window lets the player rest: its
// stream stays, corked, but no longer sets the sink's pace (the sink wakes as
// it would without it, and may suspend). The next sound wakes it and arrives
// whole.
TEST_F(PulseWavPlayerTest, TheStreamSetsTheSinksPaceOnlyWhileItIsAwake)
{
    // The player's own latency, as on a desktop, not the half second that this
    // server's clients are given (see pulse_null_sink.sh).
    const UnsetVariable ownLatency("PULSE_LATENCY_MSEC");
    const long ownPace = sinkConfiguredLatency(); // set by the recorder alone

    open(kick, "kick.wav");
    player.play();
    waitUntilHeard(recording, soundOf(kick));
    player.framesQueued(); // a round trip: what the player asked before is done
    const long singlePace = sinkConfiguredLatency();
    EXPECT_LT(singlePace, ownPace);

    player.setRepeating(true);
    open(kick, "kick.wav");
    player.framesQueued();
    EXPECT_GT(sinkConfiguredLatency(), singlePace);
    player.setRepeating(false);

    player.rest();
    waitUntilCorked();
    EXPECT_EQ(sinkConfiguredLatency(), ownPace);
    EXPECT_EQ(player.position(), 0);

    const std::vector<std::uint8_t> half = halved(kick);
    {
        const SuspendedSink suspended;
        open(half, "half-kick.wav");
        player.play();
        EXPECT_EQ(player.framesQueued(), kKickFrames);
    }
    waitUntilPlayedOut();
    playUntilHeard(half);
    EXPECT_EQ(sinkConfiguredLatency(), singlePace);
}

// The window's player takes the sound server where one answers and SDL2
// otherwise, or what the environment asks for.
TEST(AudioOutputChoiceTest, TakesTheSoundServerWhereOneAnswers)
{
    const std::string server = std::getenv("PULSE_SERVER");
    const struct {
        const char *pulseServer;
        const char *quorOutput; // nullptr: unset
        const char *sdlDriver;
        std::string chosen;
    } cases[] = {
        {server.c_str(), nullptr, "pulseaudio", "PulseAudio"},
        {server.c_str(), nullptr, nullptr, "PulseAudio"},
        {server.c_str(), "sdl", "pulseaudio", "SDL2"},
        {server.c_str(), nullptr, "dummy", "SDL2"},
        {"unix:/nonexistent/quor-no-server", nullptr, "pulseaudio", "SDL2"},
    };
    const std::filesystem::path file = scratchDir() / "kick.wav";
    writeFileAtomically(file, renderKickWav());
    for (const auto &choice : cases) {
        SCOPED_TRACE(std::string(choice.pulseServer) + " " + (choice.quorOutput ? choice.quorOutput : "-") + " " +
                     (choice.sdlDriver ? choice.sdlDriver : "-"));
        setenv("PULSE_SERVER", choice.pulseServer, 1);
        choice.quorOutput ? setenv("QUOR_AUDIO_OUTPUT", choice.quorOutput, 1) : unsetenv("QUOR_AUDIO_OUTPUT");
        choice.sdlDriver ? setenv("SDL_AUDIODRIVER", choice.sdlDriver, 1) : unsetenv("SDL_AUDIODRIVER");
        AudioOutputChoice player;
        player.setFileName(file.string());
        try {
            player.open(); // SDL may find no output of its own without the server
        } catch (const PlayerError &) {
        }
        EXPECT_EQ(player.outputName(), choice.chosen);
    }
    setenv("PULSE_SERVER", server.c_str(), 1);
}

} // namespace

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s RECORDING [GTEST FLAGS]\n", argv[0]);
        return 2;
    }
    recording = argv[1];
    return RUN_ALL_TESTS();
}
