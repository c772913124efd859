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

    int presetMode() const override { return mode; }

    bool ReadFile(const std::filesystem::path &file) override
    {
        calls.push_back("ReadFile");
        readPaths.push_back(file);
        return std::filesystem::is_regular_file(file) && std::ifstream(file, std::ios::binary).good();
    }

    void LoadPreset() override { calls.push_back("LoadPreset"); }

    bool SaveFile(const std::filesystem::path &file) override
    {
        calls.push_back("SaveFile");
        savedPaths.push_back(file);
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << std::string(100, '\0');
        return out.good();
    }

    void reportSaveError() override { calls.push_back("reportSaveError"); }
    void calcfreq() override { calls.push_back("calcfreq"); }
    void Button1Click() override { calls.push_back("Play"); }
    void showview() override { calls.push_back("showview"); }
};
