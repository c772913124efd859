/*
 * Turns voice parameters into the text shown beside a control by handing each field to its own
 * display function; Tune alone uses the cents passed in.
 */
#include "field_text.h"

#include "voice_parameters.h"

namespace quor {

std::string signedCentsText(int cents)
{
    std::string text = cents < 0 ? "\u2212" : cents > 0 ? "+" : "";
    // The sign is written separately above, so only the magnitude is appended: -12 gives the minus
    // sign and then "12".
    text += std::to_string(cents < 0 ? -static_cast<long>(cents) : cents);
    return text;
}

std::string fieldText(ControlId id, const VoiceParameters &p, int tuneCents)
{
    switch (id) {
    case ControlId::phase:
        return phaseDisplay(p.phaseoffset);
    case ControlId::osc2Interval:
        return osc2OffsetDisplay(p.osc2offset);
    case ControlId::osc2Mix:
        return osc2MixDisplay(p.osc2mix);
    case ControlId::gain:
        return gainDisplay(p.gainamp);
    case ControlId::dcOffset:
        return dcOffsetDisplay(p.dcoffset);
    case ControlId::clickAmount:
        return std::to_string(p.clickamount);
    case ControlId::clickDecay:
        return std::to_string(p.clickdecay);
    case ControlId::tune:
        return signedCentsText(tuneCents);
    default:
        return {};
    }
}

} // namespace quor
