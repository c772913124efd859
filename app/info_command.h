#pragma once

#include <filesystem>
#include <ostream>
#include <span>

namespace quor {

// `quor info PRESET...`: where each preset's kick settles, one line each:
// "deep.bdf: 48.62 Hz, G1 -12 cents". Returns the process exit code: 1 when
// a preset could not be read (the others are still reported), 2 for a usage
// error. A "factory:style/Name" is read from `bank`, and named as given.
int runInfoCommand(std::span<char *const> args, const std::filesystem::path &bank, std::ostream &out,
                   std::ostream &err);

void printInfoUsage(std::ostream &stream);

} // namespace quor
