#pragma once

#include <filesystem>

class EditorWindow;

// Loads the preset the program was started with (`quor kick.bdf`, or a
// preset opened from the file manager), as File > Load Preset would. One
// that cannot be read is reported on standard error and in the error box,
// which a program started from the desktop needs; the window then keeps its
// start-up settings. Returns whether the preset was loaded.
bool openPresetAtStart(EditorWindow &window, const std::filesystem::path &file);
