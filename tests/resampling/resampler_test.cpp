#include "resampler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

std::vector<float> sine(double frequency, int rate, int frames)
{
    std::vector<float> out(static_cast<std::size_t>(frames));
    for (int n = 0; n < frames; ++n)
        out[static_cast<std::size_t>(n)] =
            static_cast<float>(0.5 * std::sin(2 * std::numbers::pi * frequency * n / rate));
    return out;
}

int upwardZeroCrossings(const std::vector<float> &signal)
{
    int count = 0;
    for (std::size_t n = 1; n < signal.size(); ++n)
        count += signal[n - 1] < 0 && signal[n] >= 0;
    return count;
}

TEST(Resampler, KeepsLengthAndPitchAcrossTheRates)
{
    const auto input = sine(100.0, 44100, 24978);
    const int inputCrossings = upwardZeroCrossings(input);
    for (const int rate : {48000, 88200, 96000, 22050}) {
        SCOPED_TRACE(rate);
        const auto output = quor::resample(input, 44100, rate);
        EXPECT_EQ(output.size(), static_cast<std::size_t>(std::llround(24978.0 * rate / 44100)));
        // The same number of cycles in the same time: the pitch is unchanged.
        EXPECT_NEAR(upwardZeroCrossings(output), inputCrossings, 1);
        EXPECT_LT(*std::max_element(output.begin(), output.end()), 0.52f);
    }
}

// The peak distance from the exact tone at the new rate, in dBFS; 10 ms at
// each end are left out, where the tone starts and stops abruptly.
double distanceFromExactTone(double frequency, int rate)
{
    const auto output = quor::resample(sine(frequency, 44100, 24978), 44100, rate);
    const auto exact = sine(frequency, rate, static_cast<int>(output.size()));
    double peak = 0;
    for (std::size_t n = static_cast<std::size_t>(rate / 100); n + static_cast<std::size_t>(rate / 100) < output.size(); ++n)
        peak = std::max(peak, std::abs(static_cast<double>(output[n]) - exact[n]));
    return 20 * std::log10(peak);
}

// The level of the tone in the output against the input's, in dB, by a
// least-squares fit of a sine and a cosine at its frequency.
double toneLevel(double frequency, int rate)
{
    const auto output = quor::resample(sine(frequency, 44100, 24978), 44100, rate);
    double ss = 0, cc = 0, sc = 0, xs = 0, xc = 0;
    for (std::size_t n = static_cast<std::size_t>(rate / 100); n + static_cast<std::size_t>(rate / 100) < output.size(); ++n) {
        const double angle = 2 * std::numbers::pi * frequency * static_cast<double>(n) / rate;
        const double s = std::sin(angle), c = std::cos(angle);
        ss += s * s, cc += c * c, sc += s * c, xs += output[n] * s, xc += output[n] * c;
    }
    const double determinant = ss * cc - sc * sc;
    const double a = (xs * cc - xc * sc) / determinant, b = (xc * ss - xs * sc) / determinant;
    return 20 * std::log10(std::hypot(a, b) / 0.5);
}

// What bench/resampler_choice chose the converter by: tones land within
// −100 dBFS of the exact sine, and a 20 kHz tone keeps its level to 0.01 dB.
TEST(Resampler, IsExactToMinus100DbfsAndFlatTo20kHz)
{
    for (const int rate : {48000, 88200, 96000}) {
        SCOPED_TRACE(rate);
        for (const double frequency : {100.0, 1000.0, 10000.0})
            EXPECT_LE(distanceFromExactTone(frequency, rate), -100.0) << frequency << " Hz";
        EXPECT_NEAR(toneLevel(20000.0, rate), 0.0, 0.01);
    }
}

// A kick with a DC offset ends away from zero: its last frame is converted
// like every other, not left as padding.
TEST(Resampler, ConvertsEveryFrameToTheLast)
{
    const std::vector<float> level(24978, 0.5f);
    for (const int rate : {48000, 88200, 96000}) {
        const auto output = quor::resample(level, 44100, rate);
        // The last frame lies at or just past the input's end, where even an
        // ideal converter has only half the level to go on.
        EXPECT_GT(output.back(), 0.15f) << rate;
        EXPECT_NEAR(output[output.size() / 2], 0.5f, 1e-6f) << rate;
    }
}

TEST(Resampler, TheSameRateGivesTheInputBack)
{
    const auto input = sine(440.0, 44100, 1000);
    EXPECT_EQ(quor::resample(input, 44100, 44100), input);
}

TEST(Resampler, RefusesRatesThatAreNotPositive)
{
    const std::vector<float> input(10, 0.0f);
    EXPECT_THROW(quor::resample(input, 44100, 0), std::runtime_error);
}

} // namespace
