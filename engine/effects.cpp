#include "effects.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace quor {

namespace {
constexpr int kLimit = 32000;
constexpr int kLastFileSlot = 24999;
} // namespace

void pitchEcho(SampleImage &image)
{
    constexpr int kFirstOutput = 60;
    constexpr int kFirstEchoSlot = 40;
    constexpr int kEchoWrap = 12504;
    constexpr double kWeightStep = 0.15;

    std::array<std::int16_t, kLastFileSlot + 1> s;
    image.readSlots(0, s);
    int echopos = kFirstEchoSlot;
    float echoweight = 0.5f;
    for (int p = kFirstOutput; p <= kLastFileSlot; ++p) {
        const int c = s[p];
        const int e = s[echopos];
        echopos += 2;
        if (echopos > kEchoWrap) {
            echopos = kFirstEchoSlot;
            echoweight = static_cast<float>(echoweight - static_cast<long double>(kWeightStep));
        }
        // Halves of 16-bit samples and a float times one are exact in a
        // double, and so are their sums: the same as in extended precision.
        // The range test always weighs both halves by 0.5; only the stored
        // value uses the current echo weight.
        const double even = 0.5 * c + 0.5 * e;
        if (even > kLimit)
            s[p] = kLimit;
        else if (even < -kLimit)
            s[p] = -kLimit;
        else
            s[p] = static_cast<std::int16_t>(static_cast<int>(0.5 * c + static_cast<double>(echoweight) * e));
    }
    image.writeSlots(0, s);
}

void lowPassSmooth(SampleImage &image)
{
    constexpr int kPasses = 14;
    constexpr int kFirstSmoothed = 135;
    constexpr int kLastSmoothed = kLastFileSlot;
    // The slots smoothed and one on either side, which each pass reads.
    std::array<std::int16_t, kLastSmoothed + 2 - (kFirstSmoothed - 1)> s;
    image.readSlots(kFirstSmoothed - 1, s);
    // Each pass runs two slots behind the one before it: when it reaches a
    // slot, the slot and its right-hand neighbour already hold the previous
    // pass's result and its left-hand neighbour its own, just as if the
    // passes ran one after the other. Side by side, the passes need not wait
    // for each other's divisions.
    constexpr int kLag = 2;
    const auto smooth = [&](int slot) {
        const std::size_t i = static_cast<std::size_t>(slot - (kFirstSmoothed - 1));
        s[i] = static_cast<std::int16_t>((s[i - 1] + s[i] + s[i + 1]) / 3);
    };
    for (int front = kFirstSmoothed; front <= kLastSmoothed + kLag * (kPasses - 1); ++front) {
        const int firstPass = std::max(0, (front - kLastSmoothed + kLag - 1) / kLag);
        const int lastPass = std::min(kPasses - 1, (front - kFirstSmoothed) / kLag);
        for (int pass = firstPass; pass <= lastPass; ++pass)
            smooth(front - kLag * pass);
    }
    image.writeSlots(kFirstSmoothed - 1, s);
}

} // namespace quor
