/*
 * Header-only helpers for comparing recordings: slice copies a run of frames, and silent tests
 * whether a range is exactly zero. Neither checks bounds, so callers play far enough first.
 */
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

// The part of `recorded` from `from` on, `length` frames long.
inline std::vector<float> slice(const std::vector<float> &recorded, std::size_t from, std::size_t length)
{
    return {recorded.begin() + static_cast<std::ptrdiff_t>(from),
            recorded.begin() + static_cast<std::ptrdiff_t>(from + length)};
}

inline bool silent(const std::vector<float> &recorded, std::size_t from, std::size_t to)
{
    return std::all_of(recorded.begin() + static_cast<std::ptrdiff_t>(from),
                       recorded.begin() + static_cast<std::ptrdiff_t>(to), [](float x) { return x == 0.0f; });
}
