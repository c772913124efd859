// The whole sound of one Play (tables, render, effects, header) beside a
// tight loop of two sines and one exponential per sample of the file, timed
// interleaved in one run so that the ratio holds on a busy machine.
//   renderer_ratio [ROUNDS]
#include "count_argument.h"
#include "sample_statistics.h"
#include "sound_path.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kFileSamples = 24978;

volatile double sink;

// The least work per file sample any renderer of this sound does: two
// oscillators and one pitch increment, over arguments of the sound's range.
void tightLoop()
{
    double sum = 0;
    for (int n = 0; n < kFileSamples; ++n) {
        const double increment = std::exp(1.5 - n * 4e-4) * 0.0025;
        sum += std::sin(n * 0.05) + std::sin(n * 0.13 + increment);
    }
    sink = sum;
}

quor::ControlPositions heavyPreset()
{
    quor::ControlPositions c;
    c.osc2On = c.startClick = c.pitchEcho = c.lowPass = true;
    return c;
}

template <typename Work>
double millisecondsOf(Work work)
{
    const Clock::time_point start = Clock::now();
    work();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double fastest(const std::vector<double> &values) { return *std::min_element(values.begin(), values.end()); }

} // namespace

int main(int argc, char **argv)
{
    const int rounds = countArgument(argc, argv, 301, "ROUNDS");
    const quor::ControlPositions presets[] = {heavyPreset(), quor::ControlPositions{}};
    std::vector<double> reference, heavy, startup;
    for (int r = 0; r < rounds; ++r) {
        reference.push_back(millisecondsOf(tightLoop));
        heavy.push_back(millisecondsOf([&] { sink = quor::renderPlay(presets[0], 1, 0)->image.slot(1000); }));
        startup.push_back(millisecondsOf([&] { sink = quor::renderPlay(presets[1], 1, 0)->image.slot(1000); }));
    }
    // The fastest round is the one the other programs on the machine
    // disturbed least; the longer task is the likelier one to be disturbed.
    char title[64];
    std::snprintf(title, sizeof title, "%d interleaved rounds", rounds);
    std::printf("%-52s %10s %10s    ratio of medians, of fastest\n", title, "median", "fastest");
    const auto line = [&](const char *what, const std::vector<double> &times, const char *goal) {
        std::printf("  %-50s %7.3f ms  %7.3f ms", what, median(times), fastest(times));
        if (&times != &reference)
            std::printf("   %5.2fx  %5.2fx the tight loop%s", median(times) / median(reference),
                        fastest(times) / fastest(reference), goal);
        std::printf("\n");
    };
    line("tight loop, 24,978 x (2 sines + 1 exp)", reference, "");
    line("Play sound, oscillator 2, click, echo, low-pass", heavy, " (goal <= 3x)");
    line("Play sound, start-up settings", startup, "");
}
