#include "existing_file.h"

#include "regular_file.h"

#include <algorithm>

namespace quor {

bool holdsExactly(const std::filesystem::path &path, std::span<const std::uint8_t> bytes)
{
    // A link could lead elsewhere, and opening a fifo or a device is an act of its own.
    const auto held = readRegularFile(path, bytes.size(), Links::notFollowed);
    return held && std::ranges::equal(*held, bytes);
}

} // namespace quor
