#include "pitch_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

using namespace quor;

namespace {
std::unique_ptr<PitchTables> tablesFor(const ControlPositions &positions)
{
    auto tables = std::make_unique<PitchTables>();
    calcfreq(voiceParametersFor(positions), *tables);
    return tables;
}
} // namespace

TEST(PitchTables, InitialCurveAtSegmentBoundaries)
{
    const auto t = tablesFor(ControlPositions{});
    EXPECT_EQ(t->freqtab1[0], 0.0f);
    EXPECT_FLOAT_EQ(t->freqtab1[1], 0.08256032f);
    EXPECT_FLOAT_EQ(t->freqtab2[1], 0.10185286f);
    // No fall at a boundary sample: one sample holds at each segment end.
    EXPECT_FLOAT_EQ(t->freqtab1[899], 0.03363591f);
    EXPECT_EQ(t->freqtab1[900], t->freqtab1[899]);
    EXPECT_FLOAT_EQ(t->freqtab1[901], 0.03362045f);
    EXPECT_FLOAT_EQ(t->freqtab1[2399], 0.01688064f);
    EXPECT_EQ(t->freqtab1[2400], t->freqtab1[2399]);
    EXPECT_FLOAT_EQ(t->freqtab1[9999], 0.00252568f);
    EXPECT_TRUE(std::all_of(t->freqtab1.begin() + 9999, t->freqtab1.end(), [&](float v) { return v == t->freqtab1[9999]; }));
    for (int j : {1, 900, 5000, 49999})
        EXPECT_NEAR(t->freqtab2[j] / t->freqtab1[j], 1.23368, 1e-5) << j;
}

TEST(PitchTables, AllPositionsZeroHoldTheStartPitch)
{
    ControlPositions c;
    c.endSegmentEnd = c.middleSegmentEnd = c.startSegmentEnd = 0;
    const auto t = tablesFor(c);
    EXPECT_TRUE(std::all_of(t->freqtab1.begin() + 1, t->freqtab1.end(), [&](float v) { return v == t->freqtab1[1]; }));
    EXPECT_FLOAT_EQ(t->freqtab1[1], static_cast<float>(std::exp(3.5) * 0.0024956));
}

// Out-of-order positions overlap: start and end falls add up until startpos.
TEST(PitchTables, OverlappingSegmentsAddTheirFalls)
{
    ControlPositions c;
    c.startSegmentEnd = 1200; // startpos
    c.middleSegmentEnd = 0;    // middlepos: the middle segment is empty
    const auto t = tablesFor(c);
    ControlPositions startOnly = c;
    startOnly.endSegmentEnd = 0; // no end segment
    const auto s = tablesFor(startOnly);
    EXPECT_LT(t->freqtab1[1100], s->freqtab1[1100]);
    // startpos itself: only the end fall applies there
    const double ratioAtBoundary = t->freqtab1[1200] / t->freqtab1[1199];
    EXPECT_NEAR(std::log(ratioAtBoundary), -0.1 * 0.0025, 1e-6);
    EXPECT_EQ(s->freqtab1[1200], s->freqtab1[1199]);
}

TEST(PitchTables, EveryCallRewritesTheWholeTable)
{
    PitchTables dirty;
    std::fill(dirty.freqtab1.begin(), dirty.freqtab1.end(), 7.0f);
    std::fill(dirty.freqtab2.begin(), dirty.freqtab2.end(), 7.0f);
    const auto parameters = voiceParametersFor(ControlPositions{});
    calcfreq(parameters, dirty);
    const auto clean = tablesFor(ControlPositions{});
    EXPECT_EQ(dirty.freqtab1, clean->freqtab1);
    EXPECT_EQ(std::vector(dirty.freqtab2.begin() + 1, dirty.freqtab2.end()),
              std::vector(clean->freqtab2.begin() + 1, clean->freqtab2.end()));
}

// The envelope graph's points come straight from the curve, equal to the
// entries of a full build wherever they fall: on segment ends, inside a
// segment, where the curve holds and at entry 0.
TEST(PitchTables, SingleEntriesEqualTheFullTables)
{
    ControlPositions overlapping;
    overlapping.middleSegmentEnd = 0;
    ControlPositions steep;
    steep.middleFall = 100;
    steep.endFall = 600;
    steep.middleSegmentEnd = 4000;
    const int entries[] = {0, 1, 2, 899, 900, 901, 1001, 2399, 2400, 5001, 9999, 10000, 10001, 39001, 49999};
    for (const ControlPositions &c : {ControlPositions{}, overlapping, steep}) {
        const auto parameters = voiceParametersFor(c);
        const auto tables = tablesFor(c);
        float values[std::size(entries)];
        freqtab1Entries(parameters, entries, values);
        for (std::size_t i = 0; i < std::size(entries); ++i)
            EXPECT_EQ(values[i], tables->freqtab1[entries[i]]) << entries[i];
    }
}

// Tune scales every entry of both tables by 2^(cents/1200). An octave is a
// factor of exactly two, which float32 rounding keeps: those entries double
// exactly.
TEST(PitchTables, TuneScalesEveryEntryOfBothTables)
{
    ControlPositions p;
    p.endFall = 100;
    p.osc2On = 1;
    const auto untuned = tablesFor(p);
    for (const int cents : {1200, -2400, 4800, -700, 4799, 1}) {
        p.tune = cents;
        const auto tuned = tablesFor(p);
        const double factor = std::exp2(cents / 1200.0);
        const bool octaves = cents % 1200 == 0;
        for (int j = 1; j < kTableSize; ++j) {
            for (const auto table : {&PitchTables::freqtab1, &PitchTables::freqtab2}) {
                const double expected = (*untuned.*table)[j] * factor;
                if (octaves)
                    ASSERT_EQ((*tuned.*table)[j], expected) << cents << " at " << j;
                else
                    ASSERT_NEAR((*tuned.*table)[j], expected, expected * 2.4e-7) << cents << " at " << j;
            }
        }
    }
}
