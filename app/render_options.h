#pragma once

#include "export_format.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

namespace quor {

// A command line the user must correct; the command prints it with its usage.
struct UsageError {
    std::string message;
};

// Walks a command's arguments; an option's value is the argument after it.
class ArgumentReader {
public:
    explicit ArgumentReader(std::span<char *const> args) : args_(args) {}

    bool done() const { return next_ >= args_.size(); }
    std::string_view next() { return option_ = args_[next_++]; }
    std::string_view value(); // of the option just read; throws UsageError

private:
    std::span<char *const> args_;
    std::size_t next_ = 0;
    std::string_view option_;
};

// The options of every command that writes sounds.
struct SoundOutputOptions {
    std::optional<SampleFormat> format; // --format; otherwise from the output's name
    int rate = kRenderedRate;           // --rate
    std::optional<std::uint32_t> seed;  // --seed
    std::optional<std::filesystem::path> outDir;
    bool force = false; // replace files that are already in --out-dir
};

// Takes `option`, and its value, when it is one of SoundOutputOptions';
// returns false when it is not. Throws UsageError on a bad value.
bool takeSoundOutputOption(std::string_view option, ArgumentReader &reader, SoundOutputOptions &options);

// A whole number within [min, max] as the value of `option`; throws UsageError.
long long parseNumber(std::string_view option, std::string_view text, long long min, long long max);

// The help lines of SoundOutputOptions.
void printSoundOutputUsage(std::ostream &stream);

} // namespace quor
