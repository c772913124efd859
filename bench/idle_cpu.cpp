// The editor window's processor use: open with nothing playing, after a
// Play once the sound is over (the sound device let go), and with "AutoLoop"
// repeating the kick, for a number of seconds each (10 unless given), as a
// share of one core, split into the window's own thread and the others (the
// sound output's, and any Qt starts to share out large fills).
//   idle_cpu [SECONDS]
#include "editor_window.h"
#include "quor_application.h"

#include <QCheckBox>
#include <QEventLoop>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <exception>

namespace {

using Clock = std::chrono::steady_clock;

double cpuSeconds(clockid_t clock)
{
    timespec time{};
    clock_gettime(clock, &time);
    return static_cast<double>(time.tv_sec) + time.tv_nsec / 1e9;
}

// Processor time of the whole process, the sound's threads included, and of
// the calling thread, which runs the window.
struct CpuTimes {
    double process;
    double window;
};

// The process's span is read around the thread's, so the other threads'
// share never comes out below 0.
CpuTimes cpuTimesAtStart()
{
    const double process = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
    return {process, cpuSeconds(CLOCK_THREAD_CPUTIME_ID)};
}

CpuTimes cpuTimesAtEnd()
{
    const double window = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
    return {cpuSeconds(CLOCK_PROCESS_CPUTIME_ID), window};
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

// Runs the event loop for `seconds` and prints the processor time it took,
// in percent of one core.
void printCpuOver(int seconds, const char *what)
{
    QEventLoop loop;
    QTimer::singleShot(std::chrono::seconds(seconds), &loop, &QEventLoop::quit);
    const CpuTimes before = cpuTimesAtStart();
    const Clock::time_point start = Clock::now();
    loop.exec();
    const CpuTimes after = cpuTimesAtEnd();
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();
    const double process = 100 * (after.process - before.process) / wall;
    const double window = 100 * (after.window - before.window) / wall;
    std::printf("  %-34s %6.2f %%   window's thread %5.2f %%, other threads %5.2f %%\n", what, process, window,
                process - window);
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
        printCpuOver(seconds, "open, nothing playing");

        window.play();
        waitFor(kSoundAndRest);
        printCpuOver(seconds, "idle after a Play");

        window.centralWidget()->findChild<QCheckBox *>(QStringLiteral("CheckBox7"))->setChecked(true);
        window.play();
        printCpuOver(seconds, "AutoLoop repeating the kick");
    } catch (const std::exception &error) {
        std::fprintf(stderr, "%s: %s\n", argv[0], error.what());
        return 1;
    }
    return failed ? 1 : 0;
}
