#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

namespace quor {

// Whether the new contents must be on the disk before they replace the old:
// a user's file must survive a crash; a scratch file does not outlive the
// program, and waiting for the disk would only hold up the sound.
enum class Durability { onDisk, replacedWhole };

// Writes the whole file beside the target and renames it into place, so a
// failure never leaves a truncated file nor destroys the previous one, and a
// reader sees either the old contents or the new.
// Throws std::runtime_error with a readable message on failure.
void writeFileAtomically(const std::filesystem::path &path, std::span<const std::uint8_t> bytes,
                         Durability durability = Durability::onDisk);

} // namespace quor
