/*
 * Maps each control position to the number the pitch tables and renderer read, one small formula
 * per control, and turns stored values back into the text shown beside the controls.
 * voiceParametersFor gathers every formula into one VoiceParameters. The display functions take
 * the stored float32 rather than the position, so its rounding appears in the text.
 */
#include "voice_parameters.h"

#include <cmath>
#include <cstdio>

namespace quor {

// Reals are formed in extended precision and rounded once to float32, as the
// original arithmetic did; the double constants stay doubles.
namespace {
float scaled(long double value, double factor)
{
    // The multiply happens in long double and rounds to float once, not after each step.
    return static_cast<float>(value * static_cast<long double>(factor));
}
} // namespace

std::int32_t dcOffsetFor(int dcOffset) { return dcOffset; }

std::int32_t gainAmpFor(int gain, bool doubled)
{
    const std::int32_t amplitude = 32000 - gain;
    // Doubling is a left shift: gain 0 gives 32,000, doubled 64,000.
    return doubled ? amplitude << 1 : amplitude;
}

float startFreqFor(int startPitch)
{
    // Example: startPitch 1,000 stores 3,000, giving about 3.0.
    const float stored = static_cast<float>(4000 - startPitch);
    return scaled(stored, 0.001);
}

float middleSlopeFor(int middleFall) { return scaled(static_cast<float>(middleFall), 0.00001); }
float endSlopeFor(int endFall) { return scaled(static_cast<float>(endFall), 0.00001); }
// Only the end segment is scaled by ten, e.g. 500 becomes 5,000; the other segment ends pass
// unchanged.
std::int32_t endPosFor(int endSegmentEnd) { return endSegmentEnd * 10; }
std::int32_t middlePosFor(int middleSegmentEnd) { return middleSegmentEnd; }
std::int32_t startPosFor(int startSegmentEnd) { return startSegmentEnd; }
float phaseOffsetFor(int phase) { return static_cast<float>(phase); }
float osc2OffsetFor(int osc2Interval) { return scaled(osc2Interval, 0.0021); }

float osc2MixFor(int osc2Mix)
{
    // Mix 0 keeps 1.0; each step takes 0.009 off, so 100 gives about 0.1.
    return static_cast<float>(1.0L - static_cast<long double>(osc2Mix) * static_cast<long double>(0.009));
}

std::int32_t clickAmountFor(int clickAmount) { return clickAmount * 150; }
std::int32_t clickDecayFor(int clickDecay) { return clickDecay * 2; }

// Zero cents returns 1 without calling exp2; 1,200 cents doubles every frequency, −1,200 halves
// it.
long double tuningFor(int cents) { return cents == 0 ? 1.0L : std::exp2(static_cast<long double>(cents) / 1200); }

VoiceParameters voiceParametersFor(const ControlPositions &c)
{
    VoiceParameters p;
    p.dcoffset = dcOffsetFor(c.dcOffset);
    p.gainamp = gainAmpFor(c.gain, c.doubleGain);
    p.startfreq = startFreqFor(c.startPitch);
    p.middleslope = middleSlopeFor(c.middleFall);
    p.endslope = endSlopeFor(c.endFall);
    p.endpos = endPosFor(c.endSegmentEnd);
    p.middlepos = middlePosFor(c.middleSegmentEnd);
    p.startpos = startPosFor(c.startSegmentEnd);
    p.phaseoffset = phaseOffsetFor(c.phase);
    p.osc2offset = osc2OffsetFor(c.osc2Interval);
    p.osc2mix = osc2MixFor(c.osc2Mix);
    p.clickamount = clickAmountFor(c.clickAmount);
    p.clickdecay = clickDecayFor(c.clickDecay);
    p.tuning = tuningFor(c.tune);
    return p;
}

std::string formatGeneral(double value)
{
    char text[32];
    // %.15g drops trailing zeros and uses exponent form for very large or small values.
    std::snprintf(text, sizeof text, "%.15g", value);
    return text;
}

// The displays show the stored float32 value, so its rounding shows through.
std::string phaseDisplay(float phaseoffset)
{
    // Counts back from 360: phase 90 shows 270.
    return formatGeneral(static_cast<double>(360.0L - phaseoffset));
}

std::string osc2OffsetDisplay(float osc2offset)
{
    return formatGeneral(static_cast<double>(static_cast<long double>(osc2offset) * 10));
}

std::string osc2MixDisplay(float osc2mix)
{
    return formatGeneral(static_cast<double>(static_cast<long double>(osc2mix) * 100));
}

// Integer division truncates: 32,000 shows 100, 31,999 shows 99.
std::string gainDisplay(std::int32_t gainamp) { return std::to_string(gainamp / 320); }
std::string dcOffsetDisplay(std::int32_t dcoffset) { return std::to_string(-dcoffset); }

} // namespace quor
