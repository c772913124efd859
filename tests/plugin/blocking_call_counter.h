#pragma once

#include <cstddef>

// Counts the calls this thread makes between start() and stop() that may
// block the audio thread: locking a mutex or read-write lock, waiting on a
// semaphore, and opening a file.
namespace blocking_call_counter {
void start();
std::size_t stop(); // the calls since start()
} // namespace blocking_call_counter
