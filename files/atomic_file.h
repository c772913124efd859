#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

namespace quor {

// Writes the whole file beside the target and renames it into place, so a
// failure never leaves a truncated file nor destroys the previous one.
// Throws std::runtime_error with a readable message on failure.
void writeFileAtomically(const std::filesystem::path &path, std::span<const std::uint8_t> bytes);

} // namespace quor
