#include "plugin_parameters.h"

#include "field_text.h"
#include "voice_parameters.h"

#include <charconv>
#include <cmath>

namespace quor::plugin::dpf {

namespace {

// The window writes a typographic minus in some fields and '-' in others;
// a host's user types '-'.
std::string withPlainMinus(std::string_view text)
{
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text.substr(i, 3) == "\u2212") {
            plain += '-';
            i += 2;
        } else {
            plain += text[i];
        }
    }
    return plain;
}

} // namespace

std::string_view parameterName(ControlId id)
{
    switch (id) {
    case ControlId::clickAmount:
        return "Start Effect Amount";
    case ControlId::clickDecay:
        return "Start Effect Decay Rate";
    default:
        return controlSpec(id).label;
    }
}

std::string_view parameterUnit(ControlId id)
{
    switch (id) {
    case ControlId::gain:
    case ControlId::osc2Mix:
        return "%";
    case ControlId::tune:
        return "ct";
    default:
        return "";
    }
}

std::string parameterText(std::uint32_t parameter, float value, ControlPositions positions)
{
    if (parameter >= kNoteTrackingParameter)
        return {};
    const ControlSpec &control = kControls[parameter];
    positions[control.id] = clampToRange(std::lround(positionOfParameter(control.id, value)), control.range);
    return fieldText(control.id, voiceParametersFor(positions), positions.tune);
}

std::optional<float> parameterOfText(std::uint32_t parameter, std::string_view text, const ControlPositions &positions)
{
    if (parameter >= kNoteTrackingParameter)
        return std::nullopt;
    const ControlSpec &control = kControls[parameter];
    std::string number = withPlainMinus(text);
    std::string unit(" ");
    unit += parameterUnit(control.id);
    if (unit.size() > 1 && number.size() > unit.size() && number.ends_with(unit))
        number.resize(number.size() - unit.size());
    const char *first = number.data() + (number.starts_with('+') ? 1 : 0);
    int read = 0;
    const auto [end, error] = std::from_chars(first, number.data() + number.size(), read);
    if (error != std::errc() || end != number.data() + number.size() || read < control.range.min ||
        read > control.range.max)
        return std::nullopt;
    const auto value = static_cast<float>(read);
    if (withPlainMinus(parameterText(parameter, value, positions)) != number)
        return std::nullopt;
    return value;
}

} // namespace quor::plugin::dpf
