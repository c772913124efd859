// Play latency: from the start of the window's Play to the first of the
// kick's sound that the desktop's sound output takes (see first_sound_probe.h). Prints the median over a number of Plays (30 unless given), then
// the Plays that come after a quiet while, once the window has let the player
// rest (the SDL device closed, or the server's stream corked) and the Play
// wakes it again. With POINTER_MS, the pointer moves
// over the window that long before the first Play, as a hand on its way to
// the button does: the player's libraries start loading then.
//   play_latency [PLAYS [POINTER_MS]]
#include "count_argument.h"
#include "editor_window.h"
#include "first_sound_probe.h"
#include "quor_application.h"

#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <vector>

namespace {
constexpr int kPlaysAfterRest = 5;
constexpr int kRest = 3000; // milliseconds: the sound, the meter and the window's quiet while
} // namespace

int main(int argc, char **argv)
{
    QuorApplication app(argc, argv);
    const int plays = countArgument(argc, argv, 30, "PLAYS");
    try {
        FirstSoundProbe probe;
        EditorWindow window(probe.windowPlayer());
        window.show();
        if (argc > 2) {
            QTest::mouseMove(window.centralWidget(), QPoint(10, 10));
            QTest::qWait(std::atoi(argv[2]));
        }
        // The sound starts inside the handler, at its play step; the meter's repaint follows it.
        const auto play = [&] { window.play(); };

        const FirstSoundProbe::Series series = probe.measureSeries(plays, play, [] {});
        std::printf("Play latency (Play start -> first sound the output takes), %d Plays:\n", plays);
        reportSeries("Play", series);

        std::vector<double> afterRest;
        for (int rested = 0; rested < kPlaysAfterRest; ++rested) {
            QTest::qWait(kRest);
            afterRest.push_back(probe.measureSeries(0, play, [] {}).firstAfterStartUp.firstSound);
        }
        reportMilliseconds("Play after the player rested, to first sound", afterRest);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "%s: %s\n", argv[0], error.what());
        return 1;
    }
    return 0;
}
