#pragma once

#include "voice_parameters.h"

#include <tuple>

// The thirteen parameters as one comparable, printable value.
inline auto parameterTuple(const quor::VoiceParameters &p)
{
    return std::tie(p.dcoffset, p.gainamp, p.startfreq, p.middleslope, p.endslope, p.startpos, p.middlepos,
                    p.endpos, p.phaseoffset, p.osc2offset, p.osc2mix, p.clickamount, p.clickdecay);
}
