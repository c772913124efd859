#pragma once

#include "controls.h"
#include "field_text.h"
#include "voice_parameters.h"

#include <string>
#include <vector>

// Parameters at positions whose texts a host must show as the window's
// number fields show them: each control with a field, GAIN with X2 on too
// (its text depends on it), and Tune on both sides of zero.
struct ValueTextCase {
    quor::ControlId id;
    int position;
    bool doubledGain;
};

inline const std::vector<ValueTextCase> kValueTextCases{
    {quor::ControlId::gain, 1000, false},       {quor::ControlId::gain, 1000, true},
    {quor::ControlId::osc2Mix, 30, false},      {quor::ControlId::phase, 100, false},
    {quor::ControlId::osc2Interval, 250, false}, {quor::ControlId::dcOffset, -3000, false},
    {quor::ControlId::clickAmount, 40, false},  {quor::ControlId::clickDecay, 7, false},
    {quor::ControlId::tune, -201, false},       {quor::ControlId::tune, 700, false},
};

// The window's text for the case: its field, the other controls at their
// start positions.
inline std::string windowText(const ValueTextCase &c)
{
    quor::ControlPositions positions;
    positions.doubleGain = c.doubledGain ? 1 : 0;
    positions[c.id] = c.position;
    return quor::fieldText(c.id, quor::voiceParametersFor(positions), positions.tune);
}
