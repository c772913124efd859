// Play latency: from the start of the window's Play to the first buffer handed to
// the sound device that holds the kick's sound, through the desktop's sound
// output. Prints the median over a number of Plays (30 unless given).
//   play_latency [PLAYS]
#include "editor_window.h"
#include "first_sound_probe.h"
#include "quor_application.h"
#include "sdl_wav_player.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <vector>

int main(int argc, char **argv)
{
    QuorApplication app(argc, argv);
    const int plays = argc > 1 ? std::atoi(argv[1]) : 30;
    if (plays < 1) {
        std::fprintf(stderr, "usage: %s [PLAYS]\n", argv[0]);
        return 2;
    }
    try {
        auto player = std::make_unique<quor::SdlWavPlayer>();
        FirstSoundProbe probe(*player);
        EditorWindow window(std::move(player));
        window.show();
        // The sound starts inside the handler, at its play step; the meter's repaint follows it.
        const auto play = [&] { window.play(); };

        // The first Play also connects to the sound server.
        const FirstSoundProbe::Times first = probe.measure(play);
        std::vector<double> handler;
        std::vector<double> handlerCpu;
        std::vector<double> firstSound;
        for (int i = 0; i < plays; ++i) {
            waitForSilence();
            const FirstSoundProbe::Times times = probe.measure(play);
            handler.push_back(times.handler);
            handlerCpu.push_back(times.handlerCpu);
            firstSound.push_back(times.firstSound);
        }

        std::printf("Play latency (Play start -> first buffer with sound at the device), %d Plays:\n", plays);
        reportMilliseconds("Play to first sound", firstSound);
        reportMilliseconds("Play from start to return", handler);
        reportMilliseconds("  of which the window's thread ran", handlerCpu);
        std::printf("  %-42s %7.2f ms\n", "first Play after start-up, to first sound", first.firstSound);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "%s: %s\n", argv[0], error.what());
        return 1;
    }
    return 0;
}
