#include "scratch_file.h"

#include "file_write.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace quor {

ScratchFile::ScratchFile() : file_(folder_.path() / "quor.wav") {}

// Overwritten in place: the folder is this program's own and the player reads
// the file only after this returns, so nobody sees it half written. A new file
// renamed over the old one, or a truncation to nothing, made ext4 flush the
// data at close: half a millisecond of every Play.
void ScratchFile::write(std::span<const std::uint8_t> bytes) const
{
    const SignalsHeld sizeLimitIsAnError = fileSizeLimitAsAnError();
    const int fd = ::open(file_.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        failToWrite(file_, errno);
    // Half a sound is never played: the player finds no file instead.
    closeOrRemove(fd, writeAll(fd, bytes) && ::ftruncate(fd, static_cast<off_t>(bytes.size())) == 0, file_, file_);
}

} // namespace quor
