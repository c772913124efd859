#pragma once

#include <cstddef>

// Counts the heap allocations this thread makes between start() and stop():
// every operator new, and in builds without AddressSanitizer (which owns
// malloc there) every malloc, calloc and realloc too.
namespace allocation_counter {
void start();
std::size_t stop(); // the allocations since start()
} // namespace allocation_counter
