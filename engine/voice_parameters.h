#pragma once

#include "controls.h"

#include <cstdint>
#include <string>

namespace quor {

// The numbers the pitch tables and the renderer read. Reals are stored as
// float32 on purpose: the sound depends on that rounding. `tuning` is the
// factor Tune multiplies every frequency of the pitch curve by: exactly 1 when
// untuned, which leaves every table entry as it was before Tune existed.
struct VoiceParameters {
    std::int32_t dcoffset = 0;
    std::int32_t gainamp = 0;
    float startfreq = 0;
    float middleslope = 0;
    float endslope = 0;
    std::int32_t startpos = 0;
    std::int32_t middlepos = 0;
    std::int32_t endpos = 0;
    float phaseoffset = 0;
    float osc2offset = 0;
    float osc2mix = 0;
    std::int32_t clickamount = 0;
    std::int32_t clickdecay = 0;
    long double tuning = 1;
};

// One formula per control, from its position.
std::int32_t dcOffsetFor(int dcOffset);
std::int32_t gainAmpFor(int gain, bool doubled);
float startFreqFor(int startPitch);
float middleSlopeFor(int middleFall);
float endSlopeFor(int endFall);
std::int32_t endPosFor(int endSegmentEnd);
std::int32_t middlePosFor(int middleSegmentEnd);
std::int32_t startPosFor(int startSegmentEnd);
float phaseOffsetFor(int phase);
float osc2OffsetFor(int osc2Interval);
float osc2MixFor(int osc2Mix);
std::int32_t clickAmountFor(int clickAmount);
std::int32_t clickDecayFor(int clickDecay);
long double tuningFor(int cents);

VoiceParameters voiceParametersFor(const ControlPositions &positions);

// Texts of the read-only number fields beside the controls. Reals use '.'
// as decimal separator; the window swaps in the locale's.
std::string phaseDisplay(float phaseoffset);     // Edit1
std::string osc2OffsetDisplay(float osc2offset); // Edit2
std::string osc2MixDisplay(float osc2mix);       // Edit3
std::string gainDisplay(std::int32_t gainamp);   // Edit4
std::string dcOffsetDisplay(std::int32_t dcoffset); // Edit5

// General format, at most 15 significant digits, no trailing zeros.
std::string formatGeneral(double value);

} // namespace quor
