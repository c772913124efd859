#pragma once

#include <ostream>
#include <span>

namespace quor {

// `quor info PRESET...`: where each preset's kick settles, one line each:
// "deep.bdf: 48.62 Hz, G1 -12 cents". Returns the process exit code: 1 when
// a preset could not be read (the others are still reported), 2 for a usage
// error.
int runInfoCommand(std::span<char *const> args, std::ostream &out, std::ostream &err, bool showProgress = false);

void printInfoUsage(std::ostream &stream);

} // namespace quor
