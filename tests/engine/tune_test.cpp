#include "measured_pitch.h"
#include "pitch_tables.h"
#include "render_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

using namespace quor;

namespace {

std::unique_ptr<PitchTables> tablesFor(const ControlPositions &positions)
{
    auto tables = std::make_unique<PitchTables>();
    calcfreq(voiceParametersFor(positions), *tables);
    return tables;
}

// The start-up kick with a tail near 47 Hz, where a window holds several
// periods.
ControlPositions deepKick()
{
    ControlPositions p;
    p.endFall = 100;
    return p;
}

int lastSoundingSample(const std::vector<int> &s)
{
    const auto last = std::find_if(s.rbegin(), s.rend(), [](int v) { return v != 0; });
    return static_cast<int>(s.rend() - last) - 1;
}

} // namespace

// An octave is a factor of exactly two, which float32 rounding keeps: every
// entry of both tables doubles exactly.
TEST(Tune, AnOctaveDoublesEveryEntryOfBothTables)
{
    ControlPositions p = deepKick();
    p.osc2On = 1;
    const auto untuned = tablesFor(p);
    for (const int octaves : {1, -2, 4}) {
        p.tune = 1200 * octaves;
        const auto tuned = tablesFor(p);
        const float factor = std::ldexp(1.0f, octaves);
        for (int j = 1; j < kTableSize; ++j) {
            ASSERT_EQ(tuned->freqtab1[j], untuned->freqtab1[j] * factor) << octaves << " at " << j;
            ASSERT_EQ(tuned->freqtab2[j], untuned->freqtab2[j] * factor) << octaves << " at " << j;
        }
    }
}

TEST(Tune, CentsScaleEveryFrequencyOfTheCurve)
{
    ControlPositions p = deepKick();
    p.osc2On = 1;
    const auto untuned = tablesFor(p);
    p.tune = -700;
    const auto tuned = tablesFor(p);
    const double factor = std::exp2(-700 / 1200.0);
    for (int j = 1; j < kTableSize; j += 97) {
        EXPECT_NEAR(tuned->freqtab1[j], untuned->freqtab1[j] * factor, untuned->freqtab1[j] * 1e-7) << j;
        EXPECT_NEAR(tuned->freqtab2[j], untuned->freqtab2[j] * factor, untuned->freqtab2[j] * 1e-7) << j;
    }
}

TEST(Tune, AnOctaveUpDoublesTheTailAndKeepsLengthAndLevel)
{
    ControlPositions p = deepKick();
    const auto untuned = renderSamples(p);
    p.tune = 1200;
    const auto tuned = renderSamples(p);

    const auto low = zeroCrossingHz(untuned, kMeasureFirst, kMeasureLast);
    const auto high = zeroCrossingHz(tuned, kMeasureFirst, kMeasureLast);
    ASSERT_TRUE(low && high);
    EXPECT_NEAR(1200 * std::log2(*high / *low), 1200, 2);

    // Nothing is limited, so the fade's last step follows sample 22,464 in
    // both, and the level stays.
    EXPECT_EQ(lastSoundingSample(untuned), 22464);
    EXPECT_EQ(lastSoundingSample(tuned), 22464);
    auto peak = [](const std::vector<int> &s, int first, int last) {
        return std::abs(*std::max_element(s.begin() + first, s.begin() + last, [](int a, int b) {
            return std::abs(a) < std::abs(b);
        }));
    };
    EXPECT_NEAR(peak(tuned, kMeasureFirst, kMeasureLast), peak(untuned, kMeasureFirst, kMeasureLast), 31000 * 0.01);
}
