/*
 * Provides the low-level pieces shared by the ways of writing output files: error reporting,
 * complete writes, closing with removal of a failed temporary file, and scoped holding of signals.
 * SignalsHeld blocks signals in the calling thread for its lifetime. Afterwards it either lets
 * them arrive or discards those raised during its span. endRequestWaiting inspects the pending set
 * that such a hold leaves.
 */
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

void closeOrRemove(int fd, bool written, const std::filesystem::path &file, const std::filesystem::path &path)
{
    // errno is saved first because close may overwrite it, and the write's own error is the one
    // reported when the write failed.
    const int writeError = errno;
    if (::close(fd) == 0 && written)
        return;
    const int reported = written ? errno : writeError;
    ::unlink(file.c_str());
    failToWrite(path, reported);
}

SignalsHeld::SignalsHeld(std::initializer_list<int> signals, Afterwards afterwards) : afterwards_(afterwards)
{
    sigset_t held, pending;
    sigemptyset(&held);
    sigemptyset(&toDrop_);
    sigpending(&pending);
    for (const int signo : signals) {
        sigaddset(&held, signo);
        // Signals already pending before the hold are never dropped; only those raised during it
        // are.
        if (sigismember(&pending, signo) != 1)
            sigaddset(&toDrop_, signo);
    }
    pthread_sigmask(SIG_BLOCK, &held, &previousMask_);
}

SignalsHeld::~SignalsHeld()
{
    if (afterwards_ == Afterwards::DropRaised && !sigisemptyset(&toDrop_)) {
        const timespec noWait{};
        const int savedErrno = errno;
        // A zero timeout takes each pending signal to drop without waiting. errno is restored
        // because sigtimedwait sets it once none remain.
        while (sigtimedwait(&toDrop_, nullptr, &noWait) > 0) {
        }
        errno = savedErrno;
    }
    pthread_sigmask(SIG_SETMASK, &previousMask_, nullptr);
}

bool endRequestWaiting()
{
    sigset_t pending;
    sigpending(&pending);
    for (const int signo : {SIGTERM, SIGINT, SIGHUP}) {
        // A held signal stays pending even when ignored (as under nohup, or
        // SIGINT for a command started with & in a script); it asks nothing.
        struct sigaction action{};
        if (sigismember(&pending, signo) == 1 && ::sigaction(signo, nullptr, &action) == 0 &&
            action.sa_handler != SIG_IGN)
            return true;
    }
    return false;
}

} // namespace quor
