#pragma once

#include "preset_dialog_host.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// A host that really reads and writes preset files and records every call,
// so a test sees what the dialog asked for and in which order.
class RecordingPresetHost : public PresetDialogHost {
public:
    int mode = 0;
    std::vector<std::string> calls;
    std::vector<std::filesystem::path> readPaths;
    std::vector<std::filesystem::path> savedPaths;
    std::vector<std::filesystem::path> previewedPaths;
    // The preset the host's settings go by: the one last loaded, kept or saved.
    std::filesystem::path currentFile;

    int presetMode() const override { return mode; }

    // Succeeds for a file that can be read.
    bool loadPreset(const std::filesystem::path &file) override
    {
        calls.push_back("loadPreset");
        readPaths.push_back(file);
        if (!readable(file))
            return false;
        currentFile = file;
        return true;
    }

    bool previewPreset(const std::filesystem::path &file) override
    {
        calls.push_back("previewPreset");
        previewedPaths.push_back(file);
        if (!readable(file))
            return false;
        heard_ = file;
        return true;
    }

    void keepBrowsedPreset() override
    {
        calls.push_back("keepBrowsedPreset");
        currentFile = heard_;
    }
    void restoreBeforeBrowsing() override { calls.push_back("restoreBeforeBrowsing"); }

    bool savePreset(const std::filesystem::path &file) override
    {
        calls.push_back("savePreset");
        savedPaths.push_back(file);
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << std::string(100, '\0');
        if (!out.good())
            return false;
        currentFile = file;
        return true;
    }

    void reportSaveError() override { calls.push_back("reportSaveError"); }
    std::filesystem::path presetFile() const override { return currentFile; }

private:
    std::filesystem::path heard_; // the preset previewed last

    static bool readable(const std::filesystem::path &file)
    {
        return std::filesystem::is_regular_file(file) && std::ifstream(file, std::ios::binary).good();
    }
};
