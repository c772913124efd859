#pragma once

#include "sdl_wav_player.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <vector>

// Times how long an action of the window takes to get sound to the device:
// from its start to the first buffer with sound in it that the player hands
// over, through whatever sound output SDL finds.
class FirstSoundProbe {
public:
    // Milliseconds from the start of the action.
    struct Times {
        double handler;    // to its return
        double handlerCpu; // of which the window's thread ran (the rest it waited, or the machine was busy)
        double firstSound; // to the first buffer with sound in it
    };

    // Set up before the player opens a device.
    explicit FirstSoundProbe(quor::SdlWavPlayer &player);

    // Runs the action, which starts a sound, and waits for that sound's
    // first buffer, turning the event loop meanwhile. Throws when none comes.
    Times measure(const std::function<void()> &action);

    // The bytes of that buffer.
    const std::vector<std::uint8_t> &firstSound() const { return firstSound_; }

private:
    using Clock = std::chrono::steady_clock;
    std::atomic<Clock::time_point> soundAt_{};
    std::vector<std::uint8_t> firstSound_; // written by the audio thread before soundAt_
};

// Turns the event loop long enough for the last kick to have been handed over
// completely, so only the next sound can end a wait.
void waitForSilence();

// One line of figures: median, min and max in milliseconds.
void reportMilliseconds(const char *what, const std::vector<double> &values);
