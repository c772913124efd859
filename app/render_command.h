#pragma once

#include <ostream>
#include <span>

namespace quor {

// `quor render [PRESET.bdf] -o OUT.wav [--seed N]`: the sound of one Play,
// without a window. Returns the process exit code.
int runRenderCommand(std::span<char *const> args, std::ostream &out, std::ostream &err);

void printRenderUsage(std::ostream &stream);

} // namespace quor
