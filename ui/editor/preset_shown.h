#pragma once

#include "preset_record.h"

#include <filesystem>

// The preset the editor's controls came from: the record last loaded or
// saved (a short file is read over it) and its file, empty before any. The
// title bar shows the file's name and the save dialog offers it.
struct PresetShown {
    quor::PresetRecord record;
    std::filesystem::path file;

    friend bool operator==(const PresetShown &, const PresetShown &) = default;
};
