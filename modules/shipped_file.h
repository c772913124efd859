#pragma once

#include <filesystem>

// Where a file Quor ships beside its programs and plugins lies (a module,
// the plugins' editor program), found from the place of the program, module
// or plugin holding this code: beside it, else at `installedDir` relative to
// its folder, where an install puts it; only regular files count. In a build
// that makes tests or benchmarks, an object inside the build tree finds it in
// the build's app folder; an install of that build, and a build without
// them, know no such folder. When it is nowhere, the installed place.
std::filesystem::path shippedFilePath(const char *fileName, const std::filesystem::path &installedDir);

// Whether `path` is a regular file: a fifo or a device in a shipped file's
// place would hang or feed the loader garbage.
bool isRegularFile(const std::filesystem::path &path);
