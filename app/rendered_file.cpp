/*
 * Turns a preset file, a preset record or the start-up settings into control positions and renders
 * one Play of them into an exported file image. The path-taking renderedFile reads the preset
 * through positionsOfPreset, which applies the record through positionsOfRecord, then hands the
 * positions to the other overload.
 */
#include "rendered_file.h"

#include "preset_apply.h"
#include "on_demand_export.h"
#include "sound_path.h"

#include <stdexcept>
#include <string>

namespace quor {

ControlPositions positionsOfPreset(const std::filesystem::path &preset)
{
    PresetRecord record; // zeroed, as before the editor's first load
    std::string reason;
    if (!readPresetFile(preset, record, reason))
        throw std::runtime_error("FileLoad Error: " + preset.string() + ": " + reason);
    return positionsOfRecord(record);
}

ControlPositions positionsOfRecord(const PresetRecord &record)
{
    ControlPositions positions;
    applyPreset(record, positions);
    return positions;
}

std::vector<std::uint8_t> renderedFile(const std::optional<std::filesystem::path> &preset, const ExportFormat &format,
                                       std::uint32_t seed)
{
    // An empty optional renders default-constructed positions, the start-up settings, without
    // touching any file.
    return renderedFile(preset ? positionsOfPreset(*preset) : ControlPositions{}, format, seed);
}

std::vector<std::uint8_t> renderedFile(const ControlPositions &positions, const ExportFormat &format,
                                       std::uint32_t seed)
{
    // Only the rendered image goes to the exporter; the rest of what renderPlay returns is
    // dropped.
    return exportedFileOnDemand(renderPlay(positions, seed, 0)->image, format);
}

} // namespace quor
