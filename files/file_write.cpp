#include "file_write.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <pthread.h>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace quor {

void failToWrite(const std::filesystem::path &path, int error)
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

namespace {
sigset_t fileSizeSignal()
{
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGXFSZ);
    return set;
}
} // namespace

FileSizeSignalHeld::FileSizeSignalHeld()
{
    const sigset_t set = fileSizeSignal();
    pthread_sigmask(SIG_BLOCK, &set, &previousMask_);
    sigset_t pending;
    sigpending(&pending);
    wasPending_ = sigismember(&pending, SIGXFSZ) == 1;
}

FileSizeSignalHeld::~FileSizeSignalHeld()
{
    // Discard the signal our own writes raised (the failed write reported
    // it already as EFBIG), never one that was waiting before.
    if (!wasPending_) {
        const sigset_t set = fileSizeSignal();
        const timespec noWait{};
        const int savedErrno = errno;
        while (sigtimedwait(&set, nullptr, &noWait) == SIGXFSZ) {
        }
        errno = savedErrno;
    }
    pthread_sigmask(SIG_SETMASK, &previousMask_, nullptr);
}

EndRequestsHeld::EndRequestsHeld()
{
    sigset_t set;
    sigemptyset(&set);
    for (const int signo : {SIGTERM, SIGINT, SIGHUP})
        sigaddset(&set, signo);
    pthread_sigmask(SIG_BLOCK, &set, &previousMask_);
}

EndRequestsHeld::~EndRequestsHeld() { pthread_sigmask(SIG_SETMASK, &previousMask_, nullptr); }

} // namespace quor
