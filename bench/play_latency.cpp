// Play latency: from the start of the window's Play to the first buffer handed to
// the sound device that holds the kick's sound, through the desktop's sound
// output. Prints the median over a number of Plays (30 unless given).
//   play_latency [PLAYS]
#include "editor_window.h"
#include "quor_application.h"
#include "sdl_wav_player.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <span>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Long enough for the last kick to have been handed over completely, so
// only the next Play's sound can end a wait.
constexpr auto kPauseBetweenPlays = std::chrono::milliseconds(800);
constexpr auto kGiveUp = std::chrono::seconds(10);

double milliseconds(Clock::duration duration) { return std::chrono::duration<double, std::milli>(duration).count(); }

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Milliseconds from the start of the window's Play. The sound starts inside the
// handler, at its play step; the meter's repaint follows it.
struct PlayTimes {
    double handler;    // to its return
    double firstSound; // to the first buffer with sound in it
};

class LatencyProbe {
public:
    explicit LatencyProbe(quor::SdlWavPlayer &player)
    {
        player.onDelivery = [this](std::span<const std::uint8_t> buffer) {
            if (soundAt_.load() == Clock::time_point{} &&
                std::any_of(buffer.begin(), buffer.end(), [](std::uint8_t byte) { return byte != 0; }))
                soundAt_.store(Clock::now());
        };
    }

    PlayTimes play(EditorWindow &window)
    {
        soundAt_.store(Clock::time_point{});
        const Clock::time_point start = Clock::now();
        window.play();
        const Clock::time_point returned = Clock::now();
        while (soundAt_.load() == Clock::time_point{}) {
            if (Clock::now() - start > kGiveUp)
                throw std::runtime_error("no sound reached the device");
            QCoreApplication::processEvents();
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
        return {milliseconds(returned - start), milliseconds(soundAt_.load() - start)};
    }

private:
    std::atomic<Clock::time_point> soundAt_{};
};

void waitBetweenPlays()
{
    const Clock::time_point until = Clock::now() + kPauseBetweenPlays;
    while (Clock::now() < until) {
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

void report(const char *what, const std::vector<double> &values)
{
    std::printf("  %-42s median %7.2f ms   min %7.2f ms   max %7.2f ms\n", what, median(values),
                *std::min_element(values.begin(), values.end()), *std::max_element(values.begin(), values.end()));
}

} // namespace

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
        LatencyProbe probe(*player);
        EditorWindow window(std::move(player));
        window.show();

        // The first Play also connects to the sound server.
        const PlayTimes first = probe.play(window);
        std::vector<double> handler;
        std::vector<double> firstSound;
        for (int i = 0; i < plays; ++i) {
            waitBetweenPlays();
            const PlayTimes times = probe.play(window);
            handler.push_back(times.handler);
            firstSound.push_back(times.firstSound);
        }

        std::printf("Play latency (Play start -> first buffer with sound at the device), %d Plays:\n", plays);
        report("Play to first sound", firstSound);
        report("Play from start to return", handler);
        std::printf("  %-42s %7.2f ms\n", "first Play after start-up, to first sound", first.firstSound);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "%s: %s\n", argv[0], error.what());
        return 1;
    }
    return 0;
}
