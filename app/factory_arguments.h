#pragma once

#include <filesystem>
#include <ostream>
#include <span>
#include <string>
#include <vector>

namespace quor {

// A command's arguments with each "factory:style/Name" that names a preset
// replaced by that preset's file in the bank, so every command that reads
// presets takes bank names. The value of an output option is left alone.
class FactoryArguments {
public:
    FactoryArguments(std::span<char *const> args, const std::filesystem::path &bank);

    std::span<char *const> args() const { return pointers_; }

private:
    std::vector<std::string> texts_;
    std::vector<char *> pointers_;
};

// `quor list`: one "factory:style/Name" a line. Returns the exit code.
int runListCommand(std::span<char *const> args, const std::filesystem::path &bank, std::ostream &out,
                   std::ostream &err);

void printListUsage(std::ostream &stream);

} // namespace quor
