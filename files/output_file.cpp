#include "output_file.h"

#include "file_write.h"

#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <stdexcept>
#include <system_error>
#include <unistd.h>

namespace quor {

namespace {

// As a shell's `>` decides, except that a file nobody may write is read-only
// for root too: such a mark is a deliberate "keep this".
int writeRefusal(const std::filesystem::path &path, const struct stat &status)
{
    if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0)
        return errno;
    return (status.st_mode & 0222) == 0 ? EACCES : 0;
}

} // namespace

OutputTarget examineOutput(const std::filesystem::path &path, bool followLinks)
{
    OutputTarget target{OutputTarget::Kind::NewFile, path, {}};
    if (!followLinks && ::lstat(path.c_str(), &target.existing) == 0 && S_ISLNK(target.existing.st_mode))
        return target; // the link's name becomes the new file's
    if (::stat(path.c_str(), &target.existing) != 0) {
        if (errno != ENOENT)
            failToWrite(path, errno);
        return target; // no such file (or a dangling link): created anew
    }
    if (S_ISDIR(target.existing.st_mode))
        failToWrite(path, EISDIR);
    if (!S_ISREG(target.existing.st_mode)) {
        target.kind = OutputTarget::Kind::Direct;
        return target;
    }
    if (const int refusal = writeRefusal(path, target.existing))
        failToWrite(path, refusal);
    target.kind = OutputTarget::Kind::RegularFile;
    std::error_code error;
    if (std::filesystem::is_symlink(path, error))
        target.file = std::filesystem::canonical(path, error);
    if (error)
        failToWrite(path, error.value());
    return target;
}

namespace {

// Opening a fifo for writing waits for a reader, and the caller may hold the
// requests to end the process meanwhile: the wait polls instead, so that such
// a request is seen. The write itself then blocks as usual.
int openFifoWhenRead(const std::filesystem::path &path, FifoWithoutReader fifo)
{
    constexpr timespec kPollInterval{0, 20'000'000};
    for (;;) {
        const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd >= 0) {
            ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
            return fd;
        }
        if (errno != ENXIO) // ENXIO: no reader yet
            return -1;
        if (fifo == FifoWithoutReader::refused)
            throw std::runtime_error("Cannot write " + path.string() + ": no program is reading from it");
        if (endRequestWaiting())
            throw std::runtime_error("Cannot write " + path.string() + ": no reader came before the end was asked for");
        ::nanosleep(&kPollInterval, nullptr);
    }
}

} // namespace

void writeDirectly(const std::filesystem::path &path, const OutputTarget &target, std::span<const std::uint8_t> bytes,
                   FifoWithoutReader fifo)
{
    const int fd = S_ISFIFO(target.existing.st_mode) ? openFifoWhenRead(path, fifo)
                                                      : ::open(path.c_str(), O_WRONLY | O_TRUNC | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        failToWrite(path, errno);
    const bool ok = writeAll(fd, bytes);
    const int error = errno;
    if (::close(fd) != 0 || !ok)
        failToWrite(path, ok ? errno : error);
}

} // namespace quor
