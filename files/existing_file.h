#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

namespace quor {

// Whether `path` is a regular file (not a link, a fifo or a device) whose
// whole contents are `bytes`. Reads at most one byte more than that.
bool holdsExactly(const std::filesystem::path &path, std::span<const std::uint8_t> bytes);

} // namespace quor
