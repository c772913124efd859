#pragma once

#include <ostream>
#include <span>

namespace quor {

// `quor vary BASE.bdf --count N --amount PERCENT --seed S --out-dir DIR`:
// N presets around BASE from the randomizer and, with --render, their
// sounds. The same arguments always give the same files. Progress goes to
// `err` when showProgress. Returns the process exit code.
int runVaryCommand(std::span<char *const> args, std::ostream &out, std::ostream &err, bool showProgress = false);

void printVaryUsage(std::ostream &stream);

} // namespace quor
