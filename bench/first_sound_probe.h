#pragma once

#include "media_player.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// Times how long an action of the window takes to get sound to the output:
// from its start to the first sound the output takes, through whatever
// output the player chose: the moment a sound server reports that it
// started playing the sound (QUOR_AUDIO_OUTPUT=pulse, the default where a
// server answers), or the first buffer with sound that the player hands an
// SDL2 device (QUOR_AUDIO_OUTPUT=sdl), which the server then still has to
// play. The player is the window's
// own, loaded with its module at the first sound, so the first measurement
// after start-up includes that load, as in the program.
class FirstSoundProbe {
public:
    // Milliseconds from the start of the action.
    struct Times {
        double handler;    // to its return
        double handlerCpu; // of which the window's thread ran (the rest it waited, or the machine was busy)
        double firstSound; // to the first sound the output takes
    };

    // The window's player, which this probe listens to once it is loaded.
    std::unique_ptr<quor::MediaPlayer> windowPlayer();

    // The first sound the output took in the last measurement: an SDL2
    // device's buffer, or the whole sound a server started.
    const std::vector<std::uint8_t> &firstSound() const { return firstSound_; }

    struct Series {
        Times firstAfterStartUp; // also connects to the sound server
        std::vector<double> handler;
        std::vector<double> handlerCpu;
        std::vector<double> firstSound;
    };

    // Measures the action once after start-up, then `count` times, each after
    // silence and followed by `check` (which throws when the sound was wrong).
    Series measureSeries(int count, const std::function<void()> &action, const std::function<void()> &check);

private:
    // Runs the action, which starts a sound, and waits for that sound's
    // first buffer, turning the event loop meanwhile. Throws when none comes.
    Times measure(const std::function<void()> &action);

    using Clock = std::chrono::steady_clock;
    std::atomic<Clock::time_point> soundAt_{};
    std::vector<std::uint8_t> firstSound_; // written by the audio thread before soundAt_
};

// Prints one line: the median, minimum and maximum of `values`, in milliseconds.
void reportMilliseconds(const char *what, const std::vector<double> &values);

// Prints the medians, minima and maxima of a series, each line named after
// the action ("Play", "key press").
void reportSeries(const char *action, const FirstSoundProbe::Series &series);
