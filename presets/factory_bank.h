#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quor {

// The presets that ship with Quor: <bank>/<style>/<Name>.bdf, read-only.
// The program finds the bank from its own location, like its editor
// module: in the data folder once installed, in the build tree's copy before.

// What a bank preset is called on the command line: "factory:club/Punchy A1".
inline constexpr std::string_view kFactoryPrefix = "factory:";

// The bank folder that belongs to a program in `programFolder`; empty when
// there is none.
std::filesystem::path factoryBankBeside(const std::filesystem::path &programFolder);

// The bank of the running program (found from /proc/self/exe); empty when none.
std::filesystem::path factoryBankFolder();

struct FactoryPreset {
    std::string name;           // "club/Punchy A1"
    std::filesystem::path file; // its .bdf
};

// Every .bdf one folder deep in the bank, sorted by style, then name.
std::vector<FactoryPreset> factoryPresets(const std::filesystem::path &bank);

// The file a "factory:style/Name" argument names (".bdf" optional), or
// nullopt when the argument is not a factory name. A factory name of no
// preset in the bank gives the path it would have, which then fails to load
// as any missing file does. A name that would leave the bank (an absolute
// path, a ".." part) throws std::invalid_argument, which says so.
std::optional<std::filesystem::path> factoryPresetFile(std::string_view argument, const std::filesystem::path &bank);

// True when `path` lies in the bank folder (the bank itself included).
bool isInFactoryBank(const std::filesystem::path &path, const std::filesystem::path &bank);

} // namespace quor
