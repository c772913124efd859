#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

// The value that the share q of the timings do not exceed (0.5: the median).
inline double quantile(std::vector<double> values, double q)
{
    const auto at = values.begin() + static_cast<std::ptrdiff_t>(q * static_cast<double>(values.size() - 1) + 0.5);
    std::nth_element(values.begin(), at, values.end());
    return *at;
}

inline double median(std::vector<double> values) { return quantile(std::move(values), 0.5); }
