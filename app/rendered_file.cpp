#include "rendered_file.h"

#include "preset_apply.h"
#include "preset_record.h"
#include "sound_export.h"
#include "sound_path.h"

#include <stdexcept>
#include <string>

namespace quor {

ControlPositions positionsOfPreset(const std::filesystem::path &preset)
{
    ControlPositions positions;
    PresetRecord record; // zeroed, as before the editor's first load
    std::string reason;
    if (!readPresetFile(preset, record, reason))
        throw std::runtime_error("FileLoad Error: " + preset.string() + ": " + reason);
    applyPreset(record, positions);
    return positions;
}

std::vector<std::uint8_t> renderedFile(const std::optional<std::filesystem::path> &preset, const ExportFormat &format,
                                       std::uint32_t seed)
{
    const auto sound = renderPlay(preset ? positionsOfPreset(*preset) : ControlPositions{}, seed, 0);
    return exportedFile(sound->image, format);
}

} // namespace quor
