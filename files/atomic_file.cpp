#include "atomic_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace quor {

namespace {

[[noreturn]] void fail(const std::filesystem::path &path, int error)
{
    throw std::runtime_error("Cannot write " + path.string() + ": " + std::strerror(error));
}

bool writeAll(int fd, std::span<const std::uint8_t> bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    return true;
}

mode_t defaultFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

} // namespace

void writeFileAtomically(const std::filesystem::path &path, std::span<const std::uint8_t> bytes,
                         Durability durability)
{
    std::filesystem::path temp = path;
    temp += ".XXXXXX";
    std::string pattern = temp.string();
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0)
        fail(path, errno);
    // mkstemp makes the file private; a user's export should get ordinary
    // permissions, like any other file the user creates.
    const bool ok = ::fchmod(fd, defaultFileMode()) == 0 && writeAll(fd, bytes) &&
                    (durability == Durability::replacedWhole || ::fsync(fd) == 0);
    const int error = errno;
    if (::close(fd) != 0 || !ok) {
        const int reported = ok ? errno : error;
        ::unlink(pattern.c_str());
        fail(path, reported);
    }
    if (::rename(pattern.c_str(), path.c_str()) != 0) {
        const int reported = errno;
        ::unlink(pattern.c_str());
        fail(path, reported);
    }
}

} // namespace quor
