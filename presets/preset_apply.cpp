#include "preset_apply.h"

#include "control_couplings.h"

#include <cstdint>

namespace quor {

int upDownWordValue(std::int32_t word) { return static_cast<std::int16_t>(static_cast<std::uint16_t>(word & 0xFFFF)); }

void applyPreset(const PresetRecord &record, ControlPositions &positions)
{
    auto word = [&](const ControlSpec &control) { return record.words[static_cast<std::size_t>(control.presetWord)]; };

    for (const ControlSpec &control : kControls)
        if (control.kind == ControlKind::slider)
            positions[control.id] = clampToRange(word(control), control.range);

    // Set first, then cleared, each with its couplings; a word other than 1
    // or 0 leaves its switch as it is.
    for (const int on : {1, 0})
        for (const ControlSpec &control : kControls)
            if (control.kind == ControlKind::toggle && word(control) == on)
                setControl(positions, control.id, on);
    // "Oscillator2 On" may have moved the gain; the preset's own gain wins,
    // so a preset sounds the same whatever was loaded before it.
    const ControlSpec &gain = controlSpec(ControlId::gain);
    positions.gain = clampToRange(word(gain), gain.range);

    for (const ControlSpec &control : kControls)
        if (control.kind == ControlKind::upDown)
            positions[control.id] = clampToRange(upDownWordValue(word(control)), control.range);
}

} // namespace quor
