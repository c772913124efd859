#include "output_file.h"

#include "file_write.h"

#include <cerrno>
#include <fcntl.h>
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

OutputTarget examineOutput(const std::filesystem::path &path)
{
    OutputTarget target{OutputTarget::Kind::NewFile, path, {}};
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

void writeDirectly(const std::filesystem::path &path, std::span<const std::uint8_t> bytes)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        failToWrite(path, errno);
    const bool ok = writeAll(fd, bytes);
    const int error = errno;
    if (::close(fd) != 0 || !ok)
        failToWrite(path, ok ? errno : error);
}

} // namespace quor
