#pragma once

#include "controls.h"
#include "export_format.h"
#include "preset_record.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace quor {

// The start-up settings with the preset applied over them, as the editor
// loads it. Throws std::runtime_error("FileLoad Error: ...") when the preset
// cannot be read.
ControlPositions positionsOfPreset(const std::filesystem::path &preset);

// The start-up settings with a preset's record applied over them, as loading
// its file would give.
ControlPositions positionsOfRecord(const PresetRecord &record);

// The file of a kick rendered as one Play from the start-up settings, or from
// a preset, in a format. Throws std::runtime_error.
std::vector<std::uint8_t> renderedFile(const std::optional<std::filesystem::path> &preset, const ExportFormat &format,
                                       std::uint32_t seed);
std::vector<std::uint8_t> renderedFile(const ControlPositions &positions, const ExportFormat &format,
                                       std::uint32_t seed);

} // namespace quor
