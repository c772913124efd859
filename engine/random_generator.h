#pragma once

#include <cstdint>

namespace quor {

// The run-time library's linear congruential generator, reproduced exactly so
// that a seed always gives the same click noise.
class RandomGenerator {
public:
    explicit RandomGenerator(std::uint32_t seed = 0) : state_(seed) {}

    void seed(std::uint32_t seed) { state_ = seed; }

    // 0 .. 32767
    int next()
    {
        state_ = state_ * 22695477u + 1u;
        return static_cast<int>((state_ >> 16) & 0x7FFFu);
    }

private:
    std::uint32_t state_;
};

} // namespace quor
