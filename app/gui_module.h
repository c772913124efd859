#pragma once

#include <filesystem>

namespace quor {

// Loads the editor module and runs the window until it ends, with `preset`
// loaded when it is not empty; a termination signal ends it as the Exit
// command does, and then ends the process. Returns the exit code.
int runEditor(const std::filesystem::path &preset);

} // namespace quor
