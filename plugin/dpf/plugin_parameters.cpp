/*
 * Translates between the host's parameter values and the controls' whole positions, and between
 * values and the texts the window's number fields show. Every parameter except Note Tracking
 * passes through the reflection of parameterOfPosition before the port's rounding, so the host
 * works in its own direction while positions stay the plugin's. Reading a text is checked by
 * writing the candidate back through parameterText and comparing, so only numbers that round-trip
 * exactly are taken.
 */
#include "plugin_parameters.h"

#include "field_text.h"
#include "plugin_description.h"
#include "port_positions.h"
#include "voice_parameters.h"

#include <charconv>

namespace quor::plugin::dpf {

namespace {

// The window writes a typographic minus in some fields and '-' in others;
// a host's user types '-'.
std::string withPlainMinus(std::string_view text)
{
    std::string plain;
    // The typographic minus is three bytes in UTF-8: a match at i becomes one '-' and the other
    // two bytes are skipped; every other byte is copied as it is.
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

int positionOfValue(std::uint32_t parameter, float value)
{
    // Parameters follow the table's order, so the first control port plus the index is the
    // parameter's port. Note Tracking is already 0 or 1; every other value is reflected back into
    // a position before positionOfPortValue rounds and clamps it.
    const std::uint32_t port = kFirstControlPort + parameter;
    if (parameter == kNoteTrackingParameter)
        return positionOfPortValue(port, value);
    return positionOfPortValue(port, positionOfParameter(kControls[parameter].id, value));
}

float valueOfPosition(std::uint32_t parameter, int position)
{
    if (parameter == kNoteTrackingParameter)
        return static_cast<float>(position);
    return parameterOfPosition(kControls[parameter].id, static_cast<float>(position));
}

std::string parameterText(std::uint32_t parameter, float value, ControlPositions positions)
{
    if (parameter >= kNoteTrackingParameter)
        return {};
    const ControlId id = kControls[parameter].id;
    // positions is a copy, so only this call sees the control moved to the value, with the others
    // where they are, because one field's number can depend on another's position.
    positions[id] = positionOfValue(parameter, value);
    return fieldText(id, voiceParametersFor(positions), positions.tune);
}

std::optional<float> parameterOfText(std::uint32_t parameter, std::string_view text, const ControlPositions &positions)
{
    if (parameter >= kNoteTrackingParameter)
        return std::nullopt;
    const ControlSpec &control = kControls[parameter];
    // A unit is stripped only together with its leading space and only when a number remains
    // before it: for Tune, "-201 ct" becomes "-201", while "ct" alone stays whole and fails to
    // parse.
    std::string number = withPlainMinus(text);
    std::string unit(" ");
    unit += parameterUnit(control.id);
    if (unit.size() > 1 && number.size() > unit.size() && number.ends_with(unit))
        number.resize(number.size() - unit.size());
    // from_chars rejects a leading '+', so it is skipped; the rest must be read whole and fall
    // within the control's range.
    const char *first = number.data() + (number.starts_with('+') ? 1 : 0);
    int read = 0;
    const auto [end, error] = std::from_chars(first, number.data() + number.size(), read);
    if (error != std::errc() || end != number.data() + number.size() || read < control.range.min ||
        read > control.range.max)
        return std::nullopt;
    const auto value = static_cast<float>(read);
    // number still holds any leading '+', so that sign passes only where the field writes it too;
    // a control whose field shows no number gives empty text and is refused here.
    if (withPlainMinus(parameterText(parameter, value, positions)) != number)
        return std::nullopt;
    return value;
}

} // namespace quor::plugin::dpf
