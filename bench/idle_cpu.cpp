// The editor window's processor use: open with nothing playing, after a
// Play once the sound is over (the sound device let go), and with "AutoLoop"
// repeating the kick, for a number of seconds each (10 unless given), as a
// share of one core.
//   idle_cpu [SECONDS]
#include "editor_window.h"
#include "quor_application.h"

#include <QCheckBox>
#include <QEventLoop>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <sys/resource.h>

namespace {

using Clock = std::chrono::steady_clock;

// User and system time of all of this process's threads, the sound's included.
double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval &t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The kick, the meter's fall and the quiet while before the window lets the
// sound device go.
constexpr auto kSoundAndRest = std::chrono::milliseconds(3000);

void waitFor(std::chrono::milliseconds time)
{
    QEventLoop loop;
    QTimer::singleShot(time, &loop, &QEventLoop::quit);
    loop.exec();
}

// Runs the event loop for `seconds` and returns the processor time it took,
// in percent of one core.
double cpuPercentOver(int seconds)
{
    QEventLoop loop;
    QTimer::singleShot(std::chrono::seconds(seconds), &loop, &QEventLoop::quit);
    const double cpuBefore = cpuSeconds();
    const Clock::time_point before = Clock::now();
    loop.exec();
    const double wall = std::chrono::duration<double>(Clock::now() - before).count();
    return 100 * (cpuSeconds() - cpuBefore) / wall;
}

} // namespace

int main(int argc, char **argv)
{
    QuorApplication app(argc, argv);
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 10;
    if (seconds < 1) {
        std::fprintf(stderr, "usage: %s [SECONDS]\n", argv[0]);
        return 2;
    }
    bool failed = false;
    QuorApplication::setErrorReporter([&](const QString &text) {
        std::fprintf(stderr, "%s: %s\n", argv[0], qPrintable(text));
        failed = true;
    });
    try {
        EditorWindow window;
        window.show();
        std::printf("Window CPU, %d s each, in %% of one core:\n", seconds);
        std::printf("  %-42s %6.2f %%\n", "open, nothing playing", cpuPercentOver(seconds));

        window.play();
        waitFor(kSoundAndRest);
        std::printf("  %-42s %6.2f %%\n", "idle after a Play", cpuPercentOver(seconds));

        window.centralWidget()->findChild<QCheckBox *>(QStringLiteral("CheckBox7"))->setChecked(true);
        window.play();
        std::printf("  %-42s %6.2f %%\n", "AutoLoop repeating the kick", cpuPercentOver(seconds));
    } catch (const std::exception &error) {
        std::fprintf(stderr, "%s: %s\n", argv[0], error.what());
        return 1;
    }
    return failed ? 1 : 0;
}
