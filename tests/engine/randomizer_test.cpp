#include "randomizer.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>

namespace {

using quor::ControlKind;
using quor::ControlPositions;
using quor::kControls;

// Starting points: the start-up settings, every control at its low end and
// every one at its high end with all the switches on.
std::vector<ControlPositions> startingPoints()
{
    ControlPositions low, high;
    for (const auto &control : kControls) {
        low[control.id] = control.range.min;
        high[control.id] = control.range.max;
    }
    return {ControlPositions{}, low, high};
}

void expectValid(const ControlPositions &p)
{
    for (const auto &control : kControls) {
        EXPECT_GE(p[control.id], control.range.min) << control.name;
        EXPECT_LE(p[control.id], control.range.max) << control.name;
    }
    EXPECT_TRUE(!p.startClick || p.lowPass) << "the start click needs the low-pass";
}

TEST(Randomizer, StaysInRangeWithCouplingsHoldingOverManySeeds)
{
    for (const auto &from : startingPoints())
        for (const int amount : {1, 10, 25, 50, 100, 250})
            for (std::uint32_t seed = 0; seed < 300; ++seed) {
                std::mt19937 generator(seed);
                const ControlPositions result = quor::randomize(from, amount, generator);
                SCOPED_TRACE(testing::Message() << "amount " << amount << " seed " << seed);
                expectValid(result);
            }
}

TEST(Randomizer, AmountZeroMovesNothing)
{
    for (const auto &from : startingPoints())
        for (std::uint32_t seed = 0; seed < 50; ++seed) {
            std::mt19937 generator(seed);
            EXPECT_EQ(quor::randomize(from, 0, generator), from);
        }
}

// Pins the mapping from seed to positions, so it cannot drift with the
// compiler or the standard library.
TEST(Randomizer, TheSameSeedGivesTheSamePositionsEverywhere)
{
    std::mt19937 first(2024), second(2024);
    const ControlPositions a = quor::randomize({}, 50, first);
    EXPECT_EQ(a, quor::randomize({}, 50, second));

    std::mt19937 other(2025);
    EXPECT_NE(a, quor::randomize({}, 50, other));

    std::mt19937 pinned(7);
    const ControlPositions p = quor::randomize({}, 100, pinned);
    const std::array<int, quor::kControlCount> expected{-9990, 31381, 223, 305, 10, 1067, 2667, 1221, 43, 178,
                                                        469,   1,     1,   1,   1,  0,    1,    94,   6,   0};
    for (std::size_t i = 0; i < quor::kControlCount; ++i)
        EXPECT_EQ(p[kControls[i].id], expected[i]) << kControls[i].name;
}

// Tune is the preset's tuning, which a variation keeps.
TEST(Randomizer, LeavesTuneAsItIs)
{
    for (const int tune : {0, -4800, 1234, 4800}) {
        ControlPositions from;
        from.tune = tune;
        for (std::uint32_t seed = 0; seed < 50; ++seed) {
            std::mt19937 generator(seed);
            EXPECT_EQ(quor::randomize(from, 100, generator).tune, tune) << seed;
        }
    }
}

// The average distance from the start, as a share of each range, and how
// often the switches flip, grow with the amount.
TEST(Randomizer, ABiggerAmountMovesFurther)
{
    double previousDistance = 0, previousFlips = 0;
    for (const int amount : {5, 25, 50, 100}) {
        double distance = 0, flips = 0;
        constexpr int kRuns = 400;
        for (std::uint32_t seed = 0; seed < kRuns; ++seed) {
            std::mt19937 generator(seed);
            const ControlPositions from;
            const ControlPositions result = quor::randomize(from, amount, generator);
            for (const auto &control : kControls) {
                const int moved = std::abs(result[control.id] - from[control.id]);
                if (control.kind == ControlKind::toggle)
                    flips += moved;
                else
                    distance += static_cast<double>(moved) / (control.range.max - control.range.min);
            }
        }
        SCOPED_TRACE(amount);
        EXPECT_GT(distance, previousDistance * 1.3);
        EXPECT_GT(flips, previousFlips);
        previousDistance = distance;
        previousFlips = flips;
    }
}

// Turning the second oscillator on would set the gain to 16,000; the
// randomizer keeps its own draw instead, which a small amount keeps near the
// start-up gain of 1,000.
TEST(Randomizer, TheGainKeepsItsRandomValueWhenTheSecondOscillatorFlips)
{
    int flipped = 0;
    for (std::uint32_t seed = 0; seed < 2000; ++seed) {
        std::mt19937 generator(seed);
        const ControlPositions result = quor::randomize({}, 10, generator);
        if (!result.osc2On)
            continue;
        ++flipped;
        EXPECT_LE(result.gain, 1000 + 3200) << "seed " << seed;
    }
    EXPECT_GT(flipped, 20);
}

} // namespace
