#pragma once

namespace quor {

// Loads the editor module and runs the window until it ends; a termination
// signal ends it as the Exit command does, and then ends the process.
// Returns the exit code.
int runEditor();

} // namespace quor
