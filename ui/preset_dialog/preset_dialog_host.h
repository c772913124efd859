#pragma once

#include <filesystem>

// Values of the editor's preset mode as the dialog reads them.
inline constexpr int kPresetModeLoad = 1;
inline constexpr int kPresetModeSave = 2;

// What the preset dialog asks of the editor window: the mode it was opened
// in, and loading or saving a path. The dialog only picks and resolves names.
class PresetDialogHost {
public:
    virtual ~PresetDialogHost() = default;

    // kPresetModeLoad, kPresetModeSave or anything else (the dialog then does nothing).
    virtual int presetMode() const = 0;

    // Loads and plays the preset. On failure the host has already put
    // "FileLoad Error" into its title bar.
    virtual bool loadPreset(const std::filesystem::path &file) = 0;

    // Saves the current controls. On failure the host has already put
    // "FileSave Error" into its title bar.
    virtual bool savePreset(const std::filesystem::path &file) = 0;

    // A save refused before any file was touched (a name with a wildcard):
    // the host reports it as it reports a failed save.
    virtual void reportSaveError() = 0;
};
