#include "measured_pitch.h"
#include "render_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

using namespace quor;

namespace {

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
