#include "render_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

using namespace quor;

namespace {

int countLimited(const std::vector<int> &s, int lastN)
{
    return static_cast<int>(std::count_if(s.begin(), s.begin() + lastN + 1, [](int v) { return std::abs(v) == 32000; }));
}

// Samples of the kick with the click minus those without it: the noise alone
// (valid while neither render limits or wraps).
std::vector<int> clickNoise(ControlPositions c, std::uint32_t seed, int clickcount)
{
    c.startClick = false;
    const auto clean = renderSamples(c, seed);
    c.startClick = true;
    auto noisy = renderSamples(c, seed, clickcount);
    for (std::size_t n = 0; n < noisy.size(); ++n)
        noisy[n] -= clean[n];
    return noisy;
}

} // namespace

TEST(VoiceRenderer, InitialSettingsAttackPeakAndFade)
{
    const auto s = renderSamples(ControlPositions{});
    EXPECT_EQ(std::vector(s.begin(), s.begin() + 8),
              (std::vector{-14337, -16553, -18654, -20626, -22457, -24135, -25649, -26988}));
    const auto peak = std::max_element(s.begin(), s.end(), [](int a, int b) { return std::abs(a) < std::abs(b); });
    EXPECT_EQ(std::abs(*peak), 30999);
    EXPECT_EQ(peak - s.begin(), 181);
    EXPECT_EQ(countLimited(s, kRenderedSamples - 1), 0);
    EXPECT_TRUE(std::all_of(s.begin() + 22465, s.end(), [](int v) { return v == 0; }));
    // The fade starts after sample 19,965: the peak level just after it is
    // clearly below the peak level just before it.
    auto peakIn = [&](int from, int to) {
        int m = 0;
        for (int n = from; n < to; ++n)
            m = std::max(m, std::abs(s[n]));
        return m;
    };
    EXPECT_GT(peakIn(19000, 19966), 25000);
    EXPECT_LT(peakIn(21000, 21500), peakIn(19000, 19966) * 0.6);
}

// Limited samples neither click nor advance the fade, so a loud kick fades later.
TEST(VoiceRenderer, DoubledFullGainLimitsAndShiftsTheFade)
{
    ControlPositions c;
    c.gain = 0;
    c.doubleGain = true;
    const auto s = renderSamples(c);
    EXPECT_EQ(s[0], -29600);
    EXPECT_TRUE(std::all_of(s.begin() + 1, s.begin() + 8, [](int v) { return v == -32000; }));
    EXPECT_EQ(countLimited(s, 24999 - kFirstRenderedSlot), 14335);
    EXPECT_TRUE(std::all_of(s.begin() + 23421, s.end(), [](int v) { return v == 0; }));
    EXPECT_TRUE(std::any_of(s.begin() + 23000, s.begin() + 23421, [](int v) { return v != 0; }));
}

TEST(VoiceRenderer, DcOffsetShiftsAndTheTailAlternates)
{
    ControlPositions c;
    c.dcOffset = 12600;
    const auto s = renderSamples(c);
    EXPECT_GT(countLimited(s, 20000), 0);
    EXPECT_TRUE(std::all_of(s.begin() + 23000, s.end(), [](int v) { return v == 12599 || v == 12600; }));
    EXPECT_TRUE(std::count(s.begin() + 23000, s.end(), 12599) > 0 && std::count(s.begin() + 23000, s.end(), 12600) > 0);
}

TEST(VoiceRenderer, ReverseRunsThePitchCurveBackwardsThenHolds)
{
    ControlPositions c;
    c.reverse = true;
    const auto s = renderSamples(c);
    EXPECT_EQ(std::vector(s.begin(), s.begin() + 8),
              (std::vector{-12094, -12166, -12238, -12310, -12381, -12453, -12525, -12596}));
    // From sample 15,999 on the phases stand still: a constant until the fade.
    EXPECT_TRUE(std::all_of(s.begin() + 15999, s.begin() + 19966, [&](int v) { return v == s[15999]; }));
    EXPECT_TRUE(std::all_of(s.begin() + 22465, s.end(), [](int v) { return v == 0; }));
}

TEST(VoiceRenderer, ClickIsSampleAndHoldNoiseThatDecays)
{
    const auto noise = clickNoise(ControlPositions{}, 12345, 0);
    // Draws fall on every third sample (the 3rd, 6th, ...); the carried value
    // holds on the two samples that follow each draw.
    int held = 0;
    for (int n = 3; n < 1500; n += 3) {
        EXPECT_EQ(noise[n], noise[n + 1]) << n;
        held += noise[n] != 0;
    }
    EXPECT_GT(held, 400);
    int early = 0;
    for (int n = 0; n < 300; ++n)
        early = std::max(early, std::abs(noise[n]));
    EXPECT_GT(early, 1000);
    EXPECT_LT(early, 6000);
    // 100 draws from 3000 down to 1000, 99 more by 10 down to 10, then it holds.
    for (int n = 1000; n < 19000; ++n)
        ASSERT_LT(std::abs(noise[n]), 20) << n;
    EXPECT_TRUE(std::any_of(noise.begin() + 1000, noise.begin() + 19000, [](int v) { return std::abs(v) >= 10; }));
}

