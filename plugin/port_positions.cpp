/*
 * Turns control port floats into whole control positions: each value becomes a preset word, and a
 * full set of words is applied through applyPreset.
 */
#include "port_positions.h"

#include "plugin_description.h"

#include "preset_apply.h"
#include "preset_record.h"

#include <algorithm>
#include <cmath>

namespace quor::plugin {

namespace {
// A non-finite value gives the start; otherwise, with range 0..10, 3.6 rounds to 4 and 12 clamps
// to 10.
std::int32_t wordOf(float value, const ControlSpec &control)
{
    if (!std::isfinite(value))
        return control.start;
    // Clamped before rounding, so huge values cannot overflow the conversion.
    const double inRange = std::clamp<double>(value, control.range.min, control.range.max);
    return static_cast<std::int32_t>(std::lround(inRange));
}
} // namespace

ControlPositions positionsOfPortValues(const std::array<float, kControlCount> &values)
{
    PresetRecord record;
    // Each value is read at its control id but written at that control's preset word index.
    for (const ControlSpec &control : kControls)
        record.words[static_cast<std::size_t>(control.presetWord)] =
            wordOf(values[static_cast<std::size_t>(control.id)], control);
    ControlPositions positions;
    applyPreset(record, positions);
    return positions;
}

int positionOfPortValue(std::uint32_t port, float value)
{
    // Only a value above 0.5 is on, so 0.5 itself reads as off.
    if (port == kNoteTrackingPort)
        return value > 0.5f ? 1 : 0;
    return wordOf(value, kControls[port - kFirstControlPort]);
}

} // namespace quor::plugin
