#include "preset_record.h"

#include "atomic_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>

namespace quor {

PresetRecord presetRecordOf(const ControlPositions &positions)
{
    PresetRecord record;
    for (const ControlSpec &control : kControls)
        record.words[static_cast<std::size_t>(control.presetWord)] = positions[control.id];
    return record;
}

std::array<std::uint8_t, kPresetFileBytes> presetFileImage(const PresetRecord &record)
{
    std::array<std::uint8_t, kPresetFileBytes> bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(record.words[i / 4]) >> (8 * (i % 4)));
    return bytes;
}

void overlayPresetBytes(PresetRecord &record, std::span<const std::uint8_t> bytes)
{
    auto image = presetFileImage(record);
    std::copy_n(bytes.begin(), std::min(bytes.size(), image.size()), image.begin());
    for (std::size_t word = 0; word < image.size() / 4; ++word) {
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < 4; ++i)
            value |= std::uint32_t{image[4 * word + i]} << (8 * i);
        record.words[word] = static_cast<std::int32_t>(value);
    }
}

bool readPresetFile(const std::filesystem::path &path, PresetRecord &record, std::string &error)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = std::strerror(errno);
        return false;
    }
    std::array<std::uint8_t, kPresetFileBytes> bytes{};
    file.read(reinterpret_cast<char *>(bytes.data()), bytes.size());
    if (file.bad()) {
        error = "read error";
        return false;
    }
    overlayPresetBytes(record, std::span(bytes).first(static_cast<std::size_t>(file.gcount())));
    return true;
}

void writePresetFile(const std::filesystem::path &path, const PresetRecord &record)
{
    writeFileAtomically(path, presetFileImage(record));
}

} // namespace quor
