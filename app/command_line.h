#pragma once

#include <functional>
#include <ostream>
#include <span>

namespace quor {

// The quor executable's commands: `quor` opens the window (through
// `openEditor`), `quor render ...`, `--help` and `--version`. Anything else
// is a usage error (exit code 2) and opens nothing. Returns the exit code.
int runCommandLine(std::span<char *const> args, const std::function<int()> &openEditor, std::ostream &out,
                   std::ostream &err);

} // namespace quor
