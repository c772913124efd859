#pragma once

#include "sample_image.h"

#include <optional>
#include <vector>

// The frequency of rendered samples first..last (inclusive) from their upward
// zero crossings, each placed between its two samples by linear
// interpolation. Empty when fewer than two crossings lie there.
inline std::optional<double> zeroCrossingHz(const std::vector<int> &samples, int first, int last)
{
    std::optional<double> firstCrossing;
    double lastCrossing = 0;
    int intervals = -1;
    for (int n = first + 1; n <= last; ++n) {
        const double before = samples[n - 1], after = samples[n];
        if (before < 0 && after >= 0) {
            lastCrossing = n - 1 + before / (before - after);
            if (!firstCrossing)
                firstCrossing = lastCrossing;
            ++intervals;
        }
    }
    if (intervals < 1)
        return std::nullopt;
    return intervals * static_cast<double>(quor::kSampleRate) / (lastCrossing - *firstCrossing);
}

// The measuring window: from 0.25 to 0.40 seconds, before the fade.
inline constexpr int kMeasureFirst = 11025;
inline constexpr int kMeasureLast = 17640;
