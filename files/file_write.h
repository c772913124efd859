#pragma once

// What the ways of writing an output file share.

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <signal.h>
#include <span>

namespace quor {

[[noreturn]] void failToWrite(const std::filesystem::path &path, int error);

// Writes all of `bytes`; false with errno set on failure.
bool writeAll(int fd, std::span<const std::uint8_t> bytes);

// Closes `fd`, just written to `file`, where `written` says whether the
// writing went well (errno still set by it when not). When the writing or the
// close failed, removes `file` and reports the first error as failing to
// write `path`.
void closeOrRemove(int fd, bool written, const std::filesystem::path &file, const std::filesystem::path &path);

// While alive, `signals` wait in this thread's signal mask; afterwards they
// take effect, or are dropped when they were raised meanwhile only to say
// what a failed call reports as well (SIGXFSZ beside EFBIG). Other threads
// are not affected.
class SignalsHeld {
public:
    enum class Afterwards { TakeEffect, DropRaised };
    SignalsHeld(std::initializer_list<int> signals, Afterwards afterwards);
    ~SignalsHeld();
    SignalsHeld(const SignalsHeld &) = delete;
    SignalsHeld &operator=(const SignalsHeld &) = delete;

private:
    sigset_t previousMask_;
    sigset_t toDrop_; // held signals that were not already waiting
    Afterwards afterwards_;
};

// A write beyond the file size limit fails with EFBIG instead of killing the
// process, so the caller can clean up and report it.
inline SignalsHeld fileSizeLimitAsAnError() { return {{SIGXFSZ}, SignalsHeld::Afterwards::DropRaised}; }

// A request to end the process (SIGTERM, SIGINT, SIGHUP) waits until a
// temporary file is renamed or removed.
inline SignalsHeld endRequestsDeferred() { return {{SIGTERM, SIGINT, SIGHUP}, SignalsHeld::Afterwards::TakeEffect}; }

// Whether a deferred end request is waiting, for work that should stop
// early. A signal that is ignored is no request.
bool endRequestWaiting();

} // namespace quor
