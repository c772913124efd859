#pragma once

// Reading a file whose name someone else may have given to something other
// than a file: a fifo, a device or a link to one.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace quor {

enum class Links { followed, notFollowed };

// The contents of `path` when it is a regular file of at most `maxBytes`
// bytes (reached through a symbolic link only when links are followed);
// nothing otherwise. Never blocks and never opens anything but a regular
// file, so a fifo or a device there reads as nothing.
std::optional<std::vector<std::uint8_t>> readRegularFile(const std::filesystem::path &path, std::size_t maxBytes,
                                                         Links links);

} // namespace quor
