#include "effects.h"
#include "render_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

using namespace quor;

namespace {

SampleImage renderedImage()
{
    SampleImage image;
    RandomGenerator random(1);
    int clickcount = 0;
    renderVoice(voiceParametersFor(ControlPositions{}), {}, random, clickcount, image);
    return image;
}

// Largest magnitude among the slots of the WAV file, as (value, rendered sample).
std::pair<int, int> filePeak(const SampleImage &image)
{
    std::pair<int, int> peak{0, 0};
    for (int p = kFirstRenderedSlot; p < 25000; ++p)
        if (std::abs(image.slot(p)) > peak.first)
            peak = {std::abs(image.slot(p)), p - kFirstRenderedSlot};
    return peak;
}

SampleImage withSlots(std::initializer_list<std::pair<int, int>> slots)
{
    SampleImage image;
    for (auto [p, v] : slots)
        image.setSlot(p, v);
    return image;
}

bool allZero(const SampleImage &image)
{
    return std::all_of(image.bytes().begin(), image.bytes().end(), [](auto b) { return b == 0; });
}

} // namespace

TEST(PitchEcho, SilenceStaysSilent)
{
    SampleImage image;
    pitchEcho(image);
    EXPECT_TRUE(allZero(image));
}

TEST(PitchEcho, MixesTheEarlySoundIntoTheFirstOutputSlot)
{
    const SampleImage before = renderedImage();
    SampleImage after = before;
    pitchEcho(after);
    for (int p = 0; p < 60; ++p)
        ASSERT_EQ(after.slot(p), before.slot(p)) << p;
    EXPECT_EQ(after.slot(60), static_cast<int>(0.5 * before.slot(60) + 0.5 * before.slot(40)));
    EXPECT_EQ(filePeak(after), std::make_pair(30993, 4961));
}

TEST(PitchEcho, LimitsLoudSumsAndWeighsLaterCyclesLess)
{
    // The range test weighs both halves by 0.5 even where the echo weight has
    // gone negative: the last slots are limited, not mixed at -0.1.
    SampleImage image;
    for (int p = 40; p < 25000; ++p)
        image.setSlot(p, 32767);
    pitchEcho(image);
    EXPECT_EQ(image.slot(60), 32000);
    EXPECT_EQ(image.slot(24999), 32000);

    // A lone impulse in the echo source is echoed once per cycle with the
    // weights 0.5, 0.35, 0.2 and 0.05 (6,233 output slots per cycle).
    SampleImage impulse = withSlots({{40, 10000}});
    pitchEcho(impulse);
    EXPECT_EQ(impulse.slot(60), 5000);
    EXPECT_EQ(impulse.slot(60 + 6233), 3499);  // 0.34999999 × 10000, truncated
    EXPECT_EQ(impulse.slot(60 + 2 * 6233), 1999);
    EXPECT_EQ(impulse.slot(60 + 3 * 6233), 499);
}

TEST(LowPass, ConstantStaysConstant)
{
    SampleImage image;
    for (int p = 22; p <= 25000; ++p)
        image.setSlot(p, -1234);
    lowPassSmooth(image);
    for (int p = 22; p <= 25000; ++p)
        ASSERT_EQ(image.slot(p), -1234) << p;
}

TEST(LowPass, AveragesTruncateTowardZero)
{
    struct Case {
        int value;
        bool vanishes;
    };
    // A lone 3 becomes 1 and then fades out; a lone -1 averages to 0 at once
    // (a floor division would spread -1s instead).
    for (const Case c : {Case{3, true}, Case{-1, true}, Case{-3, true}, Case{900, false}}) {
        SampleImage image = withSlots({{200, c.value}});
        lowPassSmooth(image);
        bool zero = true;
        for (int p = 22; p <= 25000; ++p)
            zero = zero && image.slot(p) == 0;
        EXPECT_EQ(zero, c.vanishes) << c.value;
    }
}

TEST(LowPass, LeavesTheAttackAndSlotsBeyondTheFileAlone)
{
    const SampleImage before = renderedImage();
    SampleImage after = before;
    lowPassSmooth(after);
    for (int p = 0; p < 135; ++p)
        ASSERT_EQ(after.slot(p), before.slot(p)) << p;
    for (int p = 25000; p < 50000; ++p)
        ASSERT_EQ(after.slot(p), before.slot(p)) << p;
    EXPECT_EQ(filePeak(after), std::make_pair(30990, 13));
}
