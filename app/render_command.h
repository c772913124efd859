#pragma once

#include <ostream>
#include <span>

namespace quor {

// `quor render`: the sound of one Play without a window, of one preset into a
// file or of many into a folder. Progress goes to `err` when showProgress
// (for a terminal). Returns the process exit code.
int runRenderCommand(std::span<char *const> args, std::ostream &out, std::ostream &err, bool showProgress = false);

void printRenderUsage(std::ostream &stream);

} // namespace quor
