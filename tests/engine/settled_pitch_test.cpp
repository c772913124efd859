#include "measured_pitch.h"
#include "musical_notes.h"
#include "pitch_tables.h"
#include "randomizer.h"
#include "render_fixture.h"
#include "settled_pitch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <random>

using namespace quor;

namespace {

double centsBetween(double fromHz, double toHz) { return 1200 * std::log2(toHz / fromHz); }

double incrementHz(float increment) { return increment * 44100.0 / (2 * std::numbers::pi); }

float freqtab1At(const ControlPositions &positions, int entry)
{
    float value = 0;
    freqtab1Entries(voiceParametersFor(positions), std::span(&entry, 1), std::span(&value, 1));
    return value;
}

// Random presets heard as a plain sine of oscillator 1: no DC offset, no
// second oscillator, no click, the curve run forwards (the effects are not
// part of the voice anyway). Tune is drawn too, within two octaves.
ControlPositions plainRandomPreset(std::mt19937 &generator)
{
    ControlPositions p = randomize({}, 100, generator);
    p.dcOffset = 0;
    p.osc2On = 0;
    p.startClick = 0;
    p.reverse = 0;
    p.tune = std::uniform_int_distribution(-2400, 2400)(generator);
    return p;
}

} // namespace

TEST(SettledPitch, StartUpKickSettlesWhereTheCurveHolds)
{
    const SettledPitch pitch = settledPitch(ControlPositions{});
    EXPECT_NEAR(pitch.hz, incrementHz(0.00252568f), 1e-6 * pitch.hz); // the table's entries from 9,999 on
    EXPECT_NEAR(pitch.hz, noteHz(pitch.midiNote) * std::exp2(pitch.cents / 1200), 1e-9);
    EXPECT_EQ(noteName(pitch.midiNote), "C#0");
}

TEST(SettledPitch, AgreesWithTheRenderedSoundOverRandomPresets)
{
    std::mt19937 generator(19);
    int measured = 0;
    double worst = 0;
    for (int run = 0; run < 300; ++run) {
        const ControlPositions p = plainRandomPreset(generator);
        // Only a curve that already holds at 0.25 s, and a pitch with a few
        // periods in the window and a dozen samples per period.
        if (freqtab1At(p, kMeasureFirst) != freqtab1At(p, kTableSize - 1))
            continue;
        const SettledPitch pitch = settledPitch(p);
        if (pitch.hz < 25 || pitch.hz > 4000)
            continue;
        const auto hz = zeroCrossingHz(renderSamples(p), kMeasureFirst, kMeasureLast);
        ASSERT_TRUE(hz) << run;
        const double off = centsBetween(pitch.hz, *hz);
        EXPECT_LT(std::abs(off), 5) << "run " << run << ": settled " << pitch.hz << " Hz, measured " << *hz;
        EXPECT_LE(std::abs(pitch.cents), 50);
        EXPECT_NEAR(pitch.hz, noteHz(pitch.midiNote) * std::exp2(pitch.cents / 1200), 1e-9 * pitch.hz);
        worst = std::max(worst, std::abs(off));
        ++measured;
    }
    EXPECT_GE(measured, 100) << "too few presets could be measured";
    RecordProperty("worst_cents", std::to_string(worst));
}

TEST(SettledPitch, ReverseSettlesAtTheStartPitch)
{
    ControlPositions p;
    p.reverse = 1;
    const SettledPitch reversed = settledPitch(p);
    auto tables = std::make_unique<PitchTables>();
    calcfreq(voiceParametersFor(p), *tables);
    EXPECT_DOUBLE_EQ(reversed.hz, incrementHz(tables->freqtab1[1]));
    EXPECT_NEAR(reversed.hz, 579.5, 0.1);
    EXPECT_GT(reversed.hz, 30 * settledPitch(ControlPositions{}).hz);

    // A constant pitch: the last reversed samples run at it, as measured.
    p.startSegmentEnd = p.middleSegmentEnd = p.endSegmentEnd = 0;
    p.startPitch = 3000;
    const auto hz = zeroCrossingHz(renderSamples(p), 10000, 15998);
    ASSERT_TRUE(hz);
    EXPECT_LT(std::abs(centsBetween(settledPitch(p).hz, *hz)), 5);
}

TEST(SettledPitch, TuneForANoteSettlesOnItToTheCent)
{
    const int a1 = *parseNote("A1");
    for (ControlPositions p : {ControlPositions{}, [] {
                                   ControlPositions deep;
                                   deep.endFall = 100;
                                   deep.tune = 3000; // ignored: the answer is the whole tuning
                                   return deep;
                               }()}) {
        p.tune = tuneCentsForNote(p, a1);
        const SettledPitch pitch = settledPitch(p);
        EXPECT_NEAR(pitch.hz, 55.0, 55.0 * (std::exp2(2.0 / 1200) - 1));
        EXPECT_EQ(pitch.midiNote, a1);
        EXPECT_LT(std::abs(pitch.cents), 0.51);
        const auto hz = zeroCrossingHz(renderSamples(p), kMeasureFirst, kMeasureLast);
        ASSERT_TRUE(hz);
        EXPECT_LT(std::abs(centsBetween(55.0, *hz)), 2);
    }
    // The start-up kick settles at 17.7271 Hz: A1 lies 1,959.9 cents above.
    EXPECT_EQ(tuneCentsForNote(ControlPositions{}, a1), 1960);
}
