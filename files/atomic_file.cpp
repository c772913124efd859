#include "atomic_file.h"

#include "file_write.h"
#include "output_file.h"

#include <cerrno>
#include <cstdlib>
#include <stdexcept>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace quor {

namespace {

mode_t defaultFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// The file gets the permission bits (and, where allowed, the owner) of the
// one it replaces; a new file gets the ordinary ones of the user's umask.
bool takeOverAttributes(int fd, const OutputTarget &target)
{
    if (target.kind == OutputTarget::Kind::NewFile)
        return ::fchmod(fd, defaultFileMode()) == 0;
    const struct stat &old = target.existing;
    // Only root may keep another owner; the group alone may still be
    // allowed. Neither is worth failing the save for.
    if (::fchown(fd, old.st_uid, old.st_gid) != 0 && ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0) {
        // the file stays the user's own
    }
    return ::fchmod(fd, old.st_mode & 0777) == 0;
}

void replaceFile(const std::filesystem::path &path, const OutputTarget &target, std::span<const std::uint8_t> bytes,
                 Durability durability)
{
    // A short name of its own, so that any name the folder takes works.
    std::string temp = (target.file.parent_path() / ".quor-XXXXXX").string();
    const SignalsHeld temporaryFileNeverLeftBehind = endRequestsDeferred();
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0)
        failToWrite(path, errno);
    const bool ok = takeOverAttributes(fd, target) && writeAll(fd, bytes) &&
                    (durability == Durability::unsynced || ::fsync(fd) == 0);
    closeOrRemove(fd, ok, temp, path);
    if (::rename(temp.c_str(), target.file.c_str()) != 0) {
        const int reported = errno;
        ::unlink(temp.c_str());
        failToWrite(path, reported);
    }
}

} // namespace

void writeFileAtomically(const std::filesystem::path &path, std::span<const std::uint8_t> bytes,
                         Durability durability, LinkAtPath link, FifoWithoutReader fifo)
{
    const SignalsHeld sizeLimitIsAnError = fileSizeLimitAsAnError();
    const OutputTarget target = examineOutput(path, link == LinkAtPath::followed);
    if (target.kind == OutputTarget::Kind::Direct)
        writeDirectly(path, target, bytes, fifo);
    else
        replaceFile(path, target, bytes, durability);
}

void replaceRegularFile(const std::filesystem::path &path, std::span<const std::uint8_t> bytes,
                        Durability durability)
{
    const SignalsHeld sizeLimitIsAnError = fileSizeLimitAsAnError();
    const OutputTarget target = examineOutput(path, true);
    if (target.kind == OutputTarget::Kind::Direct)
        throw std::runtime_error("Cannot write " + path.string() + ": not a regular file");
    replaceFile(path, target, bytes, durability);
}

void writeFreshFile(const std::filesystem::path &path, std::span<const std::uint8_t> bytes, Durability durability)
{
    const SignalsHeld sizeLimitIsAnError = fileSizeLimitAsAnError();
    struct stat existing {};
    if (::lstat(path.c_str(), &existing) == 0 && S_ISDIR(existing.st_mode))
        failToWrite(path, EISDIR);
    // The rename replaces the name itself, never what a link there names.
    replaceFile(path, {OutputTarget::Kind::NewFile, path, {}}, bytes, durability);
}

} // namespace quor
