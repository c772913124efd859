// The player's side of the end-to-end playback check:
//   playback_harness RECORDING
// plays the known kick on the desktop's sound output and keeps the player
// open until RECORDING, a raw 16-bit recording of the output still being
// written, holds the kick's samples bit for bit. Exits non-zero with a
// message on standard error when something fails.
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

void playKick(const std::filesystem::path &recording)
{
    const std::vector<std::uint8_t> kick = renderKickWav();
    const std::filesystem::path kickFile = recording.parent_path() / "kick.wav";
    quor::writeFileAtomically(kickFile, kick);

    quor::SdlWavPlayer player;
    player.setFileName(kickFile.string());
    player.open();
    player.play();
    const std::vector<std::int16_t> sound = samplesOf(std::span(kick).subspan(quor::kWavHeaderBytes));
    const std::size_t at = waitUntilHeard(recording, sound);
    std::printf("heard the kick's %zu samples at sample %zu of the recording\n", sound.size(), at);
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
