#pragma once

#include <filesystem>

namespace quor {

// Where the editor module is: beside the executable in the build tree, in
// its library folder once installed. Found from the executable's own
// location, never through the loader's search path.
std::filesystem::path guiModulePath();

// Loads the editor module and runs the window until it ends; a termination
// signal ends it as the Exit command does, and then ends the process.
// Returns the exit code.
int runEditor();

} // namespace quor