TEST(VoiceRenderer, ClickCounterCarriesOverBetweenRenders)
{
    const auto noise = clickNoise(ControlPositions{}, 99, 2); // the first draw falls on sample 0
    for (int n = 1; n < 1500; n += 3)
        EXPECT_EQ(noise[n], noise[n + 1]) << n;

    ControlPositions c;
    c.startClick = true;
    SampleImage image;
    RandomGenerator random(1);
    int clickcount = 0;
    renderVoice(voiceParametersFor(c), {false, false, true}, random, clickcount, image);
    EXPECT_EQ(clickcount, kVoiceSamples % 3); // no sample is limited here
}

// The samples after slot 25,000 are not rendered, yet the counter counts the
// unlimited ones among them: settings whose last samples are none, some or
// all limited, with the counts a render of every sample gives.
TEST(VoiceRenderer, ClickCounterCountsTheSamplesBeyondTheImage)
{
    struct Case {
        const char *what;
        ControlPositions positions;
        int clickcountBefore;
        int clickcountAfter;
    };
    ControlPositions quiet;
    quiet.startClick = true;
    ControlPositions loud; // the fade ends late, and some late samples are limited
    loud.dcOffset = 12600;
    loud.gain = 0;
    loud.doubleGain = loud.osc2On = loud.startClick = true;
    loud.phase = loud.osc2Interval = loud.osc2Mix = loud.startPitch = loud.endSegmentEnd = loud.endFall = 0;
    loud.startSegmentEnd = 1200;
    loud.middleSegmentEnd = 4000;
    loud.middleFall = 100;
    ControlPositions reversed; // the pitch stands still from sample 15,999: limited to the end
    reversed.dcOffset = 11470;
    reversed.gain = 9001;
    reversed.phase = 264;
    reversed.startSegmentEnd = 776;
    reversed.startPitch = 2821;
    reversed.middleSegmentEnd = 3883;
    reversed.middleFall = 50;
    reversed.endSegmentEnd = 35;
    reversed.endFall = 201;
    reversed.reverse = reversed.startClick = reversed.doubleGain = true;
    const Case cases[] = {
        {"start-up settings", quiet, 2, 1},
        {"loud, late fade", loud, 1, 1},
        {"reversed, held pitch", reversed, 0, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        SampleImage image;
        RandomGenerator random(7);
        int clickcount = c.clickcountBefore;
        renderVoice(voiceParametersFor(c.positions), voiceSwitchesFor(c.positions), random, clickcount, image);
        EXPECT_EQ(clickcount, c.clickcountAfter);
    }
}

TEST(VoiceRenderer, ClickCounterRunsZeroOneTwoAndRisesFromBelow)
{
    struct Case {
        int before;
        int samples;
        int after;
    };
    const Case cases[] = {{0, 0, 0}, {0, 1, 1}, {2, 1, 0}, {1, 24998, 0}, {7, 0, 7}, {7, 1, 0},
                          {7, 2, 1}, {-4, 3, -1}, {-4, 5, 1}};
    for (const Case &c : cases)
        EXPECT_EQ(clickCountAfter(c.before, c.samples), c.after) << c.before << " + " << c.samples;
}

TEST(VoiceRenderer, LeavesTheSlotsBeyondTheLowPassReachAlone)
{
    SampleImage image;
    for (int p = 0; p < 50000; ++p)
        image.setSlot(p, 77);
    RandomGenerator random(1);
    int clickcount = 0;
    renderVoice(voiceParametersFor(ControlPositions{}), {}, random, clickcount, image);
    EXPECT_NE(image.slot(kFirstRenderedSlot), 77);
    EXPECT_EQ(image.slot(kFirstRenderedSlot + kRenderedSamples - 1), 0); // slot 25,000, after the fade
    for (int p = kFirstRenderedSlot + kRenderedSamples; p < 50000; ++p)
        ASSERT_EQ(image.slot(p), 77) << p;
}

TEST(VoiceRenderer, ClickAmountZeroDrawsNoNoise)
{
    ControlPositions c;
    c.clickAmount = 0;
    const auto noise = clickNoise(c, 5, 0);
    EXPECT_TRUE(std::all_of(noise.begin(), noise.end(), [](int v) { return v == 0; }));
}

TEST(VoiceRenderer, ClickDecayZeroKeepsFullNoiseAndWraps)
{
    ControlPositions c;
    c.clickDecay = 0;
    const auto noise = clickNoise(c, 7, 0);
    // Near the peaks the noise pushes samples past the 16-bit range: they wrap.
    EXPECT_GT(std::count_if(noise.begin(), noise.end(), [](int v) { return std::abs(v) > 30000; }), 50);
    // To the end of the file, a good share of the noise stays above 2,000.
    const auto loud = std::count_if(noise.begin() + 23000, noise.end(), [](int v) { return std::abs(v) > 2000; });
    EXPECT_GT(loud * 4, noise.end() - (noise.begin() + 23000));
}

TEST(VoiceRenderer, SameSettingsSeedAndCounterGiveTheSameBytes)
{
    ControlPositions c;
    c.osc2On = c.startClick = true;
    EXPECT_EQ(renderSamples(c, 42, 1), renderSamples(c, 42, 1));
    EXPECT_NE(renderSamples(c, 42, 1), renderSamples(c, 43, 1));
}
