#pragma once

#include <filesystem>

// Quor's modules (the editor, the player, the export) lie together: beside
// the quor executable in the build tree, in its library folder once
// installed. Each is loaded by full path when first needed, never through
// the loader's search path, and stays loaded until the process ends: the
// editor window shows without the sound libraries, and a command that never
// plays or writes a sound never loads them.

// Where the module of that file name is, found from the place of the
// program or module holding this code: beside it, else in the installed
// library folder relative to it; only regular files count. In a build that
// makes tests or benchmarks, a program inside the build tree that holds this
// code itself (a test, a benchmark) finds it in the build's module folder;
// an install of that build, and a build without them, know no such folder.
std::filesystem::path onDemandModulePath(const char *fileName);

// Loads `module` (once: later calls find it loaded) and returns the address
// of `entry` in it. Throws std::runtime_error saying which and why when it
// cannot.
void *onDemandModuleEntry(const std::filesystem::path &module, const char *entry);
