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
