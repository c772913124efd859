/*
 * Measures how long an action takes to make sound reach the output. windowPlayer builds the player
 * for the editor window and hooks its delivery callback, which records the first non-silent buffer
 * and the time it arrived. measure clears that time, runs the action, then turns the event loop
 * until the callback sets the time again. measureSeries keeps the first measurement apart as the
 * one after start-up, then repeats with silence in between. reportSeries prints the median,
 * minimum and maximum of each series.
 */
#include "first_sound_probe.h"

#include "on_demand_player.h"
#include "sample_statistics.h"
#include "audio_output_player.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <thread>

#include <time.h>

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kSilenceBetweenSounds = std::chrono::milliseconds(800);
constexpr auto kGiveUp = std::chrono::seconds(10);

double milliseconds(Clock::duration duration) { return std::chrono::duration<double, std::milli>(duration).count(); }

// CPU time of the calling thread only, in milliseconds; measure uses it to separate the thread's
// own work from wall time.
double threadCpuMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Turns the event loop long enough for the last kick to have been handed over
// completely, so only the next sound can end a wait.
void waitForSilence()
{
    const Clock::time_point until = Clock::now() + kSilenceBetweenSounds;
    while (Clock::now() < until) {
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

} // namespace

std::unique_ptr<quor::MediaPlayer> FirstSoundProbe::windowPlayer()
{
    return std::make_unique<OnDemandPlayer>(onDemandModulePath(quor::kAudioModule), [this](quor::AudioOutputPlayer &player) {
        player.onDelivery = [this](std::span<const std::uint8_t> buffer) {
            // A default time_point means "not yet". Only the first buffer with a non-zero byte is
            // kept; later buffers leave the record alone until measure resets soundAt_.
            if (soundAt_.load() == Clock::time_point{} &&
                std::any_of(buffer.begin(), buffer.end(), [](std::uint8_t byte) { return byte != 0; })) {
                firstSound_.assign(buffer.begin(), buffer.end());
                soundAt_.store(Clock::now());
            }
        };
    });
}

FirstSoundProbe::Times FirstSoundProbe::measure(const std::function<void()> &action)
{
    // Resetting to the default value re-arms the delivery callback for this action.
    soundAt_.store(Clock::time_point{});
    const double startCpu = threadCpuMilliseconds();
    const Clock::time_point start = Clock::now();
    action();
    const Clock::time_point returned = Clock::now();
    const double handlerCpu = threadCpuMilliseconds() - startCpu;
    // Polls every 100 µs while processing events; after 10 s without sound it throws.
    while (soundAt_.load() == Clock::time_point{}) {
        if (Clock::now() - start > kGiveUp)
            throw std::runtime_error("no sound reached the device");
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    // All three times count from just before the action ran.
    return {milliseconds(returned - start), handlerCpu, milliseconds(soundAt_.load() - start)};
}

FirstSoundProbe::Series FirstSoundProbe::measureSeries(int count, const std::function<void()> &action,
                                                       const std::function<void()> &check)
{
    // The first measurement, taken right after start-up, goes into its own field and not into the
    // series.
    Series series{measure(action), {}, {}, {}};
    for (int i = 0; i < count; ++i) {
        waitForSilence();
        const Times times = measure(action);
        // The check runs right after each measurement, while firstSound_ still holds that action's
        // buffer.
        check();
        series.handler.push_back(times.handler);
        series.handlerCpu.push_back(times.handlerCpu);
        series.firstSound.push_back(times.firstSound);
    }
    return series;
}

void reportMilliseconds(const char *what, const std::vector<double> &values)
{
    // The min and max are taken over values, which must not be empty.
    std::printf("  %-48s median %7.2f ms   min %7.2f ms   max %7.2f ms\n", what, median(values),
                *std::min_element(values.begin(), values.end()), *std::max_element(values.begin(), values.end()));
}

void reportSeries(const char *action, const FirstSoundProbe::Series &series)
{
    const std::string name(action);
    reportMilliseconds((name + " to first sound").c_str(), series.firstSound);
    reportMilliseconds((name + " handling, to its return").c_str(), series.handler);
    reportMilliseconds("  of which the window's thread ran", series.handlerCpu);
    std::printf("  %-48s %7.2f ms\n", ("first " + name + " after start-up, to first sound").c_str(),
                series.firstAfterStartUp.firstSound);
}
