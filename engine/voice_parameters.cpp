#include "voice_parameters.h"

#include <cstdio>

namespace quor {

// Reals are formed in extended precision and rounded once to float32, as the
// original arithmetic did; the double constants stay doubles.
namespace {
float scaled(long double value, double factor)
{
    return static_cast<float>(value * static_cast<long double>(factor));
}
} // namespace

std::int32_t dcOffsetFor(int trackBar1) { return trackBar1; }

std::int32_t gainAmpFor(int trackBar2, bool doubled)
{
    const std::int32_t gain = 32000 - trackBar2;
    return doubled ? gain << 1 : gain;
}

float startFreqFor(int trackBar3)
{
    const float stored = static_cast<float>(4000 - trackBar3);
    return scaled(stored, 0.001);
}

float middleSlopeFor(int trackBar4) { return scaled(static_cast<float>(trackBar4), 0.00001); }
float endSlopeFor(int trackBar5) { return scaled(static_cast<float>(trackBar5), 0.00001); }
std::int32_t endPosFor(int trackBar6) { return trackBar6 * 10; }
std::int32_t middlePosFor(int trackBar7) { return trackBar7; }
std::int32_t startPosFor(int trackBar8) { return trackBar8; }
float phaseOffsetFor(int trackBar9) { return static_cast<float>(trackBar9); }
float osc2OffsetFor(int trackBar10) { return scaled(trackBar10, 0.0021); }

float osc2MixFor(int trackBar11)
{
    return static_cast<float>(1.0L - static_cast<long double>(trackBar11) * static_cast<long double>(0.009));
}

std::int32_t clickAmountFor(int upDown1) { return upDown1 * 150; }
std::int32_t clickDecayFor(int upDown2) { return upDown2 * 2; }

VoiceParameters voiceParametersFor(const ControlPositions &c)
{
    VoiceParameters p;
    p.dcoffset = dcOffsetFor(c.trackBar1);
    p.gainamp = gainAmpFor(c.trackBar2, c.checkBox9);
    p.startfreq = startFreqFor(c.trackBar3);
    p.middleslope = middleSlopeFor(c.trackBar4);
    p.endslope = endSlopeFor(c.trackBar5);
    p.endpos = endPosFor(c.trackBar6);
    p.middlepos = middlePosFor(c.trackBar7);
    p.startpos = startPosFor(c.trackBar8);
    p.phaseoffset = phaseOffsetFor(c.trackBar9);
    p.osc2offset = osc2OffsetFor(c.trackBar10);
    p.osc2mix = osc2MixFor(c.trackBar11);
    p.clickamount = clickAmountFor(c.upDown1);
    p.clickdecay = clickDecayFor(c.upDown2);
    return p;
}

std::string formatGeneral(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.15g", value);
    return text;
}

// The displays show the stored float32 value, so its rounding shows through.
std::string phaseDisplay(float phaseoffset)
{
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

std::string gainDisplay(std::int32_t gainamp) { return std::to_string(gainamp / 320); }
std::string dcOffsetDisplay(std::int32_t dcoffset) { return std::to_string(-dcoffset); }

} // namespace quor
