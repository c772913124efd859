#pragma once

// What the ways of writing an output file share.

#include <cstdint>
#include <filesystem>
#include <signal.h>
#include <span>

namespace quor {

[[noreturn]] void failToWrite(const std::filesystem::path &path, int error);

// Writes all of `bytes`; false with errno set on failure.
bool writeAll(int fd, std::span<const std::uint8_t> bytes);

// While alive, a write beyond the file size limit fails with EFBIG in this
// thread instead of killing the process with SIGXFSZ, so the caller can
// clean up and report it. Only this thread's signal mask changes.
class FileSizeSignalHeld {
public:
    FileSizeSignalHeld();
    ~FileSizeSignalHeld();
    FileSizeSignalHeld(const FileSizeSignalHeld &) = delete;
    FileSizeSignalHeld &operator=(const FileSizeSignalHeld &) = delete;

private:
    sigset_t previousMask_;
    bool wasPending_;
};

// While alive, a request to end the process (SIGTERM, SIGINT, SIGHUP) waits
// in this thread, so a temporary file is renamed or removed before its
// process ends; a signal that came meanwhile takes effect at the end.
class EndRequestsHeld {
public:
    EndRequestsHeld();
    ~EndRequestsHeld();
    EndRequestsHeld(const EndRequestsHeld &) = delete;
    EndRequestsHeld &operator=(const EndRequestsHeld &) = delete;

private:
    sigset_t previousMask_;
};

} // namespace quor
