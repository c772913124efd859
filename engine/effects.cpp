#include "effects.h"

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

    int echopos = kFirstEchoSlot;
    float echoweight = 0.5f;
    for (int p = kFirstOutput; p <= kLastFileSlot; ++p) {
        const int c = image.slot(p);
        const int e = image.slot(echopos);
        echopos += 2;
        if (echopos > kEchoWrap) {
            echopos = kFirstEchoSlot;
            echoweight = static_cast<float>(echoweight - static_cast<long double>(kWeightStep));
        }
        // The range test always weighs both halves by 0.5; only the stored
        // value uses the current echo weight.
        const long double even = 0.5L * c + 0.5L * e;
        if (even > kLimit)
            image.setSlot(p, kLimit);
        else if (even < -kLimit)
            image.setSlot(p, -kLimit);
        else
            image.setSlot(p, static_cast<int>(0.5L * c + echoweight * static_cast<long double>(e)));
    }
}

void lowPassSmooth(SampleImage &image)
{
    constexpr int kPasses = 14;
    constexpr int kFirstSmoothed = 135;
    for (int pass = 0; pass < kPasses; ++pass)
        for (int p = kFirstSmoothed; p <= kLastFileSlot; ++p)
            image.setSlot(p, (image.slot(p) + image.slot(p + 1) + image.slot(p - 1)) / 3);
}

} // namespace quor
