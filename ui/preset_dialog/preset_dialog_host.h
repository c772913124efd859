#pragma once

#include <filesystem>
#include <vector>

// Values of the editor's preset mode as the dialog reads them.
inline constexpr int kPresetModeLoad = 1;
inline constexpr int kPresetModeSave = 2;

// What the preset dialog asks of the editor window: the mode it was opened
// in, loading or saving a path, and browsing presets by ear. The dialog only
// picks and resolves names.
class PresetDialogHost {
public:
    virtual ~PresetDialogHost() = default;

    // kPresetModeLoad, kPresetModeSave or anything else (the dialog then does nothing).
    virtual int presetMode() const = 0;

    // Loads and plays the preset and keeps it (it also ends any browsing).
    // On failure the host has already put "FileLoad Error" into its title bar.
    virtual bool loadPreset(const std::filesystem::path &file) = 0;

    // Loads and plays the preset for a listen while the user browses the
    // list, starting from the settings from before browsing, and keeps
    // nothing yet. On failure the host's title bar reads "FileLoad Error"
    // and nothing else changes.
    virtual bool previewPreset(const std::filesystem::path &file) = 0;

    // These presets may be browsed to next (the neighbours of the one heard):
    // the host may get their sound ready. Does nothing by default.
    virtual void expectPreviews(const std::vector<std::filesystem::path> &) {}

    // The user settled on the preset heard last: browsing ends with it.
    virtual void keepBrowsedPreset() = 0;

    // The user gave up browsing: the settings and the title from before the
    // first preview come back.
    virtual void restoreBeforeBrowsing() = 0;

    // Saves the current controls. On failure the host has already put
    // "FileSave Error" into its title bar.
    virtual bool savePreset(const std::filesystem::path &file) = 0;

    // The preset file the current settings came from or were saved as (the
    // one the host's title bar names); empty when none. Saving onto it asks
    // nothing, and the save mode offers its name.
    virtual std::filesystem::path presetFile() const = 0;

    // A save refused before any file was touched (a name with a wildcard, or
    // none): the host reports it as it reports a failed save.
    virtual void reportSaveError() = 0;
};
