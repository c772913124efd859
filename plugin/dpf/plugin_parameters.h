#pragma once

#include "controls.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The host's parameters: one per control of the table, in its order, then
// Note Tracking. A parameter's value maps one to one onto the control's
// position, but turned over where the position runs against the sound, so
// that up is always louder or higher in an automation lane.
namespace quor::plugin::dpf {

inline constexpr std::uint32_t kNoteTrackingParameter = static_cast<std::uint32_t>(kControlCount);
inline constexpr std::uint32_t kParameterCount = kNoteTrackingParameter + 1;

// The controls whose position 0 is their loudest or highest, and DC Offset,
// whose field shows the position's negative.
constexpr bool runsUpsideDown(ControlId id)
{
    return id == ControlId::gain || id == ControlId::osc2Mix || id == ControlId::startPitch ||
           id == ControlId::dcOffset;
}

// The parameter's range is the control's; turning over is a reflection in it.
constexpr float parameterOfPosition(ControlId id, float position)
{
    const ControlRange range = controlSpec(id).range;
    return runsUpsideDown(id) ? static_cast<float>(range.min + range.max) - position : position;
}
constexpr float positionOfParameter(ControlId id, float value) { return parameterOfPosition(id, value); }

// A parameter's value as the whole position the plugin plays (rounded and
// clamped as its own values are; Note Tracking's 0 or 1), and back.
int positionOfValue(std::uint32_t parameter, float value);
float valueOfPosition(std::uint32_t parameter, int position);

// The name a host lists: the window's label, with the Start Effect's
// context where the label alone does not say what it belongs to.
std::string_view parameterName(ControlId id);
// The unit the window writes beside the control's number field.
std::string_view parameterUnit(ControlId id);

// A value's text, as the window's number field shows it for that position
// with the other controls at `positions` (GAIN's depends on X2), unit left
// out: "97", "−201". Empty where the window shows no number: the switches,
// the pitch curve's sliders and Note Tracking.
std::string parameterText(std::uint32_t parameter, float value, ControlPositions positions);
// The value whose text `text` is, with or without its unit and with '-' for
// '−': only where that reads back exactly (Tune, DC Offset), else nothing.
std::optional<float> parameterOfText(std::uint32_t parameter, std::string_view text,
                                     const ControlPositions &positions);

} // namespace quor::plugin::dpf
