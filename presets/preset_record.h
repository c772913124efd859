#pragma once

#include "controls.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace quor {

inline constexpr std::size_t kPresetFileBytes = 100;

// 100 words of which the first 25 are the preset file: raw control positions
// as little-endian int32, no header.
struct PresetRecord {
    std::array<std::int32_t, 100> words{};

    friend bool operator==(const PresetRecord &, const PresetRecord &) = default;
};

// Gathers the control positions into a fresh record (all other words 0).
PresetRecord presetRecordOf(const ControlPositions &positions);

std::array<std::uint8_t, kPresetFileBytes> presetFileImage(const PresetRecord &record);

// Overwrites the first bytes.size() bytes (at most 100) of the record's file
// image; the rest keeps what it held.
void overlayPresetBytes(PresetRecord &record, std::span<const std::uint8_t> bytes);

// Reads up to 100 bytes of an existing file over the record. Returns false
// and sets `error` to the reason when the file cannot be opened or read.
bool readPresetFile(const std::filesystem::path &path, PresetRecord &record, std::string &error);

// Writes the 100-byte image atomically; throws std::runtime_error on failure,
// a fifo that no program reads included (a save asked for in a window must
// not wait for another program).
void writePresetFile(const std::filesystem::path &path, const PresetRecord &record);

} // namespace quor
