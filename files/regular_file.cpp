#include "regular_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quor {

namespace {

// Up to `maxBytes` bytes, or nothing when the file holds more or cannot be read.
std::optional<std::vector<std::uint8_t>> readAtMost(int fd, std::size_t maxBytes)
{
    std::vector<std::uint8_t> bytes(maxBytes + 1);
    std::size_t filled = 0;
    while (filled < bytes.size()) {
        const ssize_t got = ::read(fd, bytes.data() + filled, bytes.size() - filled);
        if (got == 0)
            break;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return std::nullopt;
        }
        filled += static_cast<std::size_t>(got);
    }
    if (filled > maxBytes)
        return std::nullopt;
    bytes.resize(filled);
    return bytes;
}

} // namespace

std::optional<std::vector<std::uint8_t>> readRegularFile(const std::filesystem::path &path, std::size_t maxBytes,
                                                         Links links)
{
    const bool follow = links == Links::followed;
    // Looked at before it is opened: opening a device can do things of its own.
    struct stat status {};
    if ((follow ? ::stat(path.c_str(), &status) : ::lstat(path.c_str(), &status)) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (follow ? 0 : O_NOFOLLOW));
    if (fd < 0)
        return std::nullopt;
    // And again once open, in case the name was given to something else meanwhile.
    std::optional<std::vector<std::uint8_t>> contents;
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && static_cast<std::uintmax_t>(status.st_size) <= maxBytes)
        contents = readAtMost(fd, maxBytes);
    ::close(fd);
    return contents;
}

} // namespace quor
