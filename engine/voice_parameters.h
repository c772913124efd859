#pragma once

#include "control_positions.h"

#include <cstdint>
#include <string>

namespace quor {

// The thirteen numbers the pitch tables and the renderer read. Reals are
// stored as float32 on purpose: the sound depends on that rounding.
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
};

// One formula per control, from its position.
std::int32_t dcOffsetFor(int trackBar1);
std::int32_t gainAmpFor(int trackBar2, bool doubled);
float startFreqFor(int trackBar3);
float middleSlopeFor(int trackBar4);
float endSlopeFor(int trackBar5);
std::int32_t endPosFor(int trackBar6);
std::int32_t middlePosFor(int trackBar7);
std::int32_t startPosFor(int trackBar8);
float phaseOffsetFor(int trackBar9);
float osc2OffsetFor(int trackBar10);
float osc2MixFor(int trackBar11);
std::int32_t clickAmountFor(int upDown1);
std::int32_t clickDecayFor(int upDown2);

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
