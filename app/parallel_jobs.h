#pragma once

#include <cstddef>
#include <functional>

namespace quor {

// Calls job(0) .. job(count - 1) on as many threads as there are cores (one
// of them the calling thread; fewer when no more can be started) and returns
// when all are done. Each index
// runs exactly once; jobs must be safe to run side by side and must not throw.
void runOnAllCores(std::size_t count, const std::function<void(std::size_t)> &job);

} // namespace quor
