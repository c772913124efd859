#pragma once

#include <filesystem>
#include <functional>
#include <ostream>
#include <span>

namespace quor {

// Opens the window, with the preset `preset` loaded unless it is empty.
using EditorOpener = std::function<int(const std::filesystem::path &preset)>;

// The quor executable's commands: `quor` opens the window (through
// `openEditor`), as does `quor PRESET` with that preset loaded; `quor
// render ...`, `--help` and `--version`. Anything else is a usage error
// (exit code 2: one line, and where the help is) and opens nothing. Returns
// the exit code.
int runCommandLine(std::span<char *const> args, const EditorOpener &openEditor, std::ostream &out,
                   std::ostream &err);

} // namespace quor
