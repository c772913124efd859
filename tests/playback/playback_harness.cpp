// The player's side of the end-to-end playback check:
//   playback_harness RECORDING
// plays the known kick on the desktop's sound output and keeps the player
// open until RECORDING, a raw 16-bit recording of the output still being
// written, holds the kick's samples bit for bit; then lets the device rest
// and plays the kick at half its level the same way. Exits
// non-zero with a message on standard error when something fails.
#include "atomic_file.h"
#include "kick_wav.h"
#include "player_test_support.h"
#include "sample_image.h"
#include "sdl_wav_player.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <span>

namespace {

// Plays `wav` from a file beside the recording and waits until it is heard.
void playUntilHeard(quor::SdlWavPlayer &player, const std::filesystem::path &recording,
                    const std::vector<std::uint8_t> &wav, const char *name)
{
    const std::filesystem::path file = recording.parent_path() / name;
    quor::writeFileAtomically(file, wav);
    player.setFileName(file.string());
    player.open();
    player.play();
    std::fprintf(stderr, "playing %s\n", name);
    const std::vector<std::int16_t> sound = samplesOf(std::span(wav).subspan(quor::kWavHeaderBytes));
    const std::size_t at = waitUntilHeard(recording, sound);
    std::printf("heard %s, %zu samples, at sample %zu of the recording\n", name, sound.size(), at);
}

// The kick with every sample halved (an arithmetic shift: exact).
std::vector<std::uint8_t> halved(std::vector<std::uint8_t> wav)
{
    for (std::size_t i = quor::kWavHeaderBytes; i + 1 < wav.size(); i += 2) {
        const auto sample = static_cast<std::int16_t>(wav[i] | wav[i + 1] << 8) >> 1;
        wav[i] = static_cast<std::uint8_t>(sample);
        wav[i + 1] = static_cast<std::uint8_t>(sample >> 8);
    }
    return wav;
}

void playKick(const std::filesystem::path &recording)
{
    const std::vector<std::uint8_t> kick = renderKickWav();
    quor::SdlWavPlayer player;
    playUntilHeard(player, recording, kick, "kick.wav");
    player.rest();
    playUntilHeard(player, recording, halved(kick), "half-kick.wav");
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s RECORDING\n", argv[0]);
        return 2;
    }
    try {
        playKick(argv[1]);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "%s: %s\n", argv[0], error.what());
        return 1;
    }
    return 0;
}
