/*
 * Finds the factory preset bank from the running program's location and maps command-line names
 * onto files in it. factoryBankFolder reads the executable's path and hands its folder to
 * factoryBankBeside. That function appends the build-defined relative path and returns empty
 * unless the result is a folder. factoryPresets lists the .bdf files one folder deep as
 * style/stem. factoryPresetFile turns "factory:" arguments into paths inside the bank, and
 * isInFactoryBank tests whether a path resolves under it.
 */
#include "factory_bank.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <system_error>

#ifndef QUOR_BANK_FROM_PROGRAM
#error "QUOR_BANK_FROM_PROGRAM must be defined by the build"
#endif

namespace quor {

namespace fs = std::filesystem;

namespace {
constexpr std::string_view kPresetExtension = ".bdf";
}

fs::path factoryBankBeside(const fs::path &programFolder)
{
    std::error_code error;
    // The error_code overloads turn any failure into an empty path instead of an exception.
    const fs::path bank = fs::weakly_canonical(programFolder / QUOR_BANK_FROM_PROGRAM, error);
    return !error && fs::is_directory(bank, error) ? bank : fs::path{};
}

fs::path factoryBankFolder()
{
    std::error_code error;
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path{} : factoryBankBeside(program.parent_path());
}

std::vector<FactoryPreset> factoryPresets(const fs::path &bank)
{
    std::vector<FactoryPreset> presets;
    std::error_code error;
    // A bank that cannot be opened gives an end iterator and so an empty list.
    for (const fs::directory_entry &style : fs::directory_iterator(bank, error)) {
        if (!style.is_directory(error))
            continue;
        for (const fs::directory_entry &file : fs::directory_iterator(style.path(), error)) {
            if (file.is_regular_file(error) && file.path().extension() == kPresetExtension)
                presets.push_back({(style.path().filename() / file.path().stem()).string(), file.path()});
        }
    }
    // Names begin with the style folder, so sorting the whole string orders by style first.
    std::ranges::sort(presets, {}, &FactoryPreset::name);
    return presets;
}

std::optional<fs::path> factoryPresetFile(std::string_view argument, const fs::path &bank)
{
    if (!argument.starts_with(kFactoryPrefix))
        return std::nullopt;
    std::string name(argument.substr(kFactoryPrefix.size()));
    const fs::path relative(name);
    // Each path element is compared with "..": "club/../x" throws, and "club/x..y" does not.
    if (relative.is_absolute() || std::ranges::find(relative, "..") != relative.end())
        throw std::invalid_argument(std::string(argument) +
                                    ": not a factory preset name (a bank name is style/Name, without '..' parts or "
                                    "a leading '/'; 'quor list' prints them)");
    // "club/Punchy A1" becomes "club/Punchy A1.bdf"; a name already ending in ".bdf" is left as it
    // is.
    if (!name.ends_with(kPresetExtension))
        name += kPresetExtension;
    return bank / name;
}

bool isInFactoryBank(const fs::path &path, const fs::path &bank)
{
    if (bank.empty())
        return false;
    std::error_code error;
    const fs::path folder = fs::weakly_canonical(bank, error);
    const fs::path where = fs::weakly_canonical(path, error);
    if (error)
        return false;
    const fs::path inside = where.lexically_relative(folder);
    // The bank itself gives "." and counts as inside; a path elsewhere starts with "..", or gives
    // an empty result when no relative form exists.
    return !inside.empty() && *inside.begin() != "..";
}

} // namespace quor
