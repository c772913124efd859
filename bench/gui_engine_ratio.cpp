// The engine's speed in a process that runs the window toolkit beside its
// speed in one that does not: calcfreq and the Play render, timed in turns in
// two processes forked from one, so that both see the same machine load.
//   gui_engine_ratio [ROUNDS]
// Run with QT_QPA_PLATFORM=offscreen where there is no display.
#include "count_argument.h"
#include "editor_window.h"
#include "pitch_tables.h"
#include "quor_application.h"
#include "sample_statistics.h"
#include "sound_path.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Round {
    double calcfreqMs;
    double renderMs;
};

volatile int sink;

Round timeEngine()
{
    static const auto tables = std::make_unique<quor::PitchTables>();
    const quor::ControlPositions positions;
    const quor::VoiceParameters parameters = quor::voiceParametersFor(positions);
    const Clock::time_point start = Clock::now();
    quor::calcfreq(parameters, *tables);
    const Clock::time_point tablesBuilt = Clock::now();
    sink = quor::renderPlay(positions, 1, 0)->image.slot(1000);
    const Clock::time_point rendered = Clock::now();
    sink = static_cast<int>(tables->freqtab1[100] * 1000);
    return {std::chrono::duration<double, std::milli>(tablesBuilt - start).count(),
            std::chrono::duration<double, std::milli>(rendered - tablesBuilt).count()};
}

// The headless side: one round per request, until the pipe closes.
[[noreturn]] void serveRounds(int requests, int results)
{
    char request;
    while (read(requests, &request, 1) == 1) {
        const Round round = timeEngine();
        if (write(results, &round, sizeof round) != sizeof round)
            break;
    }
    _exit(0);
}

} // namespace

int main(int argc, char **argv)
{
    const int rounds = countArgument(argc, argv, 101, "ROUNDS");
    int toHeadless[2], fromHeadless[2];
    if (pipe(toHeadless) != 0 || pipe(fromHeadless) != 0) {
        std::perror("pipe");
        return 1;
    }
    const pid_t headless = fork();
    if (headless < 0) {
        std::perror("fork");
        return 1;
    }
    if (headless == 0) {
        close(toHeadless[1]);
        close(fromHeadless[0]);
        serveRounds(toHeadless[0], fromHeadless[1]);
    }
    close(toHeadless[0]);
    close(fromHeadless[1]);

    // The window process: the application object and the editor window,
    // shown, that has handled its first events, as when Quor has started.
    QuorApplication app(argc, argv);
    EditorWindow window;
    window.show();
    QuorApplication::processEvents();

    std::vector<double> headlessTables, headlessRender, windowTables, windowRender;
    for (int r = 0; r < rounds; ++r) {
        Round round{};
        if (write(toHeadless[1], "r", 1) != 1 || read(fromHeadless[0], &round, sizeof round) != sizeof round) {
            std::fprintf(stderr, "%s: the headless process stopped\n", argv[0]);
            return 1;
        }
        headlessTables.push_back(round.calcfreqMs);
        headlessRender.push_back(round.renderMs);
        QuorApplication::processEvents();
        round = timeEngine();
        windowTables.push_back(round.calcfreqMs);
        windowRender.push_back(round.renderMs);
    }
    close(toHeadless[1]);
    waitpid(headless, nullptr, 0);

    std::printf("Medians of %d rounds, in turns   headless   with the GUI   ratio (goal <= 1.1)\n", rounds);
    const auto line = [](const char *what, const std::vector<double> &without, const std::vector<double> &with) {
        std::printf("  %-28s %8.3f ms  %8.3f ms   %6.2f\n", what, median(without), median(with),
                    median(with) / median(without));
    };
    line("calcfreq", headlessTables, windowTables);
    line("Play render, start-up", headlessRender, windowRender);
}
