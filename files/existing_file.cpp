#include "existing_file.h"

#include <algorithm>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace quor {

bool holdsExactly(const std::filesystem::path &path, std::span<const std::uint8_t> bytes)
{
    // Only a regular file is opened: a link could lead elsewhere, opening a
    // fifo or a device is an act of its own.
    struct stat status{};
    if (::lstat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return false;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool same = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) &&
                status.st_size == static_cast<off_t>(bytes.size());
    std::vector<std::uint8_t> held(bytes.size() + 1);
    std::size_t filled = 0;
    while (same && filled < held.size()) {
        const ssize_t got = ::read(fd, held.data() + filled, held.size() - filled);
        if (got <= 0) {
            same = got == 0;
            break;
        }
        filled += static_cast<std::size_t>(got);
    }
    ::close(fd);
    return same && filled == bytes.size() && std::equal(bytes.begin(), bytes.end(), held.begin());
}

} // namespace quor
