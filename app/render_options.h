#pragma once

#include "export_format.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

namespace quor {

// A command line the user must correct; the command prints it in one line
// and points at its help.
struct UsageError {
    std::string message;
};

// The line after a usage error: where to read how the command is used.
void printHelpPointer(std::ostream &stream, std::string_view command);

// Walks a command's arguments. An option's value is the argument after it,
// or, for a long option, what follows '=' in the same argument
// (--format=wav24), as getopt_long takes them. After "--" every argument is
// taken as it stands.
class ArgumentReader {
public:
    explicit ArgumentReader(std::span<char *const> args) : args_(args) {}

    bool done() const { return next_ >= args_.size(); }
    // The next argument; of "--name=value", "--name".
    std::string_view next();
    std::string_view value(); // of the option just read; throws UsageError
    // Throws UsageError when the option just read came with "=value" that no
    // one took: an option without a value.
    void refuseUnusedValue() const;

private:
    std::span<char *const> args_;
    std::size_t next_ = 0;
    std::string_view option_;
    std::optional<std::string_view> attached_; // the "=value" of option_, until taken
    bool optionsEnded_ = false;
};

// The options of every command that writes sounds.
struct SoundOutputOptions {
    std::optional<SampleFormat> format; // --format; otherwise from the output's name
    int rate = kRenderedRate;           // --rate
    std::optional<std::uint32_t> seed;  // --seed
    std::optional<std::filesystem::path> outDir;
    bool force = false; // replace files that are already in --out-dir
};

// Reads a command line: the command's own options through takeOwnOption
// (false: not one of them), then those of SoundOutputOptions and --help, and
// everything that is not an option through takeArgument, as is everything
// after "--". Throws UsageError.
void readCommandLine(std::span<char *const> args, SoundOutputOptions &sound, bool &help,
                     const std::function<bool(std::string_view option, ArgumentReader &reader)> &takeOwnOption,
                     const std::function<void(std::string_view argument)> &takeArgument);

// A whole number within [min, max] as the value of `option`; throws UsageError.
long long parseNumber(std::string_view option, std::string_view text, long long min, long long max);

// A note (A1, F#2) as the value of `option`, as a MIDI note; throws UsageError.
int parseNoteOption(std::string_view option, std::string_view text);

// The help lines of SoundOutputOptions and --help.
void printSoundOutputUsage(std::ostream &stream);

// Flushes `out`, standard output; false, after a line on `err` prefixed with
// `command`, when not all that was written to it arrived (a full disk, a
// closed pipe).
bool flushStandardOutput(std::ostream &out, std::ostream &err, std::string_view command);

// Parses a command's options with `parse`, which throws UsageError. Returns
// the exit code when the command is already answered: its usage on `out` for
// options.help (0, or 1 when it cannot be written), or the error and where
// to read the usage on `err` (2).
template <typename Options, typename Parse>
std::optional<int> answerBeforeRunning(Options &options, Parse parse, std::span<char *const> args,
                                       std::string_view command, void (*printUsage)(std::ostream &),
                                       std::ostream &out, std::ostream &err)
{
    try {
        options = parse(args);
    } catch (const UsageError &e) {
        err << command << ": " << e.message << "\n";
        printHelpPointer(err, command);
        return 2;
    }
    if (options.help) {
        printUsage(out);
        return flushStandardOutput(out, err, command) ? 0 : 1;
    }
    return std::nullopt;
}

} // namespace quor
