#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

namespace quor {

// Whether the contents must reach the disk before the file replaces the old
// one: a file that only lives while the program runs need not wait for it.
enum class Durability { synced, unsynced };

// Writes the whole file beside the target and renames it into place, so a
// failure never leaves a truncated file nor destroys the previous one.
// Throws std::runtime_error with a readable message on failure.
void writeFileAtomically(const std::filesystem::path &path, std::span<const std::uint8_t> bytes,
                         Durability durability = Durability::synced);

} // namespace quor
