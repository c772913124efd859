/*
 * Pins the control-to-parameter mappings: the values the start-up positions give, the stored
 * float32 values as the displays show them, the ends of the controls' ranges, and the general
 * number format the displays use.
 */
#include "voice_parameters.h"

#include <gtest/gtest.h>

using namespace quor;

TEST(VoiceParameters, InitialPositionsGiveTheDocumentedValues)
{
    const auto p = voiceParametersFor(ControlPositions{});
    EXPECT_EQ(p.dcoffset, 0);
    EXPECT_EQ(p.gainamp, 31000);
    EXPECT_EQ(p.startfreq, 3.5f);
    EXPECT_FLOAT_EQ(p.middleslope, 0.00046f);
    EXPECT_FLOAT_EQ(p.endslope, 0.0025f);
    EXPECT_EQ(p.startpos, 900);
    EXPECT_EQ(p.middlepos, 2400);
    EXPECT_EQ(p.endpos, 10000);
    EXPECT_EQ(p.phaseoffset, 280.0f);
    EXPECT_FLOAT_EQ(p.osc2offset, 0.21f);
    EXPECT_FLOAT_EQ(p.osc2mix, 0.55f);
    EXPECT_EQ(p.clickamount, 3000);
    EXPECT_EQ(p.clickdecay, 20);
}

// The displays show the stored float32 values, so their rounding shows.
TEST(VoiceParameters, InitialDisplaysShowFloat32Rounding)
{
    const auto p = voiceParametersFor(ControlPositions{});
    EXPECT_EQ(phaseDisplay(p.phaseoffset), "80");
    // 0.21f is stored as 0.2099999934…, which this display shows ten times over; 0.55f is stored
    // as 0.5500000119…, shown a hundred times over, both to 15 significant digits.
    EXPECT_EQ(osc2OffsetDisplay(p.osc2offset), "2.09999993443489");
    EXPECT_EQ(osc2MixDisplay(p.osc2mix), "55.0000011920929");
    EXPECT_EQ(gainDisplay(p.gainamp), "96");
    EXPECT_EQ(dcOffsetDisplay(p.dcoffset), "0");
}

TEST(VoiceParameters, ControlExtremes)
{
    // The gain runs backwards: position 0 with doubling gives 64,000, shown as 200, and position
    // 32,000 gives 0; the DC offset display shows the negated value.
    EXPECT_EQ(gainAmpFor(0, true), 64000);
    EXPECT_EQ(gainDisplay(gainAmpFor(0, true)), "200");
    EXPECT_EQ(gainAmpFor(32000, true), 0);
    EXPECT_EQ(dcOffsetFor(-12600), -12600);
    EXPECT_EQ(dcOffsetDisplay(-12600), "12600");
    EXPECT_EQ(dcOffsetDisplay(12600), "-12600");
    EXPECT_GT(osc2MixFor(110), 0.0f);
    EXPECT_FLOAT_EQ(osc2MixFor(110), 0.01f);
    EXPECT_EQ(endPosFor(1000), 10000);
    EXPECT_EQ(endPosFor(0), 0);
    EXPECT_EQ(clickDecayFor(0), 0);
    EXPECT_EQ(startFreqFor(4000), 0.0f);
    EXPECT_EQ(startFreqFor(0), 4.0f);
}

TEST(VoiceParameters, GeneralFormatHasNoTrailingZeros)
{
    struct Case {
        double value;
        const char *text;
    };
    // The cases match 15 significant digits with no trailing zeros, and exponent form for 1e20.
    for (const Case &c : {Case{80.0, "80"}, Case{-0.5, "-0.5"}, Case{1.0 / 3, "0.333333333333333"},
                          Case{1e20, "1e+20"}, Case{10.5, "10.5"}})
        EXPECT_EQ(formatGeneral(c.value), c.text) << c.value;
}
